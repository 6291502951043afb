/*
 * Searches, copies, appends and duplicates wide text with explicit bounds. AppendTextBounded finds
 * the end of the destination and leaves the rest to CopyTextBounded, which cuts what does not fit
 * and terminates the result. AllocText, DuplicateText and DuplicateTextN hand out malloc blocks
 * that the caller owns and releases with FreeMemory.
 */
#include "framework/text_routines.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "char_services.h"
#include "framework/wide_text.h"

void MakeUpperText(WCHAR* text) {
  // CharUpperW takes a pointer with zero high bits for one character, so a
  // null text must not reach it.
  if (text != nullptr) CharUpperW(text);
}

const WCHAR* FindTextNoCase(const WCHAR* text, const WCHAR* needle) {
  if (text == nullptr) return nullptr;
  if (needle == nullptr || *needle == 0) return text;
  // The first unit is folded once and used as a quick filter before the rest of the needle is
  // compared.
  const WCHAR first = UpperChar(*needle);
  for (; *text != 0; ++text) {
    if (UpperChar(*text) != first) continue;
    size_t i = 1;
    while (needle[i] != 0 && text[i] != 0 && UpperChar(text[i]) == UpperChar(needle[i])) ++i;
    // Only a needle read to its end is a match; if the text ends first, the search goes on.
    if (needle[i] == 0) return text;
  }
  return nullptr;
}

int CountChars(const WCHAR* text, int max) {
  if (max <= 0) return 0;
  return static_cast<int>(WideLengthBounded(text, static_cast<size_t>(max)));
}

int CopyTextBounded(WCHAR* destination, int size, const WCHAR* source, int source_max) {
  if (destination == nullptr || size < 1) return 0;
  size_t room = static_cast<size_t>(size) - 1;
  size_t n;
  if (source_max == -1) {
    n = WideLengthBounded(source, room);
  } else {
    size_t cap = source_max < 0 ? 0 : static_cast<size_t>(source_max);
    n = WideLengthBounded(source, cap < room ? cap : room);
  }
  // The source may overlap the destination, so memmove is used.
  if (n > 0) std::memmove(destination, source, n * sizeof(WCHAR));
  destination[n] = 0;
  return static_cast<int>(n);
}

int AppendTextBounded(WCHAR* destination, int size, const WCHAR* source, int source_max) {
  if (destination == nullptr || size < 1) return 0;
  size_t used = WideLengthBounded(destination, static_cast<size_t>(size));
  // No terminator within size means there is no end to append at, so the destination stays as it
  // is.
  if (used >= static_cast<size_t>(size)) return 0;
  // With size 8 and 5 units used, 3 remain: at most 2 new units and the terminator. The result
  // counts the appended units, not the total.
  return CopyTextBounded(destination + used, size - static_cast<int>(used), source, source_max);
}

// Room for n units and a terminator, with contents not set: the caller must write the terminator.
WCHAR* AllocText(int n) {
  if (n < 0) return nullptr;
  return static_cast<WCHAR*>(std::malloc((static_cast<size_t>(n) + 1) * sizeof(WCHAR)));
}

WCHAR* DuplicateText(const WCHAR* text) {
  if (text == nullptr) return nullptr;
  size_t n = WideLength(text);
  auto* copy = static_cast<WCHAR*>(std::malloc((n + 1) * sizeof(WCHAR)));
  if (copy != nullptr) std::memcpy(copy, text, (n + 1) * sizeof(WCHAR));
  return copy;
}

WCHAR* DuplicateTextN(int n, const WCHAR* text) {
  WCHAR* copy = AllocText(n);
  if (copy == nullptr) return nullptr;
  size_t count = static_cast<size_t>(n);
  size_t len = WideLengthBounded(text, count);
  if (len > 0) std::memcpy(copy, text, len * sizeof(WCHAR));
  // The block has n + 1 units whatever the text's length, and the unused ones are zeroed: n = 5
  // with "ab" copies 2 units and clears 4.
  std::memset(copy + len, 0, (count - len + 1) * sizeof(WCHAR));
  return copy;
}

void FreeMemory(void* pointer) {
  if (pointer != nullptr) std::free(pointer);
}
