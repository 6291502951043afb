#include "functions/font_functions.h"

#include <climits>
#include <new>

#include "chart/chart.h"
#include "component/font_description.h"
#include "framework/allocation_failures.h"
#include "framework/host_locale.h"
#include "functions/chart_lookup.h"
#include "platform/core.h"

namespace {

using chart_handlers::LookupChart;

constexpr int32_t kPointsPerInch = 72;
constexpr COLORREF kDefaultTextColour = 0;

// The requested font record from the description, in the host's character
// set, with the description's colour (the default read as 0). No
// description: 60007.
void SetChartFont(CXChartProxy& proxy, CXChart& chart, int32_t index,
                  const CXFontDescription* description) {
  if (description == nullptr) {
    proxy.RaiseError(chart::kErrorNoFont);
    return;
  }
  ChartFontRecord& record = chart.Requested().m_fonts[index];
  LogfontFromDescription(*description, record.font);
  record.font.lfCharSet = static_cast<BYTE>(GetHostCharset());
  record.colour = description->m_colour == kFontDefaultColour ? kDefaultTextColour
                                                                : description->m_colour;
}

}  // namespace

namespace chart_handlers {

// Size in points from the script's size at the screen's resolution; a
// screen that answers no resolution counts as 96 dpi.
void CreateFont(CXChartProxy& proxy, int32_t number, int32_t size, int32_t style,
                const WCHAR* face, int32_t colour) {
  proxy.DeleteFont(number);
  auto* description = NotedIfNull(new (std::nothrow) CXFontDescription());
  if (description == nullptr) return;
  description->SetFace(NameOf(face));
  description->m_style = style;
  description->m_colour = static_cast<COLORREF>(colour);
  const int32_t magnitude = size == INT_MIN ? INT_MAX : (size < 0 ? -size : size);
  description->m_size = MulDiv(magnitude, kPointsPerInch, ScreenDpiY());
  if (!proxy.SetFont(number, description)) {
    description->DeletingDestructor(1);
    proxy.RaiseError(chart::kErrorInternal);
  }
}

void SetChartFontByDescription(CXChartProxy& proxy, const WCHAR* name,
                               const CXFontDescription* description, int32_t index) {
  if (CXChart* chart = LookupChart(proxy, name)) SetChartFont(proxy, *chart, index, description);
}

void SetChartFontByNumber(CXChartProxy& proxy, const WCHAR* name, int32_t number, int32_t index) {
  if (CXChart* chart = LookupChart(proxy, name))
    SetChartFont(proxy, *chart, index, proxy.FindFont(number));
}

}  // namespace chart_handlers
