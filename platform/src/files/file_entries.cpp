// Operations on directory entries: file attributes, deletion of files and
// creation and removal of directories.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_errors.h"
#include "file_handle_table.h"
#include "path_mapping.h"
#include "platform/core.h"
#include "platform/files.h"

using namespace platform;

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

// FILE_ATTRIBUTE_DIRECTORY for a directory; FILE_ATTRIBUTE_READONLY for a
// file its owner may not write, else FILE_ATTRIBUTE_NORMAL.
PLATFORM_API DWORD GetFileAttributesW(LPCWSTR path) {
  MappedPath mapped;
  DWORD error = MapPath(path, mapped);
  if (!error && mapped.state != PathState::kExists) error = MissingError(mapped);
  if (error) {
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (S_ISDIR(mapped.status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (mapped.status.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

// A directory, a read-only file or a file a handle of this process has open
// is not deleted (ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION).
PLATFORM_API BOOL DeleteFileW(LPCWSTR path) {
  MappedPath mapped;
  if (DWORD error = MapPath(path, mapped)) return Fail(error);
  if (mapped.state != PathState::kExists) return Fail(MissingError(mapped));
  if (S_ISDIR(mapped.status.st_mode) || !(mapped.status.st_mode & S_IWUSR)) return Fail(ERROR_ACCESS_DENIED);
  if (IsFileOpen(mapped.status.st_dev, mapped.status.st_ino)) return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(mapped.host.c_str()) != 0) return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
  return TRUE;
}

PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
  MappedPath mapped;
  if (DWORD error = MapPath(path, mapped)) return Fail(error);
  if (mapped.state == PathState::kExists) return Fail(ERROR_ALREADY_EXISTS);
  if (mapped.state == PathState::kParentMissing) return Fail(ERROR_PATH_NOT_FOUND);
  if (mkdir(mapped.host.c_str(), 0777) != 0)
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno, true));
  return TRUE;
}

// The root directory itself is never removed.
PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR path) {
  MappedPath mapped;
  if (DWORD error = MapPath(path, mapped)) return Fail(error);
  if (mapped.state != PathState::kExists) return Fail(MissingError(mapped));
  if (mapped.is_root) return Fail(ERROR_ACCESS_DENIED);
  if (!S_ISDIR(mapped.status.st_mode)) return Fail(ERROR_DIRECTORY);
  if (rmdir(mapped.host.c_str()) != 0) return Fail(ErrorFromErrno(errno, true));
  return TRUE;
}
