// An axis chart for tests of the drawing pipeline: it draws no series of
// its own and records the order in which the pipeline calls its slots.
#pragma once

#include <string>
#include <vector>

#include "chart/axis_chart.h"
#include "framework/destroy_instance.h"

namespace chart_test {

class ProbeAxisChart final : public CXAxisChart {
 public:
  ProbeAxisChart() : CXAxisChart(chart::ChartClass::kColumn, 1) { Applied().m_style.type = 1; }
  ~ProbeAxisChart() = default;
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }

  void ComputeXRange() override { Record("x-range"); }
  void ComputeYRange() override { Record("y-range"); }
  void ComputeXTicks() override { Record("x-ticks"); }
  void ComputeYTicks() override { Record("y-ticks"); }
  void ComputeVisibleCategories() override { Record("categories"); }
  void DrawSeries() override { Record("series"); }
  int32_t IsBarLike() override { return m_barLike; }

  void Record(const char* what) { m_calls.push_back(what); }
  std::vector<std::string> m_calls;
  int32_t m_barLike = 0;
};

}  // namespace chart_test
