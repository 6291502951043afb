// Reading, writing, positioning and closing file handles.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#include "file_errors.h"
#include "file_handle_table.h"
#include "platform/core.h"
#include "platform/files.h"
#include "platform/settings.h"

using namespace platform;

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The storage left for writes; negative: no limit.
std::atomic<int64_t> gWriteBudget{-1};

// Takes up to wanted bytes from the budget; answers how many may be written.
DWORD TakeFromBudget(DWORD wanted) {
  int64_t left = gWriteBudget.load();
  for (;;) {
    if (left < 0) return wanted;
    int64_t granted = std::min<int64_t>(left, wanted);
    if (gWriteBudget.compare_exchange_weak(left, left - granted)) return static_cast<DWORD>(granted);
  }
}

}  // namespace

// Reads until the count or the end of the file; at the end it succeeds with
// fewer bytes (0 past the end).
PLATFORM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, LPVOID overlapped) {
  if (read) *read = 0;
  auto record = FindFileHandle(file);
  if (!record) return Fail(ERROR_INVALID_HANDLE);
  if (!(record->access & GENERIC_READ)) return Fail(ERROR_ACCESS_DENIED);
  if (!buffer && to_read > 0) return Fail(ERROR_INVALID_PARAMETER);
  DWORD total = 0;
  while (total < to_read) {
    ssize_t n = ::read(record->fd, static_cast<char*>(buffer) + total, to_read - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read) *read = total;
      return Fail(errno == EIO ? ERROR_READ_FAULT : ErrorFromErrno(errno));
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read) *read = total;
  return TRUE;
}

PLATFORM_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPVOID overlapped) {
  if (written) *written = 0;
  auto record = FindFileHandle(file);
  if (!record) return Fail(ERROR_INVALID_HANDLE);
  if (!(record->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
  if (!buffer && to_write > 0) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD allowed = TakeFromBudget(to_write);
  DWORD total = 0;
  while (total < allowed) {
    ssize_t n = ::write(record->fd, static_cast<const char*>(buffer) + total, allowed - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (written) *written = total;
      return Fail(n == 0 ? ERROR_DISK_FULL : errno == EIO ? ERROR_WRITE_FAULT : ErrorFromErrno(errno));
    }
    total += static_cast<DWORD>(n);
  }
  if (written) *written = total;
  if (allowed < to_write) return Fail(ERROR_DISK_FULL);
  return TRUE;
}

PLATFORM_API void PlatformSetWriteLimit(int64_t bytes) { gWriteBudget.store(bytes < 0 ? -1 : bytes); }

// Without a high part the distance is a signed 32-bit value and the new
// position must fit in 32 bits; with one, the two make a signed 64-bit
// distance and the high part of the new position is written back. A new
// position before the start fails with ERROR_NEGATIVE_SEEK and leaves the
// position. Success sets the last error to 0, so that a position whose low
// part is 0xFFFFFFFF can be told from a failure.
PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method) {
  auto record = FindFileHandle(file);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t offset = distance_high
                       ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distance_high)) << 32) |
                                              static_cast<uint32_t>(distance))
                       : distance;
  int64_t base = 0;
  if (method == FILE_CURRENT) {
    base = lseek(record->fd, 0, SEEK_CUR);
  } else if (method == FILE_END) {
    struct stat status {};
    base = fstat(record->fd, &status) == 0 ? status.st_size : -1;
  } else if (method != FILE_BEGIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (base < 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if ((offset > 0 && base > INT64_MAX - offset)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  int64_t position = base + offset;
  if (position < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (!distance_high && position > 0xFFFFFFFEll) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(record->fd, position, SEEK_SET) < 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distance_high) *distance_high = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(position);
}

// The file ends at the current position (shortened or extended with zeros).
PLATFORM_API BOOL SetEndOfFile(HANDLE file) {
  auto record = FindFileHandle(file);
  if (!record) return Fail(ERROR_INVALID_HANDLE);
  if (!(record->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
  off_t position = lseek(record->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(record->fd, position) != 0) return Fail(ErrorFromErrno(errno));
  return TRUE;
}

PLATFORM_API BOOL FlushFileBuffers(HANDLE file) {
  auto record = FindFileHandle(file);
  if (!record) return Fail(ERROR_INVALID_HANDLE);
  if (!(record->access & GENERIC_WRITE)) return Fail(ERROR_ACCESS_DENIED);
  if (fsync(record->fd) != 0) return Fail(ErrorFromErrno(errno));
  return TRUE;
}

// The low part of the size; the high part goes to size_high when given.
// Success sets the last error to 0 (a low part of 0xFFFFFFFF is not a failure).
PLATFORM_API DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
  auto record = FindFileHandle(file);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  struct stat status {};
  if (fstat(record->fd, &status) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_SIZE;
  }
  uint64_t size = static_cast<uint64_t>(status.st_size);
  if (size_high) *size_high = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

PLATFORM_API BOOL CloseHandle(HANDLE handle) {
  if (!RemoveFileHandle(handle)) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}
