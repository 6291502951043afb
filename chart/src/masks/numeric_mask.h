// CXNumericMask: writes a number, given as a decimal text ("-1234.5"),
// through a mask of digit positions, grouping, a decimal separator, sign and
// currency positions and up to three sections (positive;negative;zero).
// "DiskSize" writes byte counts with units; "MoneySystemMask" and
// "MoneySystemMask$" are replaced by masks built from the money settings.
#pragma once

#include <cstdint>

#include "masks/display_mask.h"

class CXNumericMask final : public CXDisplayMask {
 public:
  explicit CXNumericMask(const WCHAR* mask);

  void DeletingDestructor(unsigned flags) override;
  int32_t IsMaskEmpty() override { return m_mask.IsEmpty() ? 1 : 0; }
  void Format(const WCHAR* value, CXWString& out) override;
  void SetYearRange(const CXValue*, const CXValue*) override {}
  // a: the currency text stays; a or b: the currency separators apply.
  void SetFormatSettings(IXFormatSettings* settings, int32_t a, int32_t b) override;
  int32_t HasSignOrPercent() override;
  void GetEditMask(CXWString& out) override;

  // Digit positions after the decimal character in the first section.
  int32_t GetDecimalCount() const;
  // The text written for "$" (the exchange-rate currency).
  void SetCurrencyText(const WCHAR* text) { m_currencyText.Assign(text); }

  const CXWString& GetMaskText() const { return m_mask; }
  WCHAR GetOutputGrouping() const { return m_outputGrouping; }
  WCHAR GetOutputDecimal() const { return m_outputDecimal; }
  const CXWString& GetCurrencyText() const { return m_currencyText; }

  // The text written for a value that does not fit.
  static constexpr const WCHAR* kOverflowText = u"+++++";

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXNumericMask() = default;

  void BuildMoneyMask(int32_t integer_digits, bool with_dollar);
  bool HasSections() const { return m_mask.FindChar(u';') >= 0; }
  bool IsPercentMask() const;
  // The negative section (the whole mask without sections) puts negative
  // values in parentheses.
  bool NegativeUsesParentheses() const;
  CXWString SelectSection(const WCHAR* value) const;
  bool IsGrouping(WCHAR c) const;
  // The digit loop: the value's digits into the section's positions.
  void FormatDigits(const CXWString& section, const WCHAR* value, CXWString& out) const;

  CXWString m_mask;
  WCHAR m_outputGrouping;
  WCHAR m_outputDecimal;
  WCHAR m_maskGrouping = u' ';
  WCHAR m_maskDecimal = u',';
  CXWString m_currencyText;
  int32_t m_money = 0;
  int32_t m_dollar = 0;
  int32_t m_moneyIntegerDigits = -1;
};
