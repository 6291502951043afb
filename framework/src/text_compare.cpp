/*
 * Compares and transforms text unit by unit through the case, accent and class tables of a locale
 * record. CompareFolded walks two texts with separate indexes and answers 1, 2 or 3 for less,
 * equal and greater; CompareText and CompareTextSafe shift that to -1, 0 and 1. CompareTextLocale
 * leaves the comparison to CompareStringW, which uses the same 1 to 3 scale. TransformText applies
 * the same Fold step to write a bounded, terminated copy.
 */
#include "framework/text_compare.h"

#include <cstddef>

#include "framework/host_locale.h"
#include "framework/locale_record.h"
#include "framework/wide_text.h"
#include "platform/text.h"

namespace {

// The tables hold the units 0-255 only. Units above fold as themselves and
// have no class bit; this holds for every record, the host's included, since
// the extent of a host's tables is not known here.
inline WCHAR Lookup(const WORD* table, WCHAR c) { return c < kLocaleTableSize ? table[c] : c; }
inline BYTE ClassOf(const LocaleRecord* r, WCHAR c) {
  return c < kLocaleTableSize ? r->char_class[c] : 0;
}

// Maps one unit by the low two mode bits: 0 as it is, 1 case, 2 unaccent,
// 3 unaccent then case.
inline WCHAR Fold(const LocaleRecord* r, const WORD* case_table, DWORD mode, WCHAR c) {
  if (mode & kFoldIgnoreAccents) c = Lookup(r->unaccent, c);
  if (mode & kFoldIgnoreCase) c = Lookup(case_table, c);
  return c;
}

// A length of -1 is no limit; any other negative length is 0.
inline size_t Limit(int length) {
  if (length == -1) return SIZE_MAX;
  return length < 0 ? 0 : static_cast<size_t>(length);
}

const WCHAR kEmpty[1] = {0};

}  // namespace

int CompareFolded(DWORD mode, const WCHAR* a, int length_a, const WCHAR* b, int length_b) {
  const LocaleRecord* r = BuiltinLocaleRecord();
  if (a == nullptr) a = kEmpty;
  if (b == nullptr) b = kEmpty;
  const size_t la = Limit(length_a);
  const size_t lb = Limit(length_b);
  size_t i = 0;
  size_t j = 0;
  // A mode above 7 skips the loop, so both indexes stay 0 and only the check for units left over
  // decides.
  if (mode <= 7) {
    const bool skip_punct = (mode & kFoldIgnorePunct) != 0;
    while (i < la && j < lb && a[i] != 0 && b[j] != 0) {
      if (skip_punct) {
        // Only the side with the punctuation moves on, and both limits are tested again before the
        // next read.
        if (ClassOf(r, a[i]) & kCharPunct) {
          ++i;
          continue;
        }
        if (ClassOf(r, b[j]) & kCharPunct) {
          ++j;
          continue;
        }
      }
      WCHAR ca = Fold(r, r->upper_case, mode, a[i]);
      WCHAR cb = Fold(r, r->upper_case, mode, b[j]);
      // Folded units are ordered by their numeric value, not by a language's sorting rules.
      if (ca != cb) return ca < cb ? 1 : 3;
      ++i;
      ++j;
    }
  }
  // Units left over decide, punctuation included.
  if (i < la && a[i] != 0) return 3;
  if (j < lb && b[j] != 0) return 1;
  return 2;
}

int CompareText(const WCHAR* a, const WCHAR* b, DWORD mode) {
  // Bit 0x1000 left in the mode would put it above 7 and skip the unit loop. The builtin record is
  // used even if the caller asks for the host's.
  return CompareFolded(mode & ~static_cast<DWORD>(0x1000 | kFoldHostLocale), a, -1, b, -1) - 2;
}

int CompareTextSafe(const WCHAR* a, const WCHAR* b, DWORD mode) {
  // Null sorts before any text, even an empty one, whereas CompareText takes null as empty.
  if (a == nullptr) return b == nullptr ? 0 : -1;
  if (b == nullptr) return 1;
  return CompareText(a, b, mode);
}

int CompareTextLocale(const WCHAR* a, const WCHAR* b, int n, DWORD flags) {
  // -2 means failure and cannot be mistaken for an order, since the shifted results are -1, 0 and
  // 1.
  if (n < 0) return -2;
  LCID lcid = 0;
  if (flags & kFoldHostLocale) {
    lcid = GetHostLocaleRecord()->lcid;
    flags &= ~static_cast<DWORD>(kFoldHostLocale);
  }
  int la = static_cast<int>(WideLengthBounded(a, static_cast<size_t>(n)));
  int lb = static_cast<int>(WideLengthBounded(b, static_cast<size_t>(n)));
  int result = CompareStringW(lcid, flags, a, la, b, lb);
  return result == 0 ? -2 : result - 2;
}

int TransformText(DWORD mode, WCHAR* out, int out_size, const WCHAR* source, int source_length,
                  int upper) {
  if (out == nullptr || out_size < 1) return 0;
  const LocaleRecord* r = BuiltinLocaleRecord();
  if (mode & kFoldHostLocale) {
    r = GetHostLocaleRecord();
    mode &= ~static_cast<DWORD>(kFoldHostLocale);
  }
  if (source == nullptr) source = kEmpty;
  const WORD* case_table = upper ? r->upper_case : r->lower_case;
  // One unit is kept for the terminator: an out_size of 1 gives room 0 and an empty result.
  const size_t room = static_cast<size_t>(out_size) - 1;
  const size_t limit = Limit(source_length);
  size_t written = 0;
  if (mode <= 3) {
    const size_t n = limit < room ? limit : room;
    while (written < n && source[written] != 0) {
      out[written] = Fold(r, case_table, mode, source[written]);
      ++written;
    }
  } else if (mode <= 7) {
    // Dropped punctuation makes the read index run ahead of the written count, so the limit
    // applies to units read and the room to units kept.
    for (size_t i = 0; i < limit && source[i] != 0 && written < room; ++i) {
      if (ClassOf(r, source[i]) & kCharPunct) continue;
      out[written++] = Fold(r, case_table, mode, source[i]);
    }
  }
  out[written] = 0;
  return static_cast<int>(written);
}
