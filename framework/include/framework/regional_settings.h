// IXRegionalSettings: the regional settings object the host hands to the
// chart component with its locale (Execution code 4877). The host owns it;
// the component only asks it. Slots in order.
#pragma once

#include "platform/types.h"

struct LocaleRecord;

class IXRegionalSettings {
 public:
  // Slot 0: the host's charset number.
  virtual int GetCharset() = 0;
  // Slot 1: the host's locale record.
  virtual const LocaleRecord* GetLocaleRecord() = 0;

 protected:
  IXRegionalSettings() = default;
  IXRegionalSettings(const IXRegionalSettings&) = default;
  IXRegionalSettings& operator=(const IXRegionalSettings&) = default;
  ~IXRegionalSettings() = default;
};
