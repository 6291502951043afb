// Where a chart draws: a control's window, a bitmap file or nowhere.
#include "chart/chart.h"
#include "chart/window_calls.h"
#include "chart/window_subclass.h"
#include "framework/host_interfaces.h"

void CXChart::SetDestinationControl(IXControl* control) {
  m_requested.m_window = control != nullptr ? control->GetWindow() : nullptr;
  m_requested.m_destinationKind = kDestinationControl;
  m_requested.SetDestinationControl(control);
}

void CXChart::SetDestinationBitmap(const WCHAR* path) {
  m_requested.m_destinationKind = kDestinationBitmap;
  m_requested.m_bitmapPath.Assign(path);
}

void CXChart::ClearDestination(CXChartParams& block) {
  block.m_destinationKind = kDestinationNone;
  block.SetDestinationControl(nullptr);
  block.m_window = nullptr;
}

bool CXChart::IsDestinationValid() const {
  switch (m_applied.m_destinationKind) {
    case kDestinationBitmap:
      return true;
    case kDestinationControl:
      return m_applied.m_window == nullptr || chart::IsLiveWindow(m_applied.m_window);
    default:
      return false;
  }
}

void CXChart::ReleaseWindow() {
  if (m_applied.m_destinationKind == kDestinationControl) UnhookWindow();
}

void CXChart::UnhookWindow() {
  void* window = m_applied.m_window;
  chart::WindowSubclassEntry* entry = chart::FindSubclassEntry(window);
  if (window != nullptr && !chart::IsLiveWindow(window)) {
    // The window is gone: its entry must not keep the dead handle and
    // procedure, which a new window with the same handle would meet.
    if (entry != nullptr) {
      entry->window = nullptr;
      entry->previousProcedure = 0;
    }
    return;
  }
  if (IXControl* control = m_applied.GetDestinationControl()) control->ReleaseWindow();
  if (entry != nullptr) {
    chart::SetWindowProcedure(window, entry->previousProcedure);
    entry->window = nullptr;
    entry->previousProcedure = 0;
  }
}

namespace {

// The default chart rectangle of a bitmap: 639 x 479 pixels.
constexpr ChartRect kDefaultChartRect{0, 0, 639, 479};
// A control's side beyond this many pixels counts as this many: hosts may
// answer anything, and the layout adds depths and margins to it.
constexpr int32_t kMaxControlSide = 32767;

LONG BoundedSide(int32_t side) {
  return side < 0 ? 0 : (side > kMaxControlSide ? kMaxControlSide : side);
}

bool IsEmptyRect(const ChartRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

ChartRect CXChart::GetChartRect() const {
  IXControl* control = m_applied.GetDestinationControl();
  if (m_applied.m_destinationKind == kDestinationControl && control != nullptr &&
      chart::IsLiveWindow(m_applied.m_window)) {
    return ChartRect{0, 0, BoundedSide(control->GetWidth()), BoundedSide(control->GetHeight())};
  }
  return IsEmptyRect(m_applied.m_outputRect) ? kDefaultChartRect : m_applied.m_outputRect;
}

intptr_t CXChart::GetControlContext() const {
  IXControl* control = m_applied.GetDestinationControl();
  if (m_applied.m_destinationKind != kDestinationControl || control == nullptr) return 0;
  return SecondInterfaceOf(control)->GetControlContext();
}
