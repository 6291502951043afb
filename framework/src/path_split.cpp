// Splitting paths into prefix, directory, name and extension.
#include <cstring>

#include "framework/paths.h"
#include "framework/wide_text.h"

namespace {

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

// Copies n characters and terminates, when out is given.
void Put(WCHAR* out, const WCHAR* text, int n) {
  // A null out means the caller does not want this part. Otherwise it needs room for n characters
  // and the terminator.
  if (!out) return;
  if (n > 0) std::memcpy(out, text, static_cast<size_t>(n) * sizeof(WCHAR));
  out[n] = 0;
}

void Clear(WCHAR* out) {
  if (out) out[0] = 0;
}

// The characters of text to work on: at most length, never past its
// terminator; -1 when the request is refused.
int Usable(const WCHAR* text, int length) {
  // Callers treat -1 as an empty part: they write a count of 0 and an empty text, and return 0.
  if (!text || length < 0 || length > kMaxPathChars) return -1;
  return static_cast<int>(WideLengthBounded(text, static_cast<size_t>(length)));
}

// Appends text to out (both within kPathBufferChars).
void Concatenate(WCHAR* out, const WCHAR* first, const WCHAR* second) {
  size_t a = WideLength(first);
  size_t b = WideLength(second);
  // memmove lets out be the same buffer as first; second must not overlap out.
  std::memmove(out, first, a * sizeof(WCHAR));
  std::memcpy(out + a, second, b * sizeof(WCHAR));
  out[a + b] = 0;
}

}  // namespace

// Works in place. "C:\" becomes "C:", and a path of separators alone becomes empty.
void StripTrailingSeparators(WCHAR* path) {
  if (!path) return;
  size_t n = WideLength(path);
  while (n > 0 && IsSeparator(path[n - 1])) path[--n] = 0;
}

// Looks at no more than n characters and stops earlier at a terminator. The result points into the
// caller's path.
WCHAR* FindLastSeparator(const WCHAR* path, int n) {
  if (!path) return nullptr;
  const WCHAR* last = nullptr;
  for (int i = 0; i < n && path[i]; ++i) {
    if (IsSeparator(path[i])) last = path + i;
  }
  return const_cast<WCHAR*>(last);
}

// A drive gives 2 characters. For "\\srv\share\dir" the prefix is "\\srv\share", 11 characters
// without the separator after it. A server with no separator behind it, as in "\\srv", gives no
// prefix.
int SplitPathPrefix(WCHAR* out, const WCHAR* path, int length, int* count) {
  int n = Usable(path, length);
  int prefix = 0;
  if (n >= 2 && path[1] == u':') {
    prefix = 2;
  } else if (n >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    int server_end = 2;
    while (server_end < n && !IsSeparator(path[server_end])) ++server_end;
    if (server_end < n) {  // a share name follows the server
      int share_end = server_end + 1;
      while (share_end < n && !IsSeparator(path[share_end])) ++share_end;
      prefix = share_end;
    }
  }
  if (count) *count = prefix;
  Put(out, path, prefix);
  return n >= 0;
}

// The directory keeps its last separator: "\dir\a.txt" gives "\dir\", count 5. With no separator
// the directory is empty.
int SplitDirectory(WCHAR* out, const WCHAR* text, int length, int* count) {
  int n = Usable(text, length);
  const WCHAR* last = n > 0 ? FindLastSeparator(text, n) : nullptr;
  int directory = last ? static_cast<int>(last - text) + 1 : 0;
  if (count) *count = directory;
  Put(out, text, directory);
  return n >= 0;
}

// Cuts at the last dot, so "a.tar.gz" gives the name "a.tar". Without a dot the whole text is the
// name. The directory must be removed beforehand, or a dot in a folder name could be taken for the
// extension's.
int SplitNameAndExtension(WCHAR* out, const WCHAR* text, int length, int* count) {
  int n = Usable(text, length);
  int name = n > 0 ? n : 0;
  for (int i = n - 1; i >= 0; --i) {
    if (text[i] == u'.') {
      name = i;
      break;
    }
  }
  if (count) *count = name;
  Put(out, text, name);
  return n >= 0;
}

// Cuts the parts off from left to right, with n as the length of the part just taken.
// "C:\dir\a.txt" has 12 characters: "C:" leaves 10, "\dir\" leaves 5, then "a" and ".txt" remain.
// Outputs that are null are skipped.
int SplitPath(const WCHAR* path, WCHAR* prefix, WCHAR* directory, WCHAR* name, WCHAR* extension) {
  // Clear every output first, so a refused path leaves empty texts and not old contents.
  Clear(prefix);
  Clear(directory);
  Clear(name);
  Clear(extension);
  if (!path) return 0;
  // Measuring one character past the limit tells a path that just fits from one that is too long.
  int length = static_cast<int>(WideLengthBounded(path, kMaxPathChars + 1));
  if (length > kMaxPathChars) return 0;

  int n = 0;
  SplitPathPrefix(prefix, path, length, &n);
  if (!directory && !name && !extension) return 1;
  const WCHAR* rest = path + n;
  length -= n;
  SplitDirectory(directory, rest, length, &n);
  if (!name && !extension) return 1;
  rest += n;
  length -= n;
  SplitNameAndExtension(name, rest, length, &n);
  // What follows the name is the extension, dot included, or empty when there was no dot.
  if (extension) Put(extension, rest + n, length - n);
  return 1;
}

int SplitPathFolder(const WCHAR* path, WCHAR* folder, WCHAR* name, WCHAR* extension) {
  if (!folder) return SplitPath(path, nullptr, nullptr, name, extension);
  WCHAR prefix[kPathBufferChars];
  WCHAR directory[kPathBufferChars];
  int done = SplitPath(path, prefix, directory, name, extension);
  // Both parts come from one path within the limit, so their join fits too. After a refusal both
  // are empty, and so is the folder.
  Concatenate(folder, prefix, directory);
  return done;
}

int SplitFolderAndFileName(const WCHAR* path, WCHAR* folder, WCHAR* file) {
  if (!file) return SplitPathFolder(path, folder, nullptr, nullptr);
  WCHAR name[kPathBufferChars];
  WCHAR extension[kPathBufferChars];
  int done = SplitPathFolder(path, folder, name, extension);
  // Joining name and extension restores the file name, as the extension kept its dot.
  Concatenate(file, name, extension);
  return done;
}
