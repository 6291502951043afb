// The platform's error numbers for the errno values of this machine.
#include "file_errors.h"

#include <cerrno>

namespace platform {

// Turns an errno value into a platform error number with one stateless switch, leaving
// SetLastError to the callers. The flag changes only the answers for ENOTDIR and EEXIST, and an
// unlisted value becomes ERROR_GEN_FAILURE, so a nonzero errno is not answered as success.
DWORD ErrorFromErrno(int error, bool directory_operation) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return directory_operation ? ERROR_DIRECTORY : ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    // CreateFileW opens with O_NOFOLLOW, so a link put in place after mapping arrives here as
    // ELOOP.
    case ELOOP: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return directory_operation ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EBUSY: return ERROR_BUSY;
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case ESPIPE: return ERROR_SEEK;
    case EIO: return ERROR_GEN_FAILURE;
    default: return ERROR_GEN_FAILURE;
  }
}

}  // namespace platform
