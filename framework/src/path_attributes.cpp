// Chart component: file attribute tests and creation of a directory tree.
#include "framework/paths.h"
#include "framework/text_routines.h"
#include "framework/wide_text.h"
#include "platform/core.h"
#include "platform/files.h"

int GetPathAttributes(DWORD* attributes, const WCHAR* path) {
  DWORD found = INVALID_FILE_ATTRIBUTES;
  WCHAR normalized[kPathBufferChars];
  int n = NormalizePath(path, kMaxPathChars, normalized);
  // A name that does not fit is not looked up: the buffer holds no name.
  if (n > 0 && n < kMaxPathChars) found = GetFileAttributesW(normalized);
  if (attributes) *attributes = found;
  return found != INVALID_FILE_ATTRIBUTES;
}

bool FileExists(const WCHAR* path) {
  DWORD attributes;
  return GetPathAttributes(&attributes, path);
}

bool IsDirectory(const WCHAR* path) {
  DWORD attributes;
  return GetPathAttributes(&attributes, path) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// The next backslash at or after from, or -1.
int NextBackslash(const WCHAR* text, int from) {
  for (int i = from; text[i]; ++i) {
    if (text[i] == u'\\') return i;
  }
  return -1;
}

}  // namespace

int CreateDirectoryTree(const WCHAR* path) {
  if (!path || WideLengthBounded(path, kMaxPathChars + 1) > static_cast<size_t>(kMaxPathChars)) return 0;
  WCHAR work[kPathBufferChars];
  CopyTextBounded(work, kPathBufferChars, path, -1);
  StripTrailingSeparators(work);

  // The first directory to make: after a drive, or after \\server\share.
  int at = work[0] ? NextBackslash(work, 1) : -1;
  if (at > 0 && work[at - 1] == u':') {
    at = NextBackslash(work, at + 1);
  } else if (at == 1 && work[0] == u'\\') {
    int after_server = NextBackslash(work, 2);
    if (after_server < 0) return 0;
    at = NextBackslash(work, after_server + 1);
  }
  for (; at >= 0; at = NextBackslash(work, at + 1)) {
    work[at] = 0;
    if (!FileExists(work) && !CreateDirectoryW(work, nullptr)) return 0;
    work[at] = u'\\';
  }

  if (CreateDirectoryW(work, nullptr)) return 1;
  return GetLastError() == ERROR_ALREADY_EXISTS && IsDirectory(work);
}
