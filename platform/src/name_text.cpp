// Conversions and comparisons of file and module names.
#include "name_text.h"

#include "text/icu_library.h"

namespace platform {

namespace {

// Converts names between UTF-16 and UTF-8 one code point at a time and compares them by folded
// code points. NextCodePoint feeds both UTF16ToUTF8 and EqualIgnoringCase and advances the
// caller's index itself. Malformed input does not stop a conversion. The two append helpers check
// nothing, so their callers hand them only valid scalar values.
void AppendUTF8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUTF16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // The subtraction leaves 20 bits, ten for each surrogate: U+1F600 gives 0xF600, hence 0xD83D
    // and 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

// Next code point of a UTF-16 text; unpaired surrogates read as U+FFFD.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
  return unit;
}

}  // namespace

std::string UTF16ToUTF8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) AppendUTF8(out, NextCodePoint(text, i));
  return out;
}

std::u16string UTF8ToUTF16(std::string_view text) {
  // Smallest code point for each count of continuation bytes; a lower value is an overlong form,
  // such as C0 80 for zero, and is rejected.
  static const char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    bool ok = extra >= 0 && i + extra < text.size();
    char32_t c = ok ? (extra == 0 ? lead : lead & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // The !ok test must come first: extra may be -1 here, which must not index kMinimum.
    if (!ok || c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += u'\uFFFD';
      // Only one byte is skipped, so a valid character right after a broken sequence is still
      // read; E2 82 at the end of the text gives two U+FFFD.
      ++i;
      continue;
    }
    AppendUTF16(out, c);
    i += extra + 1;
  }
  return out;
}

// ASCII folds as ICU folds it, without loading ICU for the usual names;
// without ICU only ASCII folds.
UChar32 FoldCase(UChar32 c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  const IcuFunctions* icu = Icu();
  return icu ? icu->u_foldCase(c, U_FOLD_CASE_DEFAULT) : c;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  }
  // Both texts must be used up, otherwise a prefix would equal the longer text.
  return i == a.size() && j == b.size();
}

// The result points into the caller's text and lives no longer than it; a path ending in a
// separator gives an empty name.
std::u16string_view FileNamePart(std::u16string_view path) {
  size_t cut = path.find_last_of(u"\\/");
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

size_t TextLength(const char16_t* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace platform
