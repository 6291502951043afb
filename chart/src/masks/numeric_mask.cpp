/*
 * Turns a decimal text into display text by choosing a mask section and placing the value's digits
 * in it. The constructor and SetFormatSettings prepare the shared state: mask text, output
 * separators and currency text. Format then settles the cases that need no digit placing and
 * passes the rest to FormatDigits. The mask's own separators say how the mask is read and stay
 * apart from the output separators, which come from the platform or the host.
 */
#include "masks/numeric_mask.h"

#include "framework/wide_text.h"
#include "masks/disk_size.h"
#include "masks/locale_setting.h"
#include "masks/mask_sections.h"
#include "masks/money_masks.h"
#include "masks/number_text.h"
#include "masks/percent_text.h"
#include "masks/platform_separators.h"

namespace {

constexpr const WCHAR* kDiskSize = u"DiskSize";
constexpr const WCHAR* kMoneyMask = u"MoneySystemMask";
constexpr const WCHAR* kDollarMoneyMask = u"MoneySystemMask$";
// Seventeen digit positions (2 + 5 * 3), without sign or decimals.
constexpr const WCHAR* kDiskSizeEditMask = u"99 999 999 999 999 999";

// The first character of a host text; null and empty keep the current one.
void TakeFirstCharacter(const WCHAR* text, WCHAR& character) {
  if (text != nullptr && *text != 0) character = *text;
}

CXWString WithoutCharacters(const CXWString& text, const WCHAR* removed) {
  CXWString result;
  for (const WCHAR* p = text.GetText(); *p != 0; ++p) {
    if (WideFindChar(removed, *p) == nullptr) result.AppendChar(*p);
  }
  return result;
}

}  // namespace

CXNumericMask::CXNumericMask(const WCHAR* mask)
    : m_mask(mask),
      m_outputGrouping(chart::GetPlatformSeparators().grouping),
      m_outputDecimal(chart::GetPlatformSeparators().decimal),
      m_currencyText(u"\u20AC") {
  // The flags keep what was asked for, because BuildMoneyMask overwrites the name in m_mask and a
  // later change of settings must build the mask again.
  if (WideEqual(m_mask.GetText(), kMoneyMask)) {
    m_money = 1;
    BuildMoneyMask(m_moneyIntegerDigits, false);
  } else if (WideEqual(m_mask.GetText(), kDollarMoneyMask)) {
    m_money = 1;
    m_dollar = 1;
    BuildMoneyMask(m_moneyIntegerDigits, true);
  }
}

void CXNumericMask::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

// A host record decides the whole mask, and integer_digits is then ignored. Platform settings, no
// held settings or a missing record all fall through to the locale's decimal count.
void CXNumericMask::BuildMoneyMask(int32_t integer_digits, bool with_dollar) {
  IXFormatSettings* settings = GetHeldSettings();
  if (settings != nullptr) {
    if (with_dollar && settings->UsesPlatformCurrency() == 0) {
      if (const CurrencySettingsRecord* record = settings->GetCurrencySettings()) {
        m_mask = chart::BuildCurrencyMask(*record);
        return;
      }
    } else if (!with_dollar && settings->UsesPlatformNumbers() == 0) {
      if (const NumberSettingsRecord* record = settings->GetNumberSettings()) {
        m_mask = chart::BuildNumberMask(*record);
        return;
      }
    }
  }
  CXWString digits;
  chart::ReadLocaleSetting(u"iCurrDigits", u"0", digits);
  // A text without leading digits reads as 0, so the mask gets no decimal part. With "2" and
  // integer_digits -1 the mask has 17 grouped positions, a comma and two decimals.
  const int32_t decimals = chart::ParseIntegerText(digits.GetText());
  m_mask = chart::BuildDigitsMask(integer_digits, decimals, m_maskGrouping, m_maskDecimal);
  if (with_dollar) m_mask.Append(u" $");
}

void CXNumericMask::SetFormatSettings(IXFormatSettings* settings, int32_t a, int32_t b) {
  HoldSettings(settings);
  if (settings == nullptr) return;
  const NumberSettingsRecord* number = settings->GetNumberSettings();
  // Without a number record the settings are held, but separators, currency text and mask stay as
  // they were, even for a currency mask.
  if (number == nullptr) return;
  const CurrencySettingsRecord* currency = settings->GetCurrencySettings();
  const WCHAR* currency_text = currency != nullptr ? currency->currencyText : nullptr;
  const chart::PlatformSeparators& platform = chart::GetPlatformSeparators();
  if (b != 0 || a != 0 || m_mask.FindChar(u'$') >= 0) {
    if (settings->UsesPlatformCurrency() != 0) {
      m_outputGrouping = platform.grouping;
      m_outputDecimal = platform.decimal;
      if (a == 0) {
        // The locale's currency, else the host's, else the current one.
        CXWString text;
        chart::ReadLocaleSetting(u"sCurrency",
                                 currency_text != nullptr ? currency_text : m_currencyText.GetText(),
                                 text);
        // Read into a separate text first, since the default passed above may point into
        // m_currencyText itself.
        m_currencyText = text;
      }
    } else {
      if (currency != nullptr) {
        TakeFirstCharacter(currency->groupingSeparator, m_outputGrouping);
        TakeFirstCharacter(currency->decimalSeparator, m_outputDecimal);
      }
      if (a == 0 && currency_text != nullptr) m_currencyText.Assign(currency_text);
    }
  } else if (settings->UsesPlatformNumbers() != 0) {
    m_outputGrouping = platform.grouping;
    m_outputDecimal = platform.decimal;
  } else {
    TakeFirstCharacter(number->groupingSeparator, m_outputGrouping);
    TakeFirstCharacter(number->decimalSeparator, m_outputDecimal);
  }
  // Comes last because it replaces the mask that was searched for "$" above. It reads the settings
  // held at the top.
  if (m_money != 0) BuildMoneyMask(m_moneyIntegerDigits, a != 0 || m_dollar != 0);
}

