#pragma once

#include <string>

namespace zorvel {

// printf's "%1.<decimals>lf" exactly as the C locale writes it, whatever locale the program
// runs in: a Qt application adopts the user's, whose decimal comma must never reach a table,
// a label, a prompt or a report. to_chars rounds the exact binary value half to even, as
// printf does, and writes nan and inf the same way.
std::string FormatFixed(double value, int decimals);

}  // namespace zorvel
