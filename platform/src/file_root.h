// The root directory setting, read by the file functions.
#pragma once

#include <string>

namespace platform {

// The root as a path of this machine, without a trailing slash.
std::string FileRoot();

}  // namespace platform
