// Marks a chart busy for the life of the mark. Every call of a chart's
// drawing (and the render around it) runs under one, so that script code
// called back during it cannot delete the chart, change its type, replace
// its sources or draw it again.
#pragma once

#include "chart/chart.h"

namespace chart {

class ChartBusyMark {
 public:
  explicit ChartBusyMark(CXChart* chart) : m_chart(chart) {
    if (m_chart != nullptr) m_chart->BeginBusy();
  }
  ~ChartBusyMark() {
    if (m_chart != nullptr) m_chart->EndBusy();
  }
  ChartBusyMark(const ChartBusyMark&) = delete;
  ChartBusyMark& operator=(const ChartBusyMark&) = delete;

 private:
  CXChart* m_chart;
};

}  // namespace chart
