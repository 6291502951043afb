// The date-time record the masks read into and write from: the platform's
// SYSTEMTIME fields (year, month, day of the week 0 Sunday .. 6 Saturday,
// day, hour, minute, second, milliseconds), each 0xFFFF while not set.
#pragma once

#include "platform/core.h"

namespace chart {

using DateTimeRecord = SYSTEMTIME;

constexpr WORD kFieldNotSet = 0xFFFF;

inline bool IsSet(WORD field) { return field != kFieldNotSet; }

// Every field not set.
inline DateTimeRecord EmptyDateTimeRecord() {
  return {kFieldNotSet, kFieldNotSet, kFieldNotSet, kFieldNotSet,
          kFieldNotSet, kFieldNotSet, kFieldNotSet, kFieldNotSet};
}

}  // namespace chart
