// Rebuilding a series from the block that ISeriesHandle slot 11 writes:
// little-endian words, texts in UTF-16 with their terminator, lengths in
// bytes. The block carries no size of its own, so the reader bounds what it
// believes: a text length must be even and at most kMaxSerializedText.
#pragma once

#include <cstdint>

#include "series/series_interfaces.h"

class CXChart;

namespace chart {

constexpr uint32_t kMaxSerializedText = 64 * 1024;

// A new series (numeric, or text when text_series) with the block's label,
// colour, thickness, source and auto-refresh, holding one reference for the
// caller; its source takes the texts as they are and belongs to chart
// (may be null). Null for a null or implausible block, or out of memory.
ISeriesHandle* SeriesFromBlock(const void* block, CXChart* chart, bool text_series);

}  // namespace chart
