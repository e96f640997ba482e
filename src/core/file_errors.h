#pragma once

#include <string>

namespace zorvel {

// The user's message for a file-system error (an errno value) while accessing `path`:
// "%1 was not found.", "%1 contains an invalid path.", "Access to %1 was denied.",
// "A sharing violation occurred while accessing %1.", "Disk full while accessing %1." or
// "An unknown error occurred while accessing %1.".
std::string FileErrorMessage(int error, const std::string& path);

}  // namespace zorvel
