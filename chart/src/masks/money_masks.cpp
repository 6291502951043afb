/*
 * Builds numeric mask texts from digit counts or from settings records. For the records, a run of
 * nines with its decimals is put into a pattern chosen by the record's pattern number. In these
 * patterns "+" is the place where the digit loop writes a negative value's minus, and "$" stands
 * for the currency text.
 */
#include "masks/money_masks.h"

#include <algorithm>

namespace chart {
namespace {

constexpr int32_t kDefaultIntegerDigits = 17;
// Holds 17 nines, the same count as kDefaultIntegerDigits.
constexpr const WCHAR* kGroupedDigits = u"99 999 999 999 999 999";

int32_t BoundedDecimals(intptr_t decimals) {
  return static_cast<int32_t>(std::clamp<intptr_t>(decimals, 0, kMaxMaskDecimals));
}

// The grouped digits and, for a positive count, "," and that many "9".
CXWString MoneyDigits(intptr_t decimals) {
  CXWString digits(kGroupedDigits);
  const int32_t count = BoundedDecimals(decimals);
  if (count > 0) {
    digits.AppendChar(u',');
    for (int32_t i = count; i > 0; --i) digits.AppendChar(u'9');
  }
  return digits;
}

CXWString Substitute(const WCHAR* pattern, const CXWString& digits) {
  CXWString text(pattern);
  text.Replace(u"%s", digits.GetText(), 0);
  return text;
}

const WCHAR* NumberPattern(intptr_t negative) {
  switch (negative) {
    case 0: return u"(%s)";
    case 2: return u"+ %s";
    case 3:
    case 4: return u"%s +";
    // Pattern 1 and unlisted numbers put the sign directly in front.
    default: return u"+%s";
  }
}

const WCHAR* PositiveCurrencyPattern(intptr_t positive) {
  switch (positive) {
    case 0: return u"$%s";
    case 1: return u"%s$";
    case 3: return u"%s $";
    default: return u"$ %s";
  }
}

constexpr const WCHAR* kNegativeCurrencyPatterns[16] = {
    u"($%s)", u"-$%s",  u"$-%s",  u"$%s-",  u"(%s$)",  u"-%s$",  u"%s-$",   u"%s$-",
    u"-%s $", u"-$ %s", u"%s $-", u"$ %s-", u"$ -%s",  u"%s- $", u"($ %s)", u"(%s $)",
};

CXWString WithoutCharacters(const CXWString& text, const WCHAR* removed) {
  CXWString result;
  for (const WCHAR* p = text.GetText(); *p != 0; ++p) {
    bool keep = true;
    for (const WCHAR* r = removed; *r != 0; ++r) keep = keep && *p != *r;
    if (keep) result.AppendChar(*p);
  }
  return result;
}

}  // namespace

// Below 18 digits the mask starts as two nines and five groups of three, 17 positions, and is then
// shortened. From 18 on it is built to size: 20 gives two nines and six groups.
CXWString BuildDigitsMask(int32_t integer_digits, int32_t decimals, WCHAR grouping, WCHAR decimal) {
  CXWString mask;
  const int32_t groups = integer_digits < 18 ? 5 : integer_digits / 3;
  if (integer_digits < 18) {
    mask.Assign(u"+99");
  } else {
    mask.AppendChar(u'+');
    for (int32_t i = integer_digits % 3; i > 0; --i) mask.AppendChar(u'9');
  }
  for (int32_t i = 0; i < groups; ++i) {
    mask.AppendChar(grouping);
    mask.Append(u"999");
  }
  const int32_t n = std::clamp(decimals, 0, kMaxMaskDecimals);
  if (n > 0) mask.AppendChar(decimal);
  // -1 keeps all 17 positions. For 3, the first 14 nines go while the grouping characters stay; 0
  // still keeps one position.
  if (integer_digits != -1 && integer_digits < kDefaultIntegerDigits) {
    // Keep integer_digits digit positions: the first nines go.
    int32_t removed = kDefaultIntegerDigits - std::max(integer_digits, 1);
    CXWString kept;
    for (const WCHAR* p = mask.GetText(); *p != 0; ++p) {
      if (*p == u'9' && removed > 0) {
        --removed;
        continue;
      }
      kept.AppendChar(*p);
    }
    mask = kept;
  }
  // The decimals are added after the shortening, so they are not part of its count.
  for (int32_t i = 0; i < n; ++i) mask.AppendChar(u'9');
  return mask;
}

CXWString BuildNumberMask(const NumberSettingsRecord& record) {
  return Substitute(NumberPattern(record.negativePattern), MoneyDigits(record.decimals));
}

CXWString BuildCurrencyMask(const CurrencySettingsRecord& record) {
  const CXWString digits = MoneyDigits(record.decimals);
  const CXWString positive = Substitute(PositiveCurrencyPattern(record.positivePattern), digits);
  CXWString negative;
  // A number outside the table leaves the negative text empty, and the mask then ends with an
  // empty second section.
  if (record.negativePattern >= 0 && record.negativePattern < 16) {
    negative = Substitute(kNegativeCurrencyPatterns[record.negativePattern], digits);
  }
  // If both forms differ only in signs, parentheses and spaces, one section is enough. "-$" before
  // the digits becomes "+$", and a form in parentheses is returned as it is. A currency sign on
  // different sides, as in "$%s" and "-%s$", needs two sections.
  if (WithoutCharacters(negative, u"-)( ").EqualsNoCase(WithoutCharacters(positive, u" "))) {
    negative.Replace(u"-", u"+", 0);
    return negative;
  }
  CXWString mask(positive);
  mask.AppendChar(u';');
  mask.Append(negative.GetText());
  return mask;
}

}  // namespace chart
