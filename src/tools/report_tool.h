#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zorvel {

// The instructor tool `zorvel-report`: `args` are the arguments after the program name.
// Returns the exit status: 0 success, 1 a file was refused, 2 a usage error.
int RunZorvelReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zorvel
