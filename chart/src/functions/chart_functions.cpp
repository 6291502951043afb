/*
 * Carries out the chart calls made through a CXChartProxy: a handler finds its chart by name,
 * checks what the call needs and passes the work to the chart or to the drawing, hit-test and
 * parameter code. Errors take two routes: RaiseError on the proxy at once, or SetPendingError on
 * the chart, to be raised from there. Replacing, deleting, drawing and saving a bitmap are refused
 * while the chart is busy. The overlay checks read the requested settings, whereas GetType and
 * SaveParameter read the applied ones.
 */
#include "functions/chart_functions.h"

#include <cmath>

#include "chart/chart.h"
#include "chart/chart_types.h"
#include "component/chart_environment.h"
#include "exchange/chart_persistence.h"
#include "exchange/parameter_document.h"
#include "framework/host_interfaces.h"
#include "framework/ref_holder.h"
#include "framework/string.h"
#include "framework/value.h"
#include "functions/chart_lookup.h"
#include "interfaces/draw_request.h"
#include "render/bitmap_saving.h"

namespace {

// The control kinds a chart draws into: picture controls.
constexpr int32_t kControlKindPicture = 8;
// DestinationControl accepts this kind on the same terms as a picture control.
constexpr int32_t kControlKindGenerated = 33;
// grOverlayChart: the chart types that take an overlay, and the overlay's.
constexpr int32_t kTypeColumn = 1;
constexpr int32_t kTypeCurve = 2;
// Both ends belong to the range: types 4 to 9 take an overlay, type 3 does not.
constexpr int32_t kFirstStockType = 4;
constexpr int32_t kLastStockType = 9;

}  // namespace

namespace chart_handlers {

// A chart of the name is replaced; a chart being drawn cannot be.
void Create(CXChartProxy& proxy, const WCHAR* name, int32_t type, bool persist) {
  // Lookup, deletion and insertion below must all use the form NameOf gives, or an existing chart
  // could be missed.
  name = NameOf(name);
  if (CXChart* old_chart = proxy.FindChart(name)) {
    if (old_chart->IsBusy()) {
      proxy.RaiseError(chart::kErrorInternal);
      return;
    }
    // The old chart goes before the new one is made, so a failure further down leaves no chart of
    // that name.
    proxy.DeleteChart(name);
  }
  CXChart* chart = CreateChartObject(type);
  if (chart == nullptr) {
    proxy.RaiseError(chart::kErrorInternal);
    return;
  }
  chart->SetName(name);
  chart->SetEnvironment(&proxy.Environment());
  chart::SetChartPersistence(*chart, persist ? 1 : 0);
  // A name left empty ran out of memory (the call reports it): no chart.
  if ((*name != 0 && chart->GetName().IsEmpty()) || !proxy.AddChart(name, chart)) {
    // Either the name was lost and AddChart never ran, or AddChart failed; the new chart is still
    // this function's to destroy.
    chart->DeletingDestructor(1);
    proxy.RaiseError(chart::kErrorInternal);
    return;
  }
  RaisePending(proxy, *chart);
}

void DeleteAll(CXChartProxy& proxy, const WCHAR* name) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  if (chart->IsBusy()) {
    proxy.RaiseError(chart::kErrorInternal);
    return;
  }
  // The window goes while the chart is still held. After DeleteChart the pointer is not used
  // again, so no RaisePending follows.
  chart->ReleaseWindow();
  proxy.DeleteChart(NameOf(name));
}

void DestinationControl(CXChartProxy& proxy, const WCHAR* name, IXElement* argument) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  // A chart that has a handle keeps its destination; DestinationBMP applies the same rule.
  if (chart->GetHandle() != nullptr) {
    proxy.RaiseError(chart::kErrorHeldDestination);
    return;
  }
  // A null argument gives an empty holder and so ends in the same error as an argument that
  // answers no element.
  RefHolder<IXElement> element = AdoptRef(argument != nullptr ? argument->GetElement() : nullptr);
  if (!element) {
    proxy.RaiseError(chart::kErrorDestination);
    return;
  }
  RefHolder<IXControl> control = AdoptRef(element->GetControl());
  // An element without a control leaves the destination as it was and raises no kErrorDestination;
  // a control of a kind other than 8 or 33 does raise it.
  if (control) {
    const int32_t kind = control->GetKind();
    if (kind == kControlKindPicture || kind == kControlKindGenerated)
      chart->SetDestinationControl(control.Get());
    else
      proxy.RaiseError(chart::kErrorDestination);
  }
  RaisePending(proxy, *chart);
}

void DestinationBMP(CXChartProxy& proxy, const WCHAR* name, const WCHAR* path) {
  OnChart(proxy, name, [&](CXChart& chart) {
    if (chart.GetHandle() != nullptr)
      proxy.RaiseError(chart::kErrorHeldDestination);
    else
      chart.SetDestinationBitmap(NameOf(path));
  });
}

// The chart is drawn as it stands (nothing is applied or refreshed); a
// chart being drawn cannot be drawn again.
bool SaveBMP(CXChartProxy& proxy, const WCHAR* name, const WCHAR* path) {
  return OnChart(proxy, name, false, [&](CXChart& chart) {
    if (chart.IsBusy()) {
      chart.SetPendingError(chart::kErrorInternal);
      return false;
    }
    return chart::SaveBitmap(chart, NameOf(path));
  });
}

