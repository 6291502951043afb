// Parameters persisted by the host for a chart: the chart holds the host's
// "Persistance" service, and before each drawing reads, under the key
// "<destination control's full name>\KRGRF\<chart name>", a checksum and a
// parameter document. The document is applied only when the checksum text
// equals the chart's (type and title), never in the quiet host mode. The
// component never writes persisted values.
#pragma once

#include <cstdint>

#include "framework/wide_string.h"
#include "platform/types.h"

class CXChart;
class CXError;
class IXHost;
class IXPersistence;
class IXVM;

namespace chart {

// The sum of the text's UTF-16 units, wrapping modulo 2^32 (0 for null).
int32_t SumUtf16(const WCHAR* text);

// Requested type × 100 + SumUtf16(requested title), wrapping modulo 2^32.
int32_t PersistenceChecksum(const CXChart& chart);

// The chart's key; empty when it has no destination control.
CXWString BuildPersistenceKey(CXChart& chart);

// The host's persistence service for the running program, with one
// reference for the caller; null without a program, host or context.
IXPersistence* CreatePersistence(IXVM* vm, IXHost* host, CXError* error);

// Drops the held service and stores flag as the requested persistence flag;
// with a non-zero flag on a started component, holds a new service, or
// stores flag 0 when the host gives none.
void SetChartPersistence(CXChart& chart, int32_t flag);

// Applies the persisted parameters of the chart when they are there and
// match (see above); nothing is reported.
void ReadPersistedParameters(CXChart& chart);

}  // namespace chart
