// What a type change needs of the table that owns charts by name (the
// proxy's chart table): putting the new object in place of the old one.
#pragma once

class CXChart;

namespace chart {

class ChartTable {
 public:
  // Stores new_chart as the value of the entry that holds old_chart, in
  // place (nothing to allocate). False when no entry holds old_chart; the
  // table then owns neither.
  virtual bool ReplaceChart(CXChart* old_chart, CXChart* new_chart) = 0;

 protected:
  ~ChartTable() = default;
};

}  // namespace chart
