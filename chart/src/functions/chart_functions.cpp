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
#include "render/chart_render.h"

namespace {

constexpr int32_t kPersistByDefault = 1;
// The control kinds a chart draws into: picture controls.
constexpr int32_t kControlKindPicture = 8;
constexpr int32_t kControlKindGenerated = 33;
// grOverlayChart: the chart types that take an overlay, and the overlay's.
constexpr int32_t kTypeColumn = 1;
constexpr int32_t kTypeCurve = 2;
constexpr int32_t kFirstStockType = 4;
constexpr int32_t kLastStockType = 9;

}  // namespace

namespace chart_handlers {

// A chart of the name is replaced; a chart being drawn cannot be.
void Create(CXChartProxy& proxy, const WCHAR* name, int32_t type, int32_t persist) {
  name = NameOf(name);
  if (CXChart* old_chart = proxy.FindChart(name)) {
    if (old_chart->IsBusy()) {
      proxy.RaiseError(chart::kErrorInternal);
      return;
    }
    proxy.DeleteChart(name);
  }
  CXChart* chart = CreateChartObject(type);
  if (chart == nullptr) {
    proxy.RaiseError(chart::kErrorInternal);
    return;
  }
  chart->SetName(name);
  chart->SetEnvironment(&proxy.Environment());
  chart::SetChartPersistence(*chart, persist);
  if (!proxy.AddChart(name, chart)) {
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
  chart->ReleaseWindow();
  proxy.DeleteChart(NameOf(name));
}

void DestinationControl(CXChartProxy& proxy, const WCHAR* name, IXElement* argument) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return;
  if (chart->GetHandle() != nullptr) {
    proxy.RaiseError(chart::kErrorHeldDestination);
    return;
  }
  RefHolder<IXElement> element = AdoptRef(argument != nullptr ? argument->GetElement() : nullptr);
  if (!element) {
    proxy.RaiseError(chart::kErrorDestination);
    return;
  }
  RefHolder<IXControl> control = AdoptRef(element->GetControl());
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

// Drawing into a bitmap and saving it comes with the drawing: until then
// the bitmap cannot be made.
bool SaveBMP(CXChartProxy& proxy, const WCHAR* name, const WCHAR* path) {
  return OnChart(proxy, name, false, [&](CXChart& chart) {
    chart.SetPendingError(chart.IsBusy() ? chart::kErrorInternal : chart::kErrorDestination);
    return false;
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
  chart->BindVM(proxy.CurrentVM());
  chart::ReadPersistedParameters(*chart);
  ChangeChartType(chart, &proxy.Charts());
  chart::RenderChart(*chart, 1);
  RaisePending(proxy, *chart);
}

bool OverlayChart(CXChartProxy& proxy, const WCHAR* name, const WCHAR* other) {
  CXChart* chart = LookupChart(proxy, name);
  if (chart == nullptr) return false;
  const int32_t type = chart->Requested().m_style.type;
  if (type != kTypeColumn && (type < kFirstStockType || type > kLastStockType)) {
    proxy.RaiseError(chart::kErrorOverlayType);
    return false;
  }
  other = NameOf(other);
  if (other[0] == 0) {
    chart->SetOverlayName(u"");
    return true;
  }
  CXChart* overlay = proxy.FindChart(other);
  if (overlay == nullptr) {
    proxy.RaiseError(chart::kErrorNoChart);
    return false;
  }
  if (overlay->Requested().m_style.type != kTypeCurve) {
    proxy.RaiseError(chart::kErrorOverlayType);
    return false;
  }
  chart->SetOverlayName(other);
  return true;
}

// The result starts as the integer 0, which it stays when the query fails.
void InfoXY(CXChartProxy& proxy, const WCHAR* name, int32_t kind, const int32_t* point,
            CXValue& result) {
  result.SetInt32(0);
  OnChart(proxy, name, [&](CXChart& chart) {
    uint32_t error = chart::kErrorNone;
    CXChartInfo& info = chart.HitInfo();
    const bool answered = point != nullptr ? info.Query(point[0], point[1], kind, result, error)
                                           : info.QueryLast(kind, result, error);
    if (!answered && error != chart::kErrorNone) chart.SetPendingError(error);
  });
}

// A chart never drawn has no X scale: -1.0, as a pie answers.
double InfoX(CXChartProxy& proxy, const WCHAR* name, int32_t pixel) {
  return OnChart(proxy, name, -1.0, [&](CXChart& chart) {
    const double value = chart.PixelToValue(pixel);
    return std::isfinite(value) ? value : -1.0;
  });
}

// Without the host's document object both fail with 60015.
CXString SaveParameter(CXChartProxy& proxy, const WCHAR* name) {
  return OnChart(proxy, name, CXString(), [&](CXChart& chart) {
    CXString text;
    uint32_t error = chart::kErrorNone;
    if (!chart::SaveChartParameters(chart, proxy.Environment().GetHost(), text, error) &&
        error != chart::kErrorNone)
      chart.SetPendingError(error);
    return text;
  });
}

bool LoadParameter(CXChartProxy& proxy, const WCHAR* name, const WCHAR* text) {
  return OnChart(proxy, name, false, [&](CXChart& chart) {
    uint32_t error = chart::kErrorNone;
    const bool loaded = chart::LoadChartParameters(chart, proxy.Environment().GetHost(), text, error);
    if (!loaded && error != chart::kErrorNone) chart.SetPendingError(error);
    return loaded;
  });
}

}  // namespace chart_handlers

using namespace chart_handlers;

int32_t StubCreate_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Create(ChartProxy(proxy), call.Text(0), call.Integer(1), kPersistByDefault);
  return call.Return();
}

int32_t StubCreate_sIb(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Create(ChartProxy(proxy), call.Text(0), call.Integer(1), call.Boolean(2) ? 1 : 0);
  return call.Return();
}

int32_t StubType_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) { chart.SetType(call.Integer(1)); });
  return call.Return();
}

