#include "functions/setting_functions.h"

#include <climits>
#include <cmath>

#include "chart/chart.h"
#include "functions/chart_lookup.h"

namespace {

// grOrientation's defaults: X axis horizontal, rightward, upward.
constexpr int32_t kDefaultOrientationA = 1;
constexpr int32_t kDefaultOrientationB = 1;
constexpr int32_t kDefaultOrientationC = 3;
constexpr int32_t kAxisX = 1;
// grGraduate's step that asks for an automatic graduation.
constexpr double kAutomaticStep = -2000000000.0;
constexpr int32_t kMaxScatterPointSize = 20;
constexpr COLORREF kColourQuery = 0xFBADC0DE;

int32_t SaturatedAbs(int32_t v) { return v == INT_MIN ? INT_MAX : (v < 0 ? -v : v); }

}  // namespace

namespace chart_handlers {

// Kinds outside the four show flags are refused with the kind as insert.
void Label(CXChartProxy& proxy, const WCHAR* name, int32_t kind, bool shown) {
  OnChart(proxy, name, [&](CXChart& chart) {
    if (kind < 0 || kind >= kShowFlagCount) {
      proxy.RaiseError(chart::kErrorConstant, kind);
      return;
    }
    chart.Requested().m_showFlags[kind] = shown ? 1 : 0;
  });
}

// A step that is not finite would never end the graduation loops.
void Graduate(CXChartProxy& proxy, const WCHAR* name, double step, int32_t axis_number) {
  OnChart(proxy, name, [&](CXChart& chart) {
    if (!std::isfinite(step)) {
      chart.SetPendingError(chart::kErrorParameter);
      return;
    }
    ChartAxisBlock& axis = chart.Requested().m_axis;
    const bool automatic = step == kAutomaticStep;
    const double stored = automatic ? 0.0 : std::fabs(step);
    if (axis_number == kAxisX) {
      axis.xStepAutomatic = automatic ? 1 : 0;
      axis.xStep = stored;
    } else {
      axis.yStepAutomatic = automatic ? 1 : 0;
      axis.yStep = stored;
    }
  });
}

// Index outside 0-7: 60030 with the index as insert, and -1.
COLORREF Color(CXChartProxy& proxy, const WCHAR* name, int32_t index, COLORREF colour) {
  return OnChart(proxy, name, static_cast<COLORREF>(-1), [&](CXChart& chart) {
    if (index < 0 || index >= kChartColourCount) {
      proxy.RaiseError(chart::kErrorConstant, index);
      return static_cast<COLORREF>(-1);
    }
    return chart.SetColor(index, colour);
  });
}

// Writes one word of the requested style block.
void SetStyleWord(CXChartProxy& proxy, const WCHAR* name, int32_t ChartStyleBlock::*word,
                  int32_t value) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.Requested().m_style.*word = value; });
}

}  // namespace chart_handlers

using namespace chart_handlers;

int32_t StubTitle_si(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.SetTitlePosition(call.Integer(1)); });
  return call.Return();
}

int32_t StubTitle_ss(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) { chart.SetTitle(NameOf(call.Text(1))); });
  return call.Return();
}

int32_t StubTitle_ssI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.SetTitle(NameOf(call.Text(1)));
    chart.SetTitlePosition(call.Integer(2));
  });
  return call.Return();
}

int32_t StubLabel_sIB(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Label(ChartProxy(proxy), call.Text(0), call.Integer(1), call.Boolean(2));
  return call.Return();
}

int32_t StubLegend_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.SetLegendPosition(call.Integer(1)); });
  return call.Return();
}

int32_t StubGridLines_sBI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    // Axis 0 draws its lines at the X ticks, any other at the Y ticks.
    ChartAxisBlock& axis = chart.Requested().m_axis;
    (call.Integer(2) == 0 ? axis.xGridLines : axis.yGridLines) = call.Boolean(1) ? 1 : 0;
  });
  return call.Return();
}

int32_t StubAxisTitle_ssI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    const int32_t text = call.Integer(2) == kAxisX ? kTextAxisTitle1 : kTextAxisTitle2;
    chart.Requested().m_texts[text].Assign(NameOf(call.Text(1)));
  });
  return call.Return();
}