// The type change may replace the chart's object: the error is raised from
// the object that was drawn.
void Draw(CXChartProxy& proxy, const WCHAR* name) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  if (chart->IsBusy()) {
    proxy.RaiseError(chart::kErrorInternal);
    return;
  }
  // Bound before drawing starts, because DrawRequested is handed only the chart and the chart
  // list, not the proxy.
  chart->BindVM(proxy.CurrentVM());
  chart::DrawRequested(chart, &proxy.Charts());
  RaisePending(proxy, *chart);
}

bool OverlayChart(CXChartProxy& proxy, const WCHAR* name, const WCHAR* other) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return false;
  const int32_t type = chart->Requested().m_style.type;
  // The requested type decides, even if it has not been applied yet. Types 1, 4 and 9 pass; 2, 3
  // and 10 raise kErrorOverlayType.
  if (type != kTypeColumn && (type < kFirstStockType || type > kLastStockType)) {
    proxy.RaiseError(chart::kErrorOverlayType);
    return false;
  }
  other = NameOf(other);
  // An empty name removes the overlay, but only on a chart whose own type has passed the test
  // above.
  if (other[0] == 0) {
    chart->SetOverlayName(u"");
    return true;
  }
  CXChart* overlay = proxy.FindChart(other);
  if (overlay == nullptr) {
    proxy.RaiseError(chart::kErrorNoChart);
    return false;
  }
  // The overlay must itself be requested as type 2. This is checked at the time of the call, and
  // only the name is then handed to the chart, not the object found.
  if (overlay->Requested().m_style.type != kTypeCurve) {
    proxy.RaiseError(chart::kErrorOverlayType);
    return false;
  }
  chart->SetOverlayName(other);
  return true;
}

namespace {

// The result starts as the integer 0, which it stays when the query fails.
// Without a point, the point of the last query.
CXValue InfoXY(CXChartProxy& proxy, const WCHAR* name, int32_t kind, const int32_t* point) {
  CXValue result;
  result.SetInt32(0);
  OnChart(proxy, name, [&](CXChart& chart) {
    uint32_t error = chart::kErrorNone;
    CXChartInfo& info = chart.HitInfo();
    const bool answered = point != nullptr ? info.Query(point[0], point[1], kind, result, error)
                                           : info.QueryLast(kind, result, error);
    // A query can fail without setting a code; the caller then gets the 0 and no error is set
    // here.
    if (!answered && error != chart::kErrorNone) chart.SetPendingError(error);
  });
  return result;
}

}  // namespace

CXValue InfoXYAt(CXChartProxy& proxy, const WCHAR* name, int32_t kind, int32_t x, int32_t y) {
  const int32_t point[2] = {x, y};
  return InfoXY(proxy, name, kind, point);
}

CXValue InfoXYLast(CXChartProxy& proxy, const WCHAR* name, int32_t kind) {
  return InfoXY(proxy, name, kind, nullptr);
}

// A chart never drawn has no X scale: -1.0, as a pie answers.
double InfoX(CXChartProxy& proxy, const WCHAR* name, int32_t pixel) {
  return OnChart(proxy, name, -1.0, [&](CXChart& chart) {
    const double value = chart.PixelToValue(pixel);
    // NaN and the infinities become -1.0 as well, so the answer is a finite number.
    return std::isfinite(value) ? value : -1.0;
  });
}

// Without the host's document object both fail with 60015.
CXString SaveParameter(CXChartProxy& proxy, const WCHAR* name) {
  return OnChart(proxy, name, CXString(), [&](CXChart& chart) {
    CXString text;
    uint32_t error = chart::kErrorNone;
    // When memory runs out the save fails with error still kErrorNone, since that failure is noted
    // separately. The text is then empty, because it is filled only in the last step.
    if (!chart::SaveChartParameters(chart, proxy.Environment().GetHost(), text, error) &&
        error != chart::kErrorNone)
      chart.SetPendingError(error);
    return text;
  });
}

bool LoadParameter(CXChartProxy& proxy, const WCHAR* name, const WCHAR* text) {
  return OnChart(proxy, name, false, [&](CXChart& chart) {
    uint32_t error = chart::kErrorNone;
    // False with kErrorNone means that the text did not parse or that memory ran out, and nothing
    // was applied. A root without children answers true and changes nothing.
    const bool loaded = chart::LoadChartParameters(chart, proxy.Environment().GetHost(), text, error);
    if (!loaded && error != chart::kErrorNone) chart.SetPendingError(error);
    return loaded;
  });
}

void SetType(CXChartProxy& proxy, const WCHAR* name, int32_t type) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetType(type); });
}

int32_t GetType(CXChartProxy& proxy, const WCHAR* name) {
  // Answers the applied type, which can differ from the requested one that OverlayChart tests.
  return OnChart(proxy, name, 0, [](CXChart& chart) { return chart.Applied().m_style.type; });
}

bool Exists(CXChartProxy& proxy, const WCHAR* name) {
  // A null from FindChart is simply the answer here, so a missing chart raises no error.
  return proxy.FindChart(NameOf(name)) != nullptr;
}

void ClearPicture(CXChartProxy& proxy, const WCHAR* name) {
  // Only the window goes; the chart stays under its name, unlike in DeleteAll.
  OnChart(proxy, name, [](CXChart& chart) { chart.ReleaseWindow(); });
}

}  // namespace chart_handlers
