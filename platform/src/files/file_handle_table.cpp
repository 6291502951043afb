// Open file handles of this process and the sharing rules between them.
#include "file_handle_table.h"

#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/files.h"

namespace platform {
namespace {

std::mutex gHandlesMutex;

std::map<HANDLE, std::shared_ptr<FileHandle>>& Handles() {
  static auto* handles = new std::map<HANDLE, std::shared_ptr<FileHandle>>;
  return *handles;
}

bool Reads(DWORD access) { return (access & GENERIC_READ) != 0; }
bool Writes(DWORD access) { return (access & GENERIC_WRITE) != 0; }

// Two opens of one file agree when each one's access is allowed by the
// other's share mode. An open without data access takes part in no conflict.
bool Compatible(const FileHandle& a, const FileHandle& b) {
  if (!(Reads(a.access) || Writes(a.access)) || !(Reads(b.access) || Writes(b.access))) return true;
  if (Reads(a.access) && !(b.share_mode & FILE_SHARE_READ)) return false;
  if (Writes(a.access) && !(b.share_mode & FILE_SHARE_WRITE)) return false;
  if (Reads(b.access) && !(a.share_mode & FILE_SHARE_READ)) return false;
  if (Writes(b.access) && !(a.share_mode & FILE_SHARE_WRITE)) return false;
  return true;
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd >= 0) close(fd);
}

DWORD AddFileHandle(std::unique_ptr<FileHandle> record, HANDLE& handle) {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  for (const auto& [key, open] : Handles())
    if (open->device == record->device && open->inode == record->inode && !Compatible(*open, *record))
      return ERROR_SHARING_VIOLATION;
  handle = record.get();
  Handles().emplace(handle, std::shared_ptr<FileHandle>(record.release()));
  return 0;
}

std::shared_ptr<FileHandle> FindFileHandle(HANDLE handle) {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  auto found = Handles().find(handle);
  return found == Handles().end() ? nullptr : found->second;
}

bool RemoveFileHandle(HANDLE handle) {
  std::shared_ptr<FileHandle> record;  // released after the lock
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  auto found = Handles().find(handle);
  if (found == Handles().end()) return false;
  record = std::move(found->second);
  Handles().erase(found);
  return true;
}

bool IsFileOpen(dev_t device, ino_t inode) {
  std::lock_guard<std::mutex> lock(gHandlesMutex);
  for (const auto& [key, open] : Handles())
    if (open->device == device && open->inode == inode) return true;
  return false;
}

}  // namespace platform
