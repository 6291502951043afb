/*
 * Fills, copies and edits one block of chart settings. The constructor clears each plain record
 * before setting its defaults, so fields not named there are zero. CopyFrom carries one block over
 * to another and takes its own reference to the destination control. SetPullOut and GetPullOut
 * both find a signed sector's place in the table through IndexToSlot.
 */
#include "chart/chart_params.h"

#include <cstdlib>
#include <cstring>

#include "framework/host_interfaces.h"
#include "framework/host_locale.h"
#include "series/missing_value.h"

namespace chart {
// COLORREF is laid out as 0xBBGGRR, so 0xFFF0F0 is a pale blue. DefaultStyle copies the table
// whole and SetColor looks up single entries, so its order must match the style block's colours.
const COLORREF kDefaultColours[kChartColourCount] = {0x000000, 0xFFF0F0, 0xC8C8C8, 0xFFFFFF,
                                                     0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF};
}  // namespace chart

namespace {

// Indexed by font kind: title, axis title, legend, labels. A negative height asks for a character
// height instead of a cell height.
constexpr LONG kFontHeights[kChartFontCount] = {-16, -15, -11, -11};

void DefaultFont(ChartFontRecord& record, LONG height) {
  std::memset(&record, 0, sizeof record);
  record.size = sizeof(ChartFontRecord);
  record.font.lfHeight = height;
  record.font.lfCharSet = static_cast<BYTE>(GetHostCharset());
  const char16_t face[] = u"Arial";
  std::memcpy(record.font.lfFaceName, face, sizeof face);
}

void DefaultAxis(ChartAxisBlock& axis) {
  std::memset(&axis, 0, sizeof axis);
  axis.size = sizeof(ChartAxisBlock);
}

void DefaultStyle(ChartStyleBlock& style) {
  std::memset(&style, 0, sizeof style);
  style.size = sizeof(ChartStyleBlock);
  style.type = 2;
  style.titlePosition = 3;
  style.legendPosition = 0;
  style.depth = 0;
  style.gradient = 1;
  // These three are what SetOrientation(1, 1, 3) stores.
  style.xAxisHorizontal = 1;
  style.horizontalRightward = 1;
  style.verticalUpward = 1;
  style.word36 = 1;
  style.word40 = 1;
  style.logarithmic = 0;
  style.columnSpacing = 10;
  style.scatterPointSize = 2;
  style.scatterLinkPoints = 1;
  style.smoothing = 0;
  style.pieStartAngle = 0.0;
  std::memcpy(style.colours, chart::kDefaultColours, sizeof style.colours);
  style.word104 = 1;
  style.persistence = 1;
}

// The words the constructor leaves unset are zero, so that byte comparisons
// of two blocks stay stable.
void Default3D(Chart3DBlock& block) {
  std::memset(&block, 0, sizeof block);
  block.size = sizeof(Chart3DBlock);
  block.double16 = -0.349;
  block.double24 = 1.89;
  block.word32 = 1;
  block.byte36 = 70;
  block.float40 = 1.28f;
  block.float44 = 0.8f;
  block.word48 = 15;
  block.word52 = 0;
  block.colours[0] = block.colours[1] = block.colours[2] = 0xD0D0D0;
}

}  // namespace

CXChartParams::CXChartParams() : m_pullOuts(sizeof(int32_t), 4, 30) {
  // An empty rectangle makes GetChartRect fall back to its default size when no live control gives
  // one.
  m_outputRect = ChartRect{0, 0, 0, 0};
  m_showFlags[kShowValue] = 0;
  m_showFlags[kShowPercent] = 0;
  m_showFlags[kShowLabel] = 0;
  m_showFlags[kShowValueIfNull] = 1;
  m_texts[kTextPercentMask].Assign(u"999%");
  for (int i = 0; i < kChartFontCount; ++i) DefaultFont(m_fonts[i], kFontHeights[i]);
  DefaultAxis(m_axis);
  DefaultStyle(m_style);
  Default3D(m_3d);
  m_destinationKind = kDestinationNone;
  m_window = nullptr;
}

CXChartParams::~CXChartParams() = default;

// The holder takes the new reference before it gives the previous one back.
void CXChartParams::SetDestinationControl(IXControl* control) {
  m_destinationControl = ShareRef(control);
}

void CXChartParams::CopyFrom(const CXChartParams& source) {
  // Copying a block to itself would empty the pull-out table below before reading it.
  if (&source == this) return;
  m_destinationKind = source.m_destinationKind;
  SetDestinationControl(source.GetDestinationControl());
  m_window = source.m_window;
  m_bitmapPath = source.m_bitmapPath;
  m_outputRect = source.m_outputRect;
  for (int i = 0; i < kChartTextCount; ++i) m_texts[i] = source.m_texts[i];
  std::memcpy(m_fonts, source.m_fonts, sizeof m_fonts);
  std::memcpy(&m_axis, &source.m_axis, sizeof m_axis);
  std::memcpy(&m_style, &source.m_style, sizeof m_style);
  // The memcpy replaces the whole 3D block, so the fields that stay with this one are set aside
  // first and put back after.
  Chart3DBlock kept = m_3d;
  std::memcpy(&m_3d, &source.m_3d, sizeof m_3d);
  m_3d.word8 = kept.word8;
  m_3d.word12 = kept.word12;
  m_3d.double16 = kept.double16;
  m_3d.double24 = kept.double24;
  m_3d.float40 = kept.float40;
  m_3d.float44 = kept.float44;
  m_pullOuts.RemoveAll();
  for (int i = 0; i < source.m_pullOuts.GetCount(); ++i) {
    // A failed Add ends the copy; the sectors left out then read as 0 in GetPullOut.
    if (m_pullOuts.Add(source.m_pullOuts.ElementAt(i)) == 0) break;
  }
  std::memcpy(m_showFlags, source.m_showFlags, sizeof m_showFlags);
  m_overlayName = source.m_overlayName;
}

bool CXChartParams::SetPullOut(int32_t sector, int32_t percent) {
  if (sector < -chart::kMaxPullOutSector || sector > chart::kMaxPullOutSector) return false;
  const int64_t slot = IndexToSlot(sector);
  const int32_t zero = 0;
  // Slots added before a failed Add hold 0, which GetPullOut also answers for a missing slot, so a
  // refusal changes no percentage.
  while (slot >= m_pullOuts.GetCount()) {
    if (m_pullOuts.Add(&zero) == 0) return false;
  }
  // Negating in 64 bits keeps the smallest int32_t from overflowing. A percent of -30 is stored as
  // 30, and 250 as 100.
  const int64_t magnitude = percent < 0 ? -int64_t{percent} : int64_t{percent};
  const int32_t stored = static_cast<int32_t>(magnitude > 100 ? 100 : magnitude);
  m_pullOuts.SetAt(&stored, static_cast<int>(slot));
  return true;
}

int32_t CXChartParams::GetPullOut(int32_t sector) const {
  const int64_t slot = IndexToSlot(sector);
  // The sector is not limited here, so the slot is compared in 64 bits before it is narrowed to
  // int.
  if (slot >= m_pullOuts.GetCount()) return 0;
  return *static_cast<const int32_t*>(m_pullOuts.ElementAt(static_cast<int>(slot)));
}

void CXChartParams::SetMask(int32_t kind, const WCHAR* text) {
  switch (kind) {
    case kMaskValue:
      m_texts[kTextValueMask].Assign(text);
      break;
    case kMaskPercent:
      m_texts[kTextPercentMask].Assign(text);
      break;
    case kMaskAxis:
      m_texts[kTextAxisMask].Assign(text);
      break;
    default:
      break;
  }
}
