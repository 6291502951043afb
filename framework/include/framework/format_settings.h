// IXFormatSettings: the running program's number, currency, date and time
// settings, handed out by IXVM slot 123 with one reference. The reference
// count is a 32-bit word right after the slot table; a holder adds a
// reference by incrementing it and gives it back through slot 1.
//
// The four records are made of 32-bit words on the handheld, some of them
// text addresses; here every word is pointer-width and byte offset b of the
// handheld record is word b/4. A null text pointer is a text the host does
// not give. Words the components never read are kept as reserved words so
// that every field sits at its word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Slot 8: the number settings.
struct NumberSettingsRecord {
  intptr_t decimals;              // word 0: digits after the decimal separator
  intptr_t reserved1[3];          // words 1-3
  const WCHAR* decimalSeparator;  // word 4
  const WCHAR* groupingSeparator; // word 5
  intptr_t negativePattern;       // word 6 (bytes 24-27)
};

// Slot 10: the currency settings.
struct CurrencySettingsRecord {
  intptr_t decimals;              // word 0
  intptr_t reserved1[2];          // words 1-2
  const WCHAR* decimalSeparator;  // word 3
  const WCHAR* groupingSeparator; // word 4
  intptr_t positivePattern;       // word 5 (bytes 20-23)
  intptr_t negativePattern;       // word 6 (bytes 24-27)
  const WCHAR* currencyText;      // word 7
};

// Slot 12: the time settings.
struct TimeSettingsRecord {
  const WCHAR* amText;    // word 0
  const WCHAR* pmText;    // word 1
  intptr_t reserved2[7];  // words 2-8
  const WCHAR* maskText;  // word 9 (bytes 36-39)
};

// Slot 14: the date settings.
struct DateSettingsRecord {
  intptr_t reserved0[7];   // words 0-6
  const WCHAR* maskText;   // word 7 (bytes 28-31)
  intptr_t reserved8[9];   // words 8-16
  const WCHAR* dayNames;   // word 17 (bytes 68-71): ";"-separated, Monday first
  const WCHAR* monthNames; // word 18 (bytes 72-75): ";"-separated, January first
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(NumberSettingsRecord, decimalSeparator) == 16);
static_assert(offsetof(NumberSettingsRecord, groupingSeparator) == 20);
static_assert(offsetof(NumberSettingsRecord, negativePattern) == 24);
static_assert(offsetof(CurrencySettingsRecord, decimalSeparator) == 12);
static_assert(offsetof(CurrencySettingsRecord, groupingSeparator) == 16);
static_assert(offsetof(CurrencySettingsRecord, positivePattern) == 20);
static_assert(offsetof(CurrencySettingsRecord, negativePattern) == 24);
static_assert(offsetof(CurrencySettingsRecord, currencyText) == 28);
static_assert(offsetof(TimeSettingsRecord, pmText) == 4);
static_assert(offsetof(TimeSettingsRecord, maskText) == 36);
static_assert(offsetof(DateSettingsRecord, maskText) == 28);
static_assert(offsetof(DateSettingsRecord, dayNames) == 68);
static_assert(offsetof(DateSettingsRecord, monthNames) == 72);
#endif

// Slots 15 to 19 answer 0 when the host's own record (or unit text) applies
// and non-zero when the platform's locale settings apply instead.
class IXFormatSettings {
 public:
  virtual void Reserved0() {}                                       // 0
  virtual int32_t Release() = 0;                                    // 1
  virtual void Reserved2() {}                                       // 2
  virtual void Reserved3() {}                                       // 3
  virtual void Reserved4() {}                                       // 4
  virtual void Reserved5() {}                                       // 5
  virtual void Reserved6() {}                                       // 6
  virtual void Reserved7() {}                                       // 7
  virtual const NumberSettingsRecord* GetNumberSettings() = 0;      // 8
  virtual void Reserved9() {}                                       // 9
  virtual const CurrencySettingsRecord* GetCurrencySettings() = 0;  // 10
  virtual void Reserved11() {}                                      // 11
  virtual const TimeSettingsRecord* GetTimeSettings() = 0;          // 12
  virtual void Reserved13() {}                                      // 13
  virtual const DateSettingsRecord* GetDateSettings() = 0;          // 14
  virtual int32_t UsesPlatformNumbers() = 0;                        // 15
  virtual int32_t UsesPlatformCurrency() = 0;                       // 16
  virtual int32_t UsesPlatformTime() = 0;                           // 17
  virtual int32_t UsesPlatformDate() = 0;                           // 18
  virtual int32_t UsesPlatformSizeUnits() = 0;                      // 19
  // The size units, ";"-separated ("octet(s);Ko;Mo;Go;To"), or null.
  virtual const WCHAR* GetSizeUnits() = 0;                          // 20

  // The components hold the object by incrementing the count in place.
  void AddRef() { ++m_refCount; }
  int32_t RefCount() const { return m_refCount; }

 protected:
  ~IXFormatSettings() = default;
  int32_t m_refCount = 0;
};
