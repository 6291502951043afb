// The root directory setting, read by the file functions.
#pragma once

#include <string>

namespace quill_core {

// The root as a path of this machine, without a trailing slash.
std::string FileRoot();

}  // namespace quill_core
