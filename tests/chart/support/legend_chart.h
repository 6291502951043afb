// A chart class of its own for tests of the title and the legend: its
// legend entries are the texts it is given, each with its own colour.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "framework/wide_string.h"

namespace chart_test {

class LegendChart final : public CXChart {
 public:
  explicit LegendChart(std::vector<const WCHAR*> labels)
      : CXChart(chart::ChartClass::kColumn, 1), m_labels(std::move(labels)) {}
  ~LegendChart() = default;

  // Entry n (1-based) is drawn in this colour.
  static COLORREF EntryColour(int32_t n) { return RGB(static_cast<BYTE>(20 * n), 100, static_cast<BYTE>(200 - 20 * n)); }

  void DeletingDestructor(unsigned flags) override {
    this->~LegendChart();
    if (flags & 1) ::operator delete(this);
  }
  double PixelToValue(int32_t) override { return -1.0; }
  COLORREF GetSeriesColor(int32_t n) override { return EntryColour(n); }
  void Draw() override {}
  void HitTest(int32_t, int32_t) override {}
  int32_t GetSeriesCount() override { return static_cast<int32_t>(m_labels.size()); }
  int32_t GetSeriesOffset(int32_t) override { return 0; }
  const WCHAR* GetSeriesLabel(int32_t n) override {
    return n >= 1 && n <= GetSeriesCount() ? m_labels[n - 1] : u"";
  }
  int32_t NextLegendSeries(int32_t n) override { return n < GetSeriesCount() ? n + 1 : -1; }
  CXChart* GetOverlay() override { return nullptr; }
  void SetOverlay(CXChart*) override {}

 private:
  std::vector<const WCHAR*> m_labels;
};

}  // namespace chart_test
