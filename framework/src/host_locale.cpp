#include "framework/host_locale.h"

#include "framework/locale_record.h"
#include "framework/regional_settings.h"

namespace {

int gCharset = 0;
const LocaleRecord* gLocaleRecord = nullptr;  // null: the built-in record
IXRegionalSettings* gRegionalSettings = nullptr;

}  // namespace

void SetHostLocale(int charset, const LocaleRecord* record) {
  gCharset = charset;
  gLocaleRecord = record;
}

void SetRegionalSettings(IXRegionalSettings* provider) { gRegionalSettings = provider; }

int GetHostCharset() {
  int charset = gRegionalSettings != nullptr ? gRegionalSettings->GetCharset() : gCharset;
  // 127 is the host's "default" charset: the ANSI one.
  return charset == 127 ? 0 : charset;
}

const LocaleRecord* GetHostLocaleRecord() {
  const LocaleRecord* record = gRegionalSettings != nullptr ? gRegionalSettings->GetLocaleRecord() : gLocaleRecord;
  return record != nullptr ? record : BuiltinLocaleRecord();
}
