// The chart component's error identifiers: one enumeration used by the error
// table and by every operation that leaves an error pending in a chart.
#pragma once

#include <cstdint>

namespace chart {

enum ChartError : uint32_t {
  kErrorNone = 60000,                 // no error pending
  kErrorDestination = 60001,          // destination missing or invalid
  kErrorDataForType = 60002,
  kErrorParameter = 60003,            // value out of range
  kErrorDataCapacity = 60004,         // a series cannot store the value
  kError60005 = 60005,
  kErrorNoChart = 60006,              // no chart of that name
  kErrorNoFont = 60007,               // no font of that number
  kError60008 = 60008,
  kError60009 = 60009,
  kError60010 = 60010,
  kErrorThickness = 60011,            // negative line thickness
  kErrorPictureKind = 60012,
  kErrorInternal = 60015,             // out of memory, chart busy, no host
  kErrorCallback = 60016,
  kErrorFile = 60017,
  kErrorItem = 60018,
  kErrorField = 60019,
  kErrorArrayMember = 60020,
  kErrorArrayColumn = 60021,
  kErrorArrayKind = 60022,
  kErrorIndexRange = 60023,
  kErrorNoProperty = 60024,           // no such series property
  kErrorOverlayType = 60025,
  kErrorNoHitInfo = 60026,
  kErrorHitInfo3D = 60027,
  kErrorHeldDestination = 60028,      // a handle holds the chart's destination
  kErrorHitInfoType = 60029,
  kErrorConstant = 60030,             // constant out of range, with the value as insert
};

}  // namespace chart
