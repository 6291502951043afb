#include "drawing/chart_text.h"

#include "chart/chart.h"

namespace chart {

CXFontSelector::CXFontSelector(CXChart&, HDC dc, int32_t, bool) : m_dc(dc) {}
CXFontSelector::~CXFontSelector() = default;

SIZE MeasureText(CXChart&, const WCHAR*) { return SIZE{0, 0}; }

int32_t DrawChartText(CXChart&, const WCHAR*, const ChartRect&, bool, int32_t, bool, bool,
                      SIZE* size) {
  if (size != nullptr) *size = SIZE{0, 0};
  return 0;
}

void DrawChartTextAt(CXChart&, const WCHAR*, int32_t, int32_t, bool, int32_t, bool, bool) {}

}  // namespace chart
