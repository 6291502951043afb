// The host's locale as the component knows it: a charset number, a locale
// record and, in the chart component, a regional settings object asked
// first. Module-wide, without a lock: the host sets it before it calls the
// component's functions; the last call wins and nothing resets it.
#pragma once

#include "platform/types.h"

struct LocaleRecord;
class IXRegionalSettings;

// Stores the charset number and the locale record (null: the built-in one).
void SetHostLocale(int charset, const LocaleRecord* record);
// Stores the regional settings object (null: none).
void SetRegionalSettings(IXRegionalSettings* provider);
// The provider's charset when one is set, else the stored number; 127 is
// answered as 0.
int GetHostCharset();
// The provider's record when one is set, else the stored one; never null (the
// built-in record stands in for a null answer).
const LocaleRecord* GetHostLocaleRecord();
