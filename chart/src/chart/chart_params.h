// CXChartParams: every setting of a chart that a script, the chart handle or
// the parameter XML can change. A chart holds two: the requested block that
// setters write and the applied block that the last drawing copied from it
// and that drawing reads.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"
#include "framework/array.h"
#include "framework/host_interfaces.h"
#include "framework/ref_holder.h"
#include "framework/wide_string.h"

// Label kinds, indexes of the show flags.
enum : int32_t {
  kShowValue = 0,
  kShowPercent = 1,
  kShowLabel = 2,
  kShowValueIfNull = 3,
  kShowFlagCount = 4,
};

// The ten texts.
enum : int32_t {
  kTextTitle = 0,
  kTextAxisTitle1 = 1,
  kTextAxisTitle2 = 2,
  kTextValueMask = 7,
  kTextPercentMask = 8,
  kTextAxisMask = 9,
  kChartTextCount = 10,
};

// The four fonts.
enum : int32_t {
  kFontTitle = 0,
  kFontAxisTitle = 1,
  kFontLegend = 2,
  kFontLabels = 3,
  kChartFontCount = 4,
};

// Destination kinds.
enum : int32_t {
  kDestinationControl = 0,
  kDestinationBitmap = 1,
  kDestinationNone = 2,
};

// Mask kinds of grMask.
enum : int32_t {
  kMaskValue = 0,
  kMaskPercent = 1,
  kMaskAxis = 2,
};

namespace chart {
// Pull-out sectors lie in -kMaxPullOutSector .. kMaxPullOutSector.
constexpr int32_t kMaxPullOutSector = 1 << 16;
}  // namespace chart

class CXChartParams {
 public:
  // The defaults of a new chart.
  CXChartParams();
  // Releases the destination control.
  ~CXChartParams();
  CXChartParams(const CXChartParams&) = delete;
  CXChartParams& operator=(const CXChartParams&) = delete;

  // Copies every field of source except the 3D block's words at 8 and 12,
  // doubles at 16 and 24 and floats at 40 and 44, which keep this block's.
  void CopyFrom(const CXChartParams& source);
  // Holds control (one reference taken before the previous one is dropped).
  void SetDestinationControl(IXControl* control);
  IXControl* GetDestinationControl() const { return m_destinationControl.Get(); }
  // The sector's slot takes |percent| limited to 100, zeros filling the
  // table up to it. False (nothing stored) for a sector outside the cap or
  // when memory runs out.
  bool SetPullOut(int32_t sector, int32_t percent);
  // The stored percentage, 0 outside the table.
  int32_t GetPullOut(int32_t sector) const;
  // Kind 0, 1, 2 write the value, percent and axis masks; any other kind
  // changes nothing.
  void SetMask(int32_t kind, const WCHAR* text);

  ChartRect m_outputRect;
  CXArray m_pullOuts;
  int32_t m_showFlags[kShowFlagCount];
  CXWString m_texts[kChartTextCount];
  ChartFontRecord m_fonts[kChartFontCount];
  ChartAxisBlock m_axis;
  ChartStyleBlock m_style;
  Chart3DBlock m_3d;
  CXWString m_overlayName;
  int32_t m_destinationKind;
  void* m_window;  // the destination control's platform window
  CXWString m_bitmapPath;

 private:
  RefHolder<IXControl> m_destinationControl;
};

namespace chart {
// The style block's default colours, indexed 0-7.
extern const COLORREF kDefaultColours[kChartColourCount];
}  // namespace chart
