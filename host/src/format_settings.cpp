/*
 * Turns the host's number, currency, time and date settings into the records a component reads.
 * Each getter returns null when its group is not present; otherwise it rebuilds a record kept in
 * this object and returns its address. HostVM hands the object out with a reference added.
 */
#include "host/format_settings.h"

#include "host_services.h"

namespace host {

// The record belongs to this object and is rewritten on the next call, so the caller must neither
// free it nor expect an older copy to survive.
const NumberSettingsRecord* HostFormatSettings::GetNumberSettings() {
  if (!number.present) return nullptr;
  m_numberRecord = {};
  m_numberRecord.decimals = number.decimals;
  m_numberRecord.decimalSeparator = TextOf(number.decimalSeparator);
  m_numberRecord.groupingSeparator = TextOf(number.groupingSeparator);
  m_numberRecord.negativePattern = number.negativePattern;
  return &m_numberRecord;
}

const CurrencySettingsRecord* HostFormatSettings::GetCurrencySettings() {
  if (!currency.present) return nullptr;
  m_currencyRecord = {};
  m_currencyRecord.decimals = currency.decimals;
  m_currencyRecord.decimalSeparator = TextOf(currency.decimalSeparator);
  m_currencyRecord.groupingSeparator = TextOf(currency.groupingSeparator);
  m_currencyRecord.positivePattern = currency.positivePattern;
  m_currencyRecord.negativePattern = currency.negativePattern;
  m_currencyRecord.currencyText = TextOf(currency.currencyText);
  return &m_currencyRecord;
}

const TimeSettingsRecord* HostFormatSettings::GetTimeSettings() {
  if (!time.present) return nullptr;
  m_timeRecord = {};
  m_timeRecord.amText = TextOf(time.amText);
  m_timeRecord.pmText = TextOf(time.pmText);
  m_timeRecord.maskText = TextOf(time.maskText);
  return &m_timeRecord;
}

const DateSettingsRecord* HostFormatSettings::GetDateSettings() {
  if (!date.present) return nullptr;
  m_dateRecord = {};
  m_dateRecord.maskText = TextOf(date.maskText);
  m_dateRecord.dayNames = TextOf(date.dayNames);
  m_dateRecord.monthNames = TextOf(date.monthNames);
  return &m_dateRecord;
}

// The default state serves the object itself, while the groups return to their own initial values.
void HostFormatSettings::Reset() {
  served = true;
  number = {};
  currency = {};
  time = {};
  date = {};
  usesPlatformNumbers = usesPlatformCurrency = usesPlatformTime = usesPlatformDate = 0;
  usesPlatformSizeUnits = 0;
  sizeUnits.reset();
}

// The reference is added on the caller's behalf, so the caller has one to release.
IXFormatSettings* HostVM::GetFormatSettings(int32_t, int32_t) {
  if (!m_formatSettings.served) return nullptr;
  m_formatSettings.AddRef();
  return &m_formatSettings;
}

}  // namespace host
