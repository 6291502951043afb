// CreateFileW: opens or creates a regular file under the root directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "file_errors.h"
#include "file_handle_table.h"
#include "path_mapping.h"
#include "platform/core.h"
#include "platform/files.h"

using namespace platform;

namespace {

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

// Dispositions: CREATE_NEW fails with ERROR_FILE_EXISTS on an existing file;
// CREATE_ALWAYS empties an existing file and OPEN_ALWAYS opens it, both then
// leaving ERROR_ALREADY_EXISTS as the last error (0 when the file was
// created); OPEN_EXISTING and TRUNCATE_EXISTING need the file. Directories
// and anything but regular files are refused with ERROR_ACCESS_DENIED.
// Flags, attributes, security and template are not used.
PLATFORM_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share_mode,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition,
                                DWORD attributes, HANDLE template_file) {
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) return Fail(ERROR_INVALID_PARAMETER);
  bool reads = (access & GENERIC_READ) != 0, writes = (access & GENERIC_WRITE) != 0;
  if (disposition == TRUNCATE_EXISTING && !writes) return Fail(ERROR_INVALID_PARAMETER);

  MappedPath mapped;
  if (DWORD error = MapPath(path, mapped)) return Fail(error);
  if (mapped.state == PathState::kParentMissing) return Fail(ERROR_PATH_NOT_FOUND);
  bool exists = mapped.state == PathState::kExists;
  if (exists && !S_ISREG(mapped.status.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (exists && disposition == CREATE_NEW) return Fail(ERROR_FILE_EXISTS);
  if (!exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING))
    return Fail(ERROR_FILE_NOT_FOUND);

  // Emptying an existing file needs a writable descriptor even when the
  // caller only asked to read; the handle still allows only what was asked.
  bool may_truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
  bool write_fd = writes || may_truncate;
  bool read_fd = reads || !write_fd;
  int mode = write_fd ? (read_fd ? O_RDWR : O_WRONLY) : O_RDONLY;
  int flags = mode | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

  int fd = -1;
  bool existed = exists;
  if (!exists) {
    fd = open(mapped.host.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST && disposition != CREATE_NEW) existed = true;  // created meanwhile
    else if (fd < 0) return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
  }
  if (fd < 0) {
    fd = open(mapped.host.c_str(), flags);
    if (fd < 0) return Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
  }
  auto record = std::make_unique<FileHandle>();
  record->fd = fd;
  record->access = access;
  record->share_mode = share_mode;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat status {};
  if (fstat(fd, &status) != 0) return Fail(ErrorFromErrno(errno));
  if (!S_ISREG(status.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  record->device = status.st_dev;
  record->inode = status.st_ino;

  // The sharing check comes before any truncation, so a refused open
  // changes nothing.
  FileHandle* raw = record.get();
  HANDLE handle = nullptr;
  if (DWORD error = AddFileHandle(std::move(record), handle)) return Fail(error);
  if (existed && may_truncate && ftruncate(raw->fd, 0) != 0) {
    DWORD error = ErrorFromErrno(errno);
    RemoveFileHandle(handle);
    return Fail(error);
  }
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                        : ERROR_SUCCESS);
  return handle;
}
