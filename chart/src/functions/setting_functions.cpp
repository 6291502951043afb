/*
 * Applies a script's setting calls to the chart named in them, going through OnChart in every
 * case. Simple values are written straight into the requested settings, while titles' positions,
 * colours, bounds and the like go through the chart's own methods. Numbers that would index an
 * array are checked first and refused on the proxy with the number as insert; a step that is not
 * finite is left as a pending error on the chart. Style words share one writer, which takes the
 * word to change as a pointer to member.
 */
#include "functions/setting_functions.h"

#include <climits>
#include <cmath>

#include "chart/chart.h"
#include "functions/chart_lookup.h"

namespace {

// grGraduate's step that asks for an automatic graduation.
constexpr double kAutomaticStep = -2000000000.0;
// Upper end of the range to which ScatterPointSize holds its argument.
constexpr int32_t kMaxScatterPointSize = 20;

// The magnitude of INT_MIN does not fit in an int32_t and negating it would overflow, so it
// becomes INT_MAX. Other values are exact: -5 gives 5.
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
    // The range test above must come first, since kind indexes the array directly.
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
    // Compared before the sign is dropped; otherwise the marker would turn into a real step of
    // 2000000000. The value is exact in a double, so equality is reliable. Any other negative step
    // counts by magnitude: -5 is stored as 5.
    const bool automatic = step == kAutomaticStep;
    const double stored = automatic ? 0.0 : std::fabs(step);
    // Axis 1 is X and any other number means Y. GridLines differs, as it takes 0 for X.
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
int32_t Color(CXChartProxy& proxy, const WCHAR* name, int32_t index, int32_t colour) {
  // The fallback and both returns of the lambda are COLORREF, so they agree on one type; the outer
  // cast turns the unsigned all-ones value back into -1.
  return static_cast<int32_t>(OnChart(proxy, name, static_cast<COLORREF>(-1), [&](CXChart& chart) {
    if (index < 0 || index >= kChartColourCount) {
      proxy.RaiseError(chart::kErrorConstant, index);
      return static_cast<COLORREF>(-1);
    }
    // kColourQuery is not treated apart here and reaches SetColor like any other colour.
    return chart.SetColor(index, static_cast<COLORREF>(colour));
  }));
}

// Stores the value as given, so a caller that needs a range has to enforce it beforehand, as
// Raised and ScatterPointSize do.
void SetStyleWord(CXChartProxy& proxy, const WCHAR* name, int32_t value,
                  int32_t ChartStyleBlock::*word) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.Requested().m_style.*word = value; });
}

void SetStyleFlag(CXChartProxy& proxy, const WCHAR* name, bool on, int32_t ChartStyleBlock::*word) {
  SetStyleWord(proxy, name, on ? 1 : 0, word);
}

void Raised(CXChartProxy& proxy, const WCHAR* name, int32_t depth) {
  SetStyleWord(proxy, name, SaturatedAbs(depth), &ChartStyleBlock::depth);
}

void ScatterPointSize(CXChartProxy& proxy, const WCHAR* name, int32_t size) {
  // Sizes outside the range are moved to its nearest end and raise no error: -3 becomes 0 and 25
  // becomes 20.
  size = size < 0 ? 0 : (size > kMaxScatterPointSize ? kMaxScatterPointSize : size);
  SetStyleWord(proxy, name, size, &ChartStyleBlock::scatterPointSize);
}

void TitlePosition(CXChartProxy& proxy, const WCHAR* name, int32_t position) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetTitlePosition(position); });
}

void Title(CXChartProxy& proxy, const WCHAR* name, const WCHAR* title) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetTitle(NameOf(title)); });
}

// One lookup serves both changes, so they reach the same chart.
void TitleAt(CXChartProxy& proxy, const WCHAR* name, const WCHAR* title, int32_t position) {
  OnChart(proxy, name, [&](CXChart& chart) {
    chart.SetTitle(NameOf(title));
    chart.SetTitlePosition(position);
  });
}

void Legend(CXChartProxy& proxy, const WCHAR* name, int32_t position) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetLegendPosition(position); });
}

void GridLines(CXChartProxy& proxy, const WCHAR* name, bool shown, int32_t axis_number) {
  OnChart(proxy, name, [&](CXChart& chart) {
    // Axis 0 draws its lines at the X ticks, any other at the Y ticks.
    ChartAxisBlock& axis = chart.Requested().m_axis;
    (axis_number == 0 ? axis.xGridLines : axis.yGridLines) = shown ? 1 : 0;
  });
}

void AxisTitle(CXChartProxy& proxy, const WCHAR* name, const WCHAR* title, int32_t axis_number) {
  OnChart(proxy, name, [&](CXChart& chart) {
    // Any axis number other than 1 selects the second axis title, so no number is refused.
    const int32_t text = axis_number == kAxisX ? kTextAxisTitle1 : kTextAxisTitle2;
    chart.Requested().m_texts[text].Assign(NameOf(title));
  });
}

void Orientation(CXChartProxy& proxy, const WCHAR* name, int32_t a, int32_t b, int32_t c) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetOrientation(a, b, c); });
}

void XOrigin(CXChartProxy& proxy, const WCHAR* name, double origin) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetXOrigin(origin); });
}

// Neither the order of the two bounds nor the axis number is checked here; the chart receives them
// as they are.
void Bounds(CXChartProxy& proxy, const WCHAR* name, double minimum, double maximum,
            int32_t axis) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetBounds(minimum, maximum, axis); });
}

void Mask(CXChartProxy& proxy, const WCHAR* name, int32_t kind, const WCHAR* mask) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.Requested().SetMask(kind, NameOf(mask)); });
}

void PiePullOut(CXChartProxy& proxy, const WCHAR* name, int32_t sector, int32_t percent) {
  OnChart(proxy, name, [&](CXChart& chart) { chart.SetPullOut(sector, percent); });
}

}  // namespace chart_handlers
