// An axis chart for tests of the drawing pipeline: its graduation and
// drawing slots only record that they ran (in m_calls, in order), so a
// test sets the axis state itself and sees the order the pipeline keeps.
// Its tick slots give no ticks (first above last) unless a test sets
// m_xTicks or m_yTicks, so the tick labels draw nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chart/axis_chart.h"
#include "framework/destroy_instance.h"

namespace chart_test {

class ProbeAxisChart final : public CXAxisChart {
 public:
  ProbeAxisChart() : CXAxisChart(chart::ChartClass::kColumn, 1) {
    Applied().m_style.type = 1;
    Requested().m_style.type = 1;
  }
  ~ProbeAxisChart() = default;
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }

  void ComputeXRange() override { Record("x-range"); }
  void ComputeYRange() override { Record("y-range"); }
  void ApplyUserBounds() override { Record("bounds"); }
  void ComputeSteps() override { Record("steps"); }
  void ComputeXOrigin() override { Record("x-origin"); }
  void ComputeYOrigin() override { Record("y-origin"); }
  void ComputeXTicks() override {
    Record("x-ticks");
    Axis().xFirstTick = m_xTicks[0];
    Axis().xLastTick = m_xTicks[1];
  }
  void ComputeYTicks() override {
    Record("y-ticks");
    Axis().yFirstTick = m_yTicks[0];
    Axis().yLastTick = m_yTicks[1];
  }
  void ComputeVisibleCategories() override { Record("categories"); }
  void ComputeScales() override {
    Record("scales");
    if (m_onScales) m_onScales(*this);
  }
  void DrawXGridLines() override { Record("x-grid"); }
  void DrawYGridLines() override { Record("y-grid"); }
  void DrawXTicks() override { Record("x-tick-marks"); }
  void DrawYTicks() override { Record("y-tick-marks"); }
  void ComputeBarWidth() override { Record("bar-width"); }
  void DrawSeries() override {
    Record("series");
    m_seriesDC = GetDC();
  }
  void DrawValueLabels() override {
    Record("value-labels");
    if (m_onValueLabels) m_onValueLabels(*this);
  }
  int32_t IsBarLike() override { return m_barLike; }

  void Record(const char* what) { m_calls.push_back(what); }
  // The calls recorded, without those of the kinds given.
  std::vector<std::string> CallsExcept(const std::vector<std::string>& left_out) const {
    std::vector<std::string> calls;
    for (const std::string& call : m_calls) {
      bool keep = true;
      for (const std::string& out : left_out) keep = keep && call != out;
      if (keep) calls.push_back(call);
    }
    return calls;
  }

  std::vector<std::string> m_calls;
  int32_t m_barLike = 0;
  // First and last tick the tick slots set.
  int32_t m_xTicks[2] = {0, -1};
  int32_t m_yTicks[2] = {0, -1};
  void* m_seriesDC = nullptr;
  std::function<void(ProbeAxisChart&)> m_onScales;
  std::function<void(ProbeAxisChart&)> m_onValueLabels;
};

}  // namespace chart_test
