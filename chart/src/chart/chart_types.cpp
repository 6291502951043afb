/*
 * Turns a chart type number into an object of the matching class and swaps a chart's object when
 * its type changes. ChartTypeFold reduces the extended numbers, ChartClassOf picks the class and
 * CreateChartObject builds it. ChangeChartType then carries the old chart's contents across and
 * deletes it, so callers must go on with the pointer it hands back.
 */
#include "chart/chart_types.h"

#include <new>

#include "chart/chart_table.h"
#include "chart/column_charts.h"
#include "chart/pie_chart.h"
#include "chart/point_charts.h"
#include "chart/stock_charts.h"
#include "framework/allocation_failures.h"

// No result is itself a number that folds further, so CreateChartObject can pass a folded type to
// ChartClassOf, which folds once more.
int32_t ChartTypeFold(int32_t type) {
  switch (type) {
    case 11: case 13: case 14: case 15:
      return 1;
    case 12: case 16:
      return 9;
    case 17:
      return 0;
    case 18: case 19: case 20:
      return 2;
    case 21:
      return 8;
    case 22:
      return 5;
    default:
      return type;
  }
}

namespace chart {

ChartClass ChartClassOf(int32_t type) {
  // The cast turns -1 into 4294967295, so one comparison catches negative types and those above
  // 22.
  if (static_cast<uint32_t>(type) > static_cast<uint32_t>(kMaxChartType)) return ChartClass::kCurve;
  switch (ChartTypeFold(type)) {
    case 0: case 3: case 10:
      return ChartClass::kPie;
    case 1: case 4:
      return ChartClass::kColumn;
    case 5:
      return ChartClass::kScatter;
    case 6:
      return ChartClass::kCandleStick;
    case 7:
      return ChartClass::kBarCharts;
    case 8:
      return ChartClass::kMinMax;
    case 9:
      return ChartClass::kStackedColumn;
    default:
      return ChartClass::kCurve;
  }
}

}  // namespace chart

namespace {

CXChart* NewChartOfClass(chart::ChartClass chart_class) {
  switch (chart_class) {
    case chart::ChartClass::kPie: return NotedIfNull(new (std::nothrow) CXPieChart());
    case chart::ChartClass::kColumn: return NotedIfNull(new (std::nothrow) CXColumnChart());
    case chart::ChartClass::kCurve: return NotedIfNull(new (std::nothrow) CXCurveChart());
    case chart::ChartClass::kScatter: return NotedIfNull(new (std::nothrow) CXScatterChart());
    case chart::ChartClass::kCandleStick: return NotedIfNull(new (std::nothrow) CXCandleStickChart());
    case chart::ChartClass::kBarCharts: return NotedIfNull(new (std::nothrow) CXBarChartsChart());
    case chart::ChartClass::kMinMax: return NotedIfNull(new (std::nothrow) CXMinMaxChart());
    case chart::ChartClass::kStackedColumn: return NotedIfNull(new (std::nothrow) CXStackedColumnChart());
  }
  return nullptr;
}

}  // namespace

CXChart* CreateChartObject(int32_t type) {
  const bool in_range = static_cast<uint32_t>(type) <= static_cast<uint32_t>(chart::kMaxChartType);
  const int32_t final_type = in_range ? ChartTypeFold(type) : type;
  CXChart* chart = NewChartOfClass(chart::ChartClassOf(final_type));
  if (chart == nullptr) return nullptr;
  chart->SetType(final_type);
  // SetType writes only the requested type and refuses one out of range, so the applied type is
  // stored directly. For type 12 both become 9.
  chart->Applied().m_style.type = final_type;
  return chart;
}

bool ChangeChartType(CXChart*& chart, chart::ChartTable* table) {
  if (chart == nullptr) return false;
  CXChart* old_chart = chart;
  if (old_chart->IsBusy()) {
    old_chart->SetPendingError(chart::kErrorInternal);
    return false;
  }
  const int32_t requested = old_chart->Requested().m_style.type;
  // Type numbers are compared, not classes: going from 1 to 4 makes a new object although both are
  // column charts.
  if (requested == old_chart->Applied().m_style.type) return true;
  CXChart* new_chart = CreateChartObject(requested);
  if (new_chart == nullptr) {
    old_chart->SetPendingError(chart::kErrorInternal);
    return false;
  }
  new_chart->CopyFrom(*old_chart);
  old_chart->MoveHandleTo(*new_chart);
  chart = new_chart;
  // The table's entry takes the new object in place, so nothing can fail
  // once the old object is gone.
  if (table != nullptr) table->ReplaceChart(old_chart, new_chart);
  // Deletion comes last because the copy, the handle move and the table entry still need the old
  // object. Another pointer to it must not be used after this.
  old_chart->DeletingDestructor(1);
  return true;
}