int32_t StubType_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnInteger(OnChart(ChartProxy(proxy), call.Text(0), 0, [](CXChart& chart) {
    return chart.Applied().m_style.type;
  }));
}

int32_t StubExist_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(ChartProxy(proxy).FindChart(NameOf(call.Text(0))) != nullptr);
}

int32_t StubDeleteAll_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  DeleteAll(ChartProxy(proxy), call.Text(0));
  return call.Return();
}

int32_t StubClearPict_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [](CXChart& chart) { chart.ReleaseWindow(); });
  return call.Return();
}

int32_t StubDestinationControl_sc(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  DestinationControl(ChartProxy(proxy), call.Text(0), call.Object<IXElement>(1));
  return call.Return();
}

int32_t StubDestinationBMP_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  DestinationBMP(ChartProxy(proxy), call.Text(0), call.Text(1));
  return call.Return();
}

int32_t StubSaveBMP_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(SaveBMP(ChartProxy(proxy), call.Text(0), call.Text(1)));
}

int32_t StubDraw_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Draw(ChartProxy(proxy), call.Text(0));
  return call.Return();
}

int32_t StubOverlayChart_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(OverlayChart(ChartProxy(proxy), call.Text(0), call.Text(1)));
}

int32_t StubInfoXY_siii(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CXValue result;
  const int32_t point[2] = {call.Integer(2), call.Integer(3)};
  InfoXY(ChartProxy(proxy), call.Text(0), call.Integer(1), point, result);
  return call.ReturnValue(result);
}

int32_t StubInfoXY_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  CXValue result;
  InfoXY(ChartProxy(proxy), call.Text(0), call.Integer(1), nullptr, result);
  return call.ReturnValue(result);
}

int32_t StubInfoX_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnReal(InfoX(ChartProxy(proxy), call.Text(0), call.Integer(1)));
}

int32_t StubSaveParameter_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnString(SaveParameter(ChartProxy(proxy), call.Text(0)));
}

int32_t StubLoadParameter_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnBoolean(LoadParameter(ChartProxy(proxy), call.Text(0), call.Text(1)));
}
