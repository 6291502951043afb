#include "render/window_procedure.h"

#include "chart/chart.h"
#include "chart/window_calls.h"
#include "chart/window_subclass.h"
#include "core/host_settings.h"
#include "framework/ref_holder.h"
#include "render/control_drawing.h"

namespace {

constexpr UINT kMessageDestroy = 2;  // WM_DESTROY
constexpr UINT kMessageSize = 5;     // WM_SIZE
constexpr UINT kMessagePaint = 15;   // WM_PAINT

}  // namespace

LRESULT WndProcChamp(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (chart::IsQuietHostMode()) return 0;
  chart::WindowSubclassEntry* entry = chart::FindSubclassEntry(window);
  // A window no chart subclasses any more (its chart is gone) keeps
  // working through the default handling.
  if (entry == nullptr) return chart::DefaultWindowProcedure(window, message, wparam, lparam);
  // The previous procedure runs host code that may delete the chart or
  // destroy the window: what is needed afterwards is copied now, and the
  // entry is looked up again once it has answered.
  const intptr_t previous = entry->previousProcedure;
  CXChart* chart = entry->chart;
  const RefHolder<IXControl> control = ShareRef(chart->Applied().GetDestinationControl());
  if (message == kMessagePaint) chart::RedrawIfChanged(*chart);
  const LRESULT answer = chart::CallWindowProcedure(previous, window, message, wparam, lparam);
  if (message == kMessageDestroy || message == kMessageSize) {
    entry = chart::FindSubclassEntry(window);
    if (entry != nullptr && message == kMessageDestroy) {
      chart = entry->chart;
      chart->UnhookWindow();
      CXChart::ClearDestination(chart->Requested());
      CXChart::ClearDestination(chart->Applied());
    } else if (entry != nullptr) {
      chart::MarkChanged(*entry->chart);
    }
  }
  return answer;
}
