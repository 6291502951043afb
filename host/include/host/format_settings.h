// The host's format settings object, IXVM slot 123: the program's number,
// currency, time and date settings and its size units, as a test sets them.
//
// Meanings the host fixes:
// - Slot 1 drops a reference and answers the count left; the host owns the
//   object, which stays when the count reaches 0.
// - Slots 8, 10, 12 and 14 answer the record built from the fields below
//   (null while the record is switched off); a text the test leaves unset
//   is a null pointer. A record stays valid until its slot is called again.
// - Slots 15 to 19 answer the fields usesPlatform...: 0 (the default) means
//   the host's record or unit text applies.
// - IXVM slot 123 answers the object with one more reference while served
//   is true, null otherwise, whatever its two arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/format_settings.h"

namespace host {

class HostFormatSettings final : public IXFormatSettings {
 public:
  using Text = std::optional<std::u16string>;

  struct Number {
    bool present = true;
    intptr_t decimals = 2;
    Text decimalSeparator = u",";
    Text groupingSeparator = u" ";
    intptr_t negativePattern = 1;
  };
  struct Currency {
    bool present = true;
    intptr_t decimals = 2;
    Text decimalSeparator = u",";
    Text groupingSeparator = u" ";
    intptr_t positivePattern = 3;
    intptr_t negativePattern = 8;
    Text currencyText = u"\u20AC";
  };
  struct Time {
    bool present = true;
    Text amText;
    Text pmText;
    Text maskText = u"HH:MM:SS";
  };
  struct Date {
    bool present = true;
    Text maskText = u"JJ/MM/AAAA";
    Text dayNames;    // Monday first
    Text monthNames;  // January first
  };

  int32_t Release() override { return m_refCount > 0 ? --m_refCount : 0; }
  const NumberSettingsRecord* GetNumberSettings() override;
  const CurrencySettingsRecord* GetCurrencySettings() override;
  const TimeSettingsRecord* GetTimeSettings() override;
  const DateSettingsRecord* GetDateSettings() override;
  int32_t UsesPlatformNumbers() override { return usesPlatformNumbers; }
  int32_t UsesPlatformCurrency() override { return usesPlatformCurrency; }
  int32_t UsesPlatformTime() override { return usesPlatformTime; }
  int32_t UsesPlatformDate() override { return usesPlatformDate; }
  int32_t UsesPlatformSizeUnits() override { return usesPlatformSizeUnits; }
  const WCHAR* GetSizeUnits() override { return TextOf(sizeUnits); }

  // Back to the defaults above, served, with the reference count kept.
  void Reset();

  bool served = true;
  Number number;
  Currency currency;
  Time time;
  Date date;
  int32_t usesPlatformNumbers = 0;
  int32_t usesPlatformCurrency = 0;
  int32_t usesPlatformTime = 0;
  int32_t usesPlatformDate = 0;
  int32_t usesPlatformSizeUnits = 0;
  Text sizeUnits;

 private:
  static const WCHAR* TextOf(const Text& text) { return text ? text->c_str() : nullptr; }

  NumberSettingsRecord m_numberRecord{};
  CurrencySettingsRecord m_currencyRecord{};
  TimeSettingsRecord m_timeRecord{};
  DateSettingsRecord m_dateRecord{};
};

}  // namespace host
