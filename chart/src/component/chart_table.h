// CXChartTable: the proxy's charts by name. Two names are one key when they
// are equal ignoring letter case and accents (CXWString::EqualsNoCase); the
// bucket comes from the first three characters folded the same way, so that
// equal names always meet in one bucket.
#pragma once

#include <cstdint>

#include "chart/chart_table.h"
#include "component/fixed_table.h"
#include "framework/wide_string.h"

class CXChart;

struct ChartKeyTraits {
  using Key = CXWString;
  using Lookup = const WCHAR*;
  using Value = CXChart;
  static uint32_t Hash(const WCHAR* name);
  static bool Equal(const CXWString& key, const WCHAR* name) { return key.EqualsNoCase(name) != 0; }
  static CXWString MakeKey(const WCHAR* name) { return CXWString(name); }
};

class CXChartTable final : public CXFixedTable<ChartKeyTraits>, public chart::ChartTable {
 public:
  // The sum of the first three characters of the name after folding (case
  // and accents, the built-in tables); 0 for an empty name.
  static uint32_t HashName(const WCHAR* name) { return ChartKeyTraits::Hash(name); }

  bool ReplaceChart(CXChart* old_chart, CXChart* new_chart) override {
    return ReplaceValue(old_chart, new_chart);
  }
};
