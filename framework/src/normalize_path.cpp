// NormalizePath: the absolute form of a name, with "\..\" and "\.\" folded.
#include <cstring>

#include "framework/paths.h"
#include "framework/wide_text.h"

namespace {

// Folds "\..\": the component before it goes with it. Without a backslash
// before it (the text starts with "\..\") only the reference goes, leaving
// the leading backslash: the root is its own parent.
void FoldParentReferences(WCHAR* text) {
  for (;;) {
    const WCHAR* found = WideFindText(text, u"\\..\\");
    if (!found) return;
    size_t at = static_cast<size_t>(found - text);
    size_t keep = 0;  // characters kept before what follows the reference
    for (size_t i = at; i > 0; --i) {
      if (text[i - 1] == u'\\') {
        keep = i;
        break;
      }
    }
    if (keep == 0) keep = at + 1;
    WCHAR* tail = text + at + 4;
    std::memmove(text + keep, tail, (WideLength(tail) + 1) * sizeof(WCHAR));
  }
}

// Folds "\.\" into "\".
void FoldCurrentReferences(WCHAR* text) {
  for (;;) {
    const WCHAR* found = WideFindText(text, u"\\.\\");
    if (!found) return;
    WCHAR* dot = text + (found - text) + 1;
    std::memmove(dot, dot + 2, (WideLength(dot + 2) + 1) * sizeof(WCHAR));
  }
}

}  // namespace

int NormalizePath(const WCHAR* path, int size, WCHAR* out) {
  if (!path || !path[0]) return 0;
  size_t length = WideLength(path);
  if (length > static_cast<size_t>(INT32_MAX) - 2) return INT32_MAX;

  if (path[0] == u'\\' || WideFindChar(path, u':')) {
    int needed = static_cast<int>(length) + 1;
    if (!out || needed > size) return needed;
    std::memcpy(out, path, static_cast<size_t>(needed) * sizeof(WCHAR));
    if (path[0] != u'\\') return static_cast<int>(length);  // a drive: as it is
  } else {
    WCHAR directory[kPathBufferChars];
    if (!GetModuleDirectory(directory, nullptr)) return 0;
    size_t directory_length = WideLength(directory);
    size_t needed = directory_length + length + 2;
    if (needed > static_cast<size_t>(INT32_MAX)) return INT32_MAX;
    if (!out || static_cast<int>(needed) > size) {
      if (out && size > 0) WideCopy(out, static_cast<size_t>(size), directory);
      return static_cast<int>(needed);
    }
    std::memcpy(out, directory, directory_length * sizeof(WCHAR));
    out[directory_length] = u'\\';
    std::memcpy(out + directory_length + 1, path, (length + 1) * sizeof(WCHAR));
  }
  FoldParentReferences(out);
  FoldCurrentReferences(out);
  return static_cast<int>(WideLength(out));
}