bool CXNumericMask::IsPercentMask() const {
  return chart::HoldsPercentSign(chart::MaskSection(m_mask, 0).GetText());
}

bool CXNumericMask::NegativeUsesParentheses() const {
  return chart::UsesParentheses(HasSections() ? chart::MaskSection(m_mask, 1) : m_mask);
}

bool CXNumericMask::IsGrouping(WCHAR c) const {
  // A full stop in the mask also groups, unless it is the mask's decimal character.
  return c == m_maskGrouping || (c == u'.' && m_maskDecimal != u'.');
}

int32_t CXNumericMask::HasSignOrPercent() {
  return IsPercentMask() || NegativeUsesParentheses() || HasSections() || m_mask.FindChar(u'-') >= 0
             ? 1
             : 0;
}

void CXNumericMask::GetEditMask(CXWString& out) {
  if (WideEqual(m_mask.GetText(), kDiskSize)) {
    out.Assign(kDiskSizeEditMask);
    return;
  }
  out = HasSections() ? chart::MaskSection(m_mask, 1) : m_mask;
  if (IsPercentMask()) out = WithoutCharacters(out, u"%");
  const CXWString negative = HasSections() ? chart::MaskSection(m_mask, 1) : m_mask;
  // Whatever sign form the mask uses becomes one leading "+": without sections, "(999)" gives
  // "+999".
  if (negative.FindChar(u'-') >= 0 || negative.FindChar(u'+') >= 0 || chart::UsesParentheses(negative)) {
    out = WithoutCharacters(out, u"()-+");
    out.PrependChar(u'+');
  }
  // Removing the percent sign can leave a space behind: "999,99 %" ends as "999,99".
  out.Trim();
}

int32_t CXNumericMask::GetDecimalCount() const {
  const CXWString section = chart::MaskSection(m_mask, 0);
  const int decimal = section.FindChar(m_maskDecimal);
  if (decimal < 0) return 0;
  int32_t count = 0;
  for (const WCHAR* p = section.GetText() + decimal + 1; *p != 0; ++p) {
    // Only "0" and "9" count, and other characters are passed over: "990,00 %" gives 2.
    if (*p == u'0' || *p == u'9') ++count;
  }
  return count;
}

CXWString CXNumericMask::SelectSection(const WCHAR* value) const {
  if (!HasSections()) return chart::WithoutBracketedParts(m_mask);
  int n = 0;
  // The sign is tested before zero, so "-0" takes the negative section. Parentheses count as a
  // sign only when the mask writes negatives that way.
  if (WideFindChar(value, u'-') != nullptr ||
      (WideFindChar(value, u'(') != nullptr && WideFindChar(value, u')') != nullptr &&
       NegativeUsesParentheses())) {
    n = 1;
  } else if (chart::IsZeroValueText(value)) {
    n = 2;
  }
  // A missing section falls back to the first: "0" through a mask with two sections asks for
  // section 2 and gets section 0.
  if (!chart::HasMaskSection(m_mask, n)) n = 0;
  return chart::WithoutBracketedParts(chart::MaskSection(m_mask, n));
}

void CXNumericMask::Format(const WCHAR* value, CXWString& out) {
  if (value == nullptr) value = u"";
  if (WideEqual(value, kOverflowText)) {
    out.Assign(value);
    return;
  }
  const CXWString section = SelectSection(value);
  if (section.IsEmpty()) {
    out.Assign(value);
    return;
  }
  // A zero section is written as it stands, with no digits placed in it.
  if (chart::IsZeroValueText(value) && chart::HasMaskSection(m_mask, 2)) {
    out = section;
    return;
  }
  // Tested before the plain decimal check, so FormatDiskSize receives the value text unchecked.
  if (WideEqual(m_mask.GetText(), kDiskSize)) {
    chart::FormatDiskSize(value, GetHeldSettings(), m_maskDecimal, out);
    return;
  }
  // Only plain decimal texts have digits to place; anything else ("nan",
  // "inf", exponents) is shown as it came.
  if (!chart::IsPlainDecimalText(value)) {
    out.Assign(value);
    return;
  }
  if (IsPercentMask()) {
    // The point is moved in the text, so no binary rounding enters: "0.125" is placed as "12.5".
    FormatDigits(section, chart::PercentText(value).GetText(), out);
  } else {
    FormatDigits(section, value, out);
  }
}