int32_t StubGraduate_sR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Graduate(ChartProxy(proxy), call.Text(0), call.Real(1), kAxisX);
  return call.Return();
}

int32_t StubGraduate_sRI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Graduate(ChartProxy(proxy), call.Text(0), call.Real(1), call.Integer(2));
  return call.Return();
}

int32_t StubColumnSpacing_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetStyleWord(ChartProxy(proxy), call.Text(0), &ChartStyleBlock::columnSpacing, call.Integer(1));
  return call.Return();
}

int32_t StubRaised_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetStyleWord(ChartProxy(proxy), call.Text(0), &ChartStyleBlock::depth,
               SaturatedAbs(call.Integer(1)));
  return call.Return();
}

int32_t StubScatterLinkPoint_sB(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetStyleWord(ChartProxy(proxy), call.Text(0), &ChartStyleBlock::scatterLinkPoints,
               call.Boolean(1) ? 1 : 0);
  return call.Return();
}

int32_t StubScatterPointSize_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  int32_t size = call.Integer(1);
  size = size < 0 ? 0 : (size > kMaxScatterPointSize ? kMaxScatterPointSize : size);
  SetStyleWord(ChartProxy(proxy), call.Text(0), &ChartStyleBlock::scatterPointSize, size);
  return call.Return();
}

int32_t StubSmoothing_sB(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetStyleWord(ChartProxy(proxy), call.Text(0), &ChartStyleBlock::smoothing, call.Boolean(1) ? 1 : 0);
  return call.Return();
}

int32_t StubGradient_sB(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  SetStyleWord(ChartProxy(proxy), call.Text(0), &ChartStyleBlock::gradient, call.Boolean(1) ? 1 : 0);
  return call.Return();
}

namespace {

void Orientation(CXProxy* proxy, const WCHAR* name, int32_t a, int32_t b, int32_t c) {
  OnChart(ChartProxy(proxy), name, [&](CXChart& chart) { chart.SetOrientation(a, b, c); });
}

void Bounds(CXProxy* proxy, const WCHAR* name, double minimum, double maximum, int32_t axis) {
  OnChart(ChartProxy(proxy), name, [&](CXChart& chart) { chart.SetBounds(minimum, maximum, axis); });
}

}  // namespace

int32_t StubOrientation_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Orientation(proxy, call.Text(0), kDefaultOrientationA, kDefaultOrientationB, kDefaultOrientationC);
  return call.Return();
}

int32_t StubOrientation_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Orientation(proxy, call.Text(0), call.Integer(1), kDefaultOrientationB, kDefaultOrientationC);
  return call.Return();
}

int32_t StubOrientation_sII(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Orientation(proxy, call.Text(0), call.Integer(1), call.Integer(2), kDefaultOrientationC);
  return call.Return();
}

int32_t StubOrientation_sIII(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Orientation(proxy, call.Text(0), call.Integer(1), call.Integer(2), call.Integer(3));
  return call.Return();
}

int32_t StubOrigin_sR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) { chart.SetXOrigin(call.Real(1)); });
  return call.Return();
}

int32_t StubOrigin_sRR(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Bounds(proxy, call.Text(0), call.Real(1), call.Real(2), kAxisX);
  return call.Return();
}

int32_t StubOrigin_sRRI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  Bounds(proxy, call.Text(0), call.Real(1), call.Real(2), call.Integer(3));
  return call.Return();
}

int32_t StubMask_sIs(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0), [&](CXChart& chart) {
    chart.Requested().SetMask(call.Integer(1), NameOf(call.Text(2)));
  });
  return call.Return();
}

int32_t StubColor_sI(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnInteger(static_cast<int32_t>(
      Color(ChartProxy(proxy), call.Text(0), call.Integer(1), kColourQuery)));
}

int32_t StubColor_sII(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  return call.ReturnInteger(static_cast<int32_t>(Color(
      ChartProxy(proxy), call.Text(0), call.Integer(1), static_cast<COLORREF>(call.Integer(2)))));
}

int32_t StubPiePullOut_sII(CXCallContext* context, CXProxy* proxy, void** arguments) {
  ScriptCall call(context, proxy, arguments);
  OnChart(ChartProxy(proxy), call.Text(0),
          [&](CXChart& chart) { chart.SetPullOut(call.Integer(1), call.Integer(2)); });
  return call.Return();
}
