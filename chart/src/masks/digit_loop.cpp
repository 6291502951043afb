// The digit loop of the numeric mask: each character of the section in turn,
// digit positions taking the value's digits from the left.
#include <algorithm>

#include "masks/numeric_mask.h"

namespace {

constexpr int kOverflowLength = 5;

bool IsDigitPosition(WCHAR c) { return c == u'0' || c == u'9'; }

// The value's digits, the part before its point and the part after it.
struct ValueDigits {
  CXWString whole;
  CXWString fraction;
};

// Splits at the first point; a value without one has an empty fraction.
ValueDigits SplitValue(const WCHAR* value) {
  const CXWString text(value);
  const int point = text.FindChar(u'.');
  if (point < 0) return {text, CXWString()};
  return {text.Left(point), text.Mid(point + 1)};
}

bool HoldsOtherThan(const WCHAR* text, const WCHAR* allowed) {
  for (const WCHAR* p = text; *p != 0; ++p) {
    bool found = false;
    for (const WCHAR* a = allowed; *a != 0; ++a) found = found || *p == *a;
    if (!found) return true;
  }
  return false;
}

}  // namespace

// Whole digits are aligned to the right of the positions before the decimal character, fraction
// digits to the left of those after it. With "999" and "7", free starts at 2, so two positions
// pass before the 7 is written.
void CXNumericMask::FormatDigits(const CXWString& section, const WCHAR* value,
                                 CXWString& out) const {
  out.Empty();
  if (*value == 0) value = u"0";
  const bool negative = *value == u'-';
  if (negative) ++value;
  const ValueDigits digits = SplitValue(value);

  const int decimal_at = section.FindChar(m_maskDecimal);
  const int whole_end = decimal_at < 0 ? section.GetLength() : decimal_at;
  int positions = 0;
  for (int i = 0; i < whole_end; ++i) positions += IsDigitPosition(section.GetAt(i)) ? 1 : 0;
  int free = positions - digits.whole.GetLength();
  // The whole part does not fit. Three positions for "1234" give "+++", and a section without
  // positions still gives one "+"; from five positions on, the fixed text is used.
  if (free < 0) {
    if (positions < kOverflowLength) {
      for (int i = std::max(positions, 1); i > 0; --i) out.AppendChar(u'+');
    } else {
      out.Assign(kOverflowText);
    }
    return;
  }

  const bool sections = HasSections();
  const bool parentheses = NegativeUsesParentheses();
  const WCHAR* source = digits.whole.GetText();
  bool after_decimal = false;
  bool decimal_written = false;
  bool sign_written = false;
  bool position_met = false;
  bool digit_written = false;
  auto write_digit = [&](WCHAR c) {
    out.AppendChar(c);
    digit_written = true;
  };
  // With sections, signs are written as they stand. Otherwise the first "+" or "-" only marks
  // where a negative value's minus goes, and a positive value shows nothing there.
  auto write_sign = [&](WCHAR c) {
    if (sections) {
      out.AppendChar(c);
      sign_written = true;
    } else if (negative && !sign_written) {
      out.AppendChar(u'-');
      sign_written = true;
    }
  };

  const WCHAR* mask = section.GetText();
  for (int i = 0; mask[i] != 0; ++i) {
    const WCHAR c = mask[i];
    const WCHAR next = mask[i + 1];
    if (c == u'$') {
      if (next == u'$') {
        out.AppendChar(u'$');
        ++i;
      } else {
        out.Append(m_currencyText.GetText());
      }
    } else if (c == u'%') {
      out.AppendChar(u'%');
      if (next == u'%') ++i;
    } else if (c == u'(' || c == u')') {
      // Here the pair replaces the minus sign: it appears for negative values only and keeps the
      // final step from adding "-".
      if (!parentheses) {
        out.AppendChar(c);
      } else if (negative) {
        out.AppendChar(c);
        sign_written = true;
      }
    } else if (c == u'-' && next == u'-') {
      // A doubled minus is literal text and does not count as the sign, so it has to be tested
      // before the single one.
      out.AppendChar(u'-');
      ++i;
    } else if (c == u'+' || c == u'-') {
      write_sign(c);
    } else if (c == u'0') {
      position_met = true;
      // "0" pads on the left, so "000" shows 7 as "007", but writes nothing once the fraction's
      // digits run out.
      if (free > 0) {
        --free;
        write_digit(u'0');
      } else if (*source != 0) {
        write_digit(*source++);
      }
    } else if (c == u'9') {
      position_met = true;
      // "9" works the other way round: it skips surplus leading positions and fills the end of the
      // fraction with zeros, so "1.5" fills two nines after the decimal as 50.
      if (free > 0) {
        --free;
      } else if (*source == 0) {
        if (!after_decimal || decimal_written) write_digit(u'0');
      } else {
        write_digit(*source++);
      }
    } else if (c == m_maskDecimal && !after_decimal) {
      after_decimal = true;
      // Without a fraction, a following "0" drops the decimal character, while a following "9"
      // keeps it and its zeros.
      if (!(next == u'0' && digits.fraction.IsEmpty())) {
        out.AppendChar(m_outputDecimal);
        decimal_written = true;
      }
      // Fraction digits beyond the mask's positions are cut here, not rounded.
      source = digits.fraction.GetText();
    } else if (IsGrouping(c)) {
      // Ahead of the first position the character is plain text. Later it needs a digit before it,
      // which drops separators among skipped positions. If only spaces, signs or ")" follow, it
      // stays for negative values alone: where a space groups, "999 +" gives "5" for 5 and "5 -"
      // for -5.
      if (!position_met) {
        out.AppendChar(c);
      } else if ((HoldsOtherThan(mask + i + 1, u" )+-") || negative) && digit_written) {
        const bool nine_follows = section.FindChar(u'9', i + 1) >= 0;
        out.AppendChar(nine_follows ? m_outputGrouping : u' ');
      }
    } else {
      out.AppendChar(c);
    }
  }
  if (negative && !sign_written) out.PrependChar(u'-');
}
