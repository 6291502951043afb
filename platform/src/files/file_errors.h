// The platform's error numbers for the errno values of this machine.
#pragma once

#include "platform/types.h"

namespace platform {

// ENOENT answers ERROR_FILE_NOT_FOUND; callers that know the parent directory
// is missing answer ERROR_PATH_NOT_FOUND themselves. EEXIST answers
// ERROR_FILE_EXISTS, or ERROR_ALREADY_EXISTS for a directory operation.
DWORD ErrorFromErrno(int error, bool directory_operation = false);

}  // namespace platform
