/*
 * Takes numeric mask texts apart and classifies value texts for them. Sections are fields between
 * semicolons, numbered from 0, with at most three in use. The functions keep no state and work on
 * the text alone, so none depends on an earlier call.
 */
#include "masks/mask_sections.h"

#include "framework/wide_text.h"

namespace chart {
namespace {

constexpr int kMaxSections = 3;

bool IsDigitPosition(WCHAR c) { return c == u'0' || c == u'9'; }
bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool HasMaskSection(const CXWString& mask, int n) {
  if (n < 0 || n >= kMaxSections) return false;
  CXWString section;
  // Section 0 exists even in an empty mask.
  return n == 0 || mask.GetField(n, u";", section) != 0;
}

CXWString MaskSection(const CXWString& mask, int n) {
  CXWString section;
  if (mask.FindChar(u';') < 0) {
    if (n == 0) section = mask;
  } else if (n >= 0 && n < kMaxSections) {
    mask.GetField(n, u";", section);
  }
  return section;
}

CXWString WithoutBracketedParts(const CXWString& section) {
  CXWString result;
  const WCHAR* p = section.GetText();
  while (*p != 0) {
    // A "[" without a later "]" is kept as an ordinary character.
    const WCHAR* close = *p == u'[' ? WideFindChar(p, u']') : nullptr;
    if (close != nullptr) {
      p = close + 1;
      continue;
    }
    result.AppendChar(*p++);
  }
  return result;
}

bool HoldsPercentSign(const WCHAR* text) {
  for (const WCHAR* p = text; p != nullptr && *p != 0; ++p) {
    // Skipping both characters of a pair makes "%%" no percent sign, while the third one in "%%%"
    // counts.
    if ((*p == u'\\' || *p == u'%') && p[1] == u'%') {
      ++p;
    } else if (*p == u'%') {
      return true;
    }
  }
  return false;
}

bool UsesParentheses(const CXWString& section) {
  const int open = section.FindChar(u'(');
  if (open < 0) return false;
  // Only the first "(" and the first ")" after it are looked at.
  const int close = section.FindChar(u')', open + 1);
  if (close < 0) return false;
  for (int i = open + 1; i < close; ++i) {
    if (IsDigitPosition(section.GetAt(i))) return true;
  }
  return false;
}

bool IsZeroValueText(const WCHAR* value) {
  // This compares texts, not numbers, so "0.00" is not a zero value here.
  return WideEqual(value, u"") || WideEqual(value, u"0") || WideEqual(value, u"0.");
}

bool IsPlainDecimalText(const WCHAR* value) {
  if (value == nullptr || *value == 0) return true;
  const WCHAR* p = value;
  if (*p == u'-') ++p;
  int digits = 0;
  while (IsDigit(*p)) {
    ++p;
    ++digits;
  }
  if (*p == u'.') {
    ++p;
    while (IsDigit(*p)) {
      ++p;
      ++digits;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  return *p == 0 && digits > 0;
}

}  // namespace chart
