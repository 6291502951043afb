#include "framework/host_locale.h"

#include <atomic>

#include "framework/locale_record.h"
#include "framework/regional_settings.h"

namespace {

// Every proxy's start hands the host's settings over again, possibly on
// another thread while calls read them.
std::atomic<int> gCharset{0};
std::atomic<const LocaleRecord*> gLocaleRecord{nullptr};  // null: the built-in record
IXRegionalSettings* gRegionalSettings = nullptr;

}  // namespace

void SetHostLocale(int charset, const LocaleRecord* record) {
  gCharset = charset;
  gLocaleRecord = record;
}

void SetRegionalSettings(IXRegionalSettings* provider) { gRegionalSettings = provider; }

int GetHostCharset() {
  int charset = gRegionalSettings != nullptr ? gRegionalSettings->GetCharset() : gCharset.load();
  // 127 is the host's "default" charset: the ANSI one.
  return charset == 127 ? 0 : charset;
}

const LocaleRecord* GetHostLocaleRecord() {
  const LocaleRecord* record = gRegionalSettings != nullptr ? gRegionalSettings->GetLocaleRecord() : gLocaleRecord.load();
  return record != nullptr ? record : BuiltinLocaleRecord();
}
