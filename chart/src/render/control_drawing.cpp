#include "render/control_drawing.h"

#include "chart/chart.h"
#include "chart/window_calls.h"
#include "chart/window_subclass.h"
#include "component/chart_environment.h"
#include "framework/ref_holder.h"
#include "render/draw_into.h"
#include "render/window_procedure.h"

namespace chart {

bool SubclassWindow(CXChart& chart) {
  void* window = chart.Applied().m_window;
  if (window == nullptr) return true;
  if (!IsLiveWindow(window)) return false;
  // The whole pointer-width value is compared: a partial compare could take
  // another procedure for this one.
  const intptr_t own = reinterpret_cast<intptr_t>(&WndProcChamp);
  const intptr_t previous = GetWindowProcedure(window);
  if (previous == own) return true;
  // Without an entry the previous procedure would be lost.
  WindowSubclassEntry* entry = chart.GetSubclassEntry();
  if (entry == nullptr) return false;
  SetWindowProcedure(window, own);
  entry->window = window;
  entry->previousProcedure = previous;
  return true;
}

bool DrawToControl(CXChart& chart, int32_t refresh) {
  chart.SetHandleChangedFlag(0);
  // The control stays alive while script code runs during the drawing.
  const RefHolder<IXControl> control = ShareRef(chart.Applied().GetDestinationControl());
  if (!control) return false;
  void* window = chart.Applied().m_window;
  if (!IsLiveWindow(window) || window != control->GetWindow()) return false;
  control->ReleaseWindow();
  DrawInto(chart, control->GetDrawingDC());
  if (refresh != 0) control->Refresh(0, 1);
  return true;
}

void MarkChanged(CXChart& chart) {
  const CXChartEnvironment* environment = chart.GetEnvironment();
  if (environment != nullptr && !environment->IsNotStarted()) chart.SetChangedFlag(1);
}

void RedrawIfChanged(CXChart& chart) {
  if (chart.GetChangedFlag() == 0 || chart.IsBusy()) return;
  DrawToControl(chart, 0);
  chart.SetChangedFlag(0);
}

}  // namespace chart
