#include "framework/host_locale.h"

#include "framework/locale_record.h"
#include "framework/regional_settings.h"

namespace {

int g_charset = 0;
const LocaleRecord* g_record = nullptr;  // null: the built-in record
IXRegionalSettings* g_provider = nullptr;

}  // namespace

void SetHostLocale(int charset, const LocaleRecord* record) {
  g_charset = charset;
  g_record = record;
}

void SetRegionalSettings(IXRegionalSettings* provider) { g_provider = provider; }

int GetHostCharset() {
  int charset = g_provider != nullptr ? g_provider->GetCharset() : g_charset;
  // 127 is the host's "default" charset: the ANSI one.
  return charset == 127 ? 0 : charset;
}

const LocaleRecord* GetHostLocaleRecord() {
  const LocaleRecord* record = g_provider != nullptr ? g_provider->GetLocaleRecord() : g_record;
  return record != nullptr ? record : BuiltinLocaleRecord();
}
