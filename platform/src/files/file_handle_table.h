// Open file handles of this process. A handle is a pointer to a record of
// this table (never a descriptor of this machine); the table also answers
// the sharing rules between handles of the same file.
#pragma once

#include <sys/types.h>

#include <memory>

#include "platform/types.h"

namespace platform {

struct FileHandle {
  int fd = -1;
  DWORD access = 0;      // GENERIC_READ / GENERIC_WRITE as asked
  DWORD share_mode = 0;  // FILE_SHARE_* as asked
  dev_t device = 0;
  ino_t inode = 0;
  ~FileHandle();
};

// Adds an opened file unless the sharing rules refuse it
// (ERROR_SHARING_VIOLATION; the record is then destroyed, closing the
// descriptor). Answers 0 or the error.
DWORD AddFileHandle(std::unique_ptr<FileHandle> record, HANDLE& handle);

// The live record of a handle, kept alive for the caller's operation even if
// another thread closes the handle meanwhile; null for anything else.
std::shared_ptr<FileHandle> FindFileHandle(HANDLE handle);

// Removes a handle; the descriptor closes when no operation uses it any more.
bool RemoveFileHandle(HANDLE handle);

// Whether a handle of this process has the file open.
bool IsFileOpen(dev_t device, ino_t inode);

}  // namespace platform
