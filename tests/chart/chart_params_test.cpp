// The chart's parameter blocks: defaults, copies, pull-outs and masks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/chart_params.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::FakeControl;

// Builds chart parameter blocks directly, with no chart or drawing, and reads their public fields
// back after each setter or copy. The cases follow a block from its constructor defaults, through
// limited pull-outs and masks chosen by kind, to a copy into a second block. That copy is
// selective, and the two blocks then share one reference-counted destination control, so the order
// of its reference calls matters.
std::u16string Text(const CXWString& s) { return s.GetText(); }

TEST(ChartParams, NewBlockHoldsTheDefaults) {
  CXChartParams params;
  EXPECT_EQ(Text(params.m_texts[kTextPercentMask]), u"999%");
  for (int i = 0; i < kChartTextCount; ++i) {
    if (i != kTextPercentMask) {
      EXPECT_TRUE(params.m_texts[i].IsEmpty()) << i;
    }
  }
  // Negative LOGFONT heights ask for a character height in pixels, where positive ones would ask
  // for a cell height.
  const LONG heights[] = {-16, -15, -11, -11};
  for (int i = 0; i < kChartFontCount; ++i) {
    EXPECT_EQ(params.m_fonts[i].size, 100u);
    EXPECT_EQ(params.m_fonts[i].font.lfHeight, heights[i]);
    EXPECT_EQ(std::u16string(params.m_fonts[i].font.lfFaceName), u"Arial");
    EXPECT_EQ(params.m_fonts[i].colour, 0u);
  }
  EXPECT_EQ(params.m_axis.size, 96u);
  const ChartStyleBlock& style = params.m_style;
  EXPECT_EQ(style.size, 112u);
  EXPECT_EQ(style.type, 2);
  EXPECT_EQ(style.titlePosition, 3);
  EXPECT_EQ(style.legendPosition, 0);
  EXPECT_EQ(style.gradient, 1);
  EXPECT_EQ(style.columnSpacing, 10);
  EXPECT_EQ(style.scatterPointSize, 2);
  EXPECT_EQ(style.persistence, 1);
  // COLORREF keeps red in the low byte, so 0xFFF0F0 is red 240, green 240, blue 255: a pale blue.
  const COLORREF colours[] = {0x000000, 0xFFF0F0, 0xC8C8C8, 0xFFFFFF,
                              0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF};
  for (int i = 0; i < kChartColourCount; ++i) EXPECT_EQ(style.colours[i], colours[i]) << i;
  EXPECT_EQ(params.m_3d.size, 72u);
  EXPECT_DOUBLE_EQ(params.m_3d.double16, -0.349);
  EXPECT_EQ(params.m_3d.byte36, 70);
  EXPECT_EQ(params.m_3d.colours[2], 0xD0D0D0u);
  // The words the constructor leaves unset are zero, so equal blocks
  // compare equal byte for byte.
  CXChartParams other;
  EXPECT_EQ(std::memcmp(&params.m_3d, &other.m_3d, sizeof params.m_3d), 0);
  const int32_t show[] = {0, 0, 0, 1};
  for (int i = 0; i < kShowFlagCount; ++i) EXPECT_EQ(params.m_showFlags[i], show[i]);
  EXPECT_EQ(params.m_destinationKind, kDestinationNone);
}

TEST(ChartParams, PullOutsUseTheSignedSlotsAndAreLimited) {
  CXChartParams params;
  ASSERT_TRUE(params.SetPullOut(2, 250));
  // Sector n from zero up uses slot 2n and a negative one slot -2n - 1, so sector 2 needs slot 4
  // and the table grows to five entries.
  EXPECT_EQ(params.m_pullOuts.GetCount(), 5);  // slots 0 to 4
  EXPECT_EQ(params.GetPullOut(2), 100);
  ASSERT_TRUE(params.SetPullOut(-1, -30));
  // Sector -1 maps to slot 1, read raw here to prove the mapping; the sign of -30 is dropped
  // before storing.
  EXPECT_EQ(*static_cast<int32_t*>(params.m_pullOuts.ElementAt(1)), 30);
  EXPECT_EQ(params.GetPullOut(0), 0);
  EXPECT_EQ(params.GetPullOut(7), 0);  // outside the table
  // INT_MIN has no positive 32-bit counterpart, so a plain negation would overflow; the result
  // must still be the limit of 100.
  ASSERT_TRUE(params.SetPullOut(3, INT_MIN));
  EXPECT_EQ(params.GetPullOut(3), 100);
  // Sectors beyond the cap are refused instead of growing the table.
  EXPECT_FALSE(params.SetPullOut(INT_MAX, 5));
  EXPECT_FALSE(params.SetPullOut(INT_MIN, 5));
  // Still seven: sector 3 took slot 6, and the refused calls added nothing.
  EXPECT_EQ(params.m_pullOuts.GetCount(), 7);
}

TEST(ChartParams, MaskKindsOutsideTheThreeChangeNothing) {
  CXChartParams params;
  params.SetMask(kMaskValue, u"99,9");
  params.SetMask(kMaskAxis, u"9");
  params.SetMask(3, u"x");
  params.SetMask(-1, u"x");
  EXPECT_EQ(Text(params.m_texts[kTextValueMask]), u"99,9");
  EXPECT_EQ(Text(params.m_texts[kTextPercentMask]), u"999%");
  EXPECT_EQ(Text(params.m_texts[kTextAxisMask]), u"9");
  // The three masks lie past these seven texts, so a refused kind must not have spilled into any
  // of them.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(params.m_texts[i].IsEmpty());
}

TEST(ChartParams, CopyKeepsTheTargets3DDoublesAndSharesTheControl) {
  FakeControl control;
  CXChartParams source;
  CXChartParams target;
  source.SetDestinationControl(&control);
  source.m_destinationKind = kDestinationControl;
  source.m_texts[kTextTitle].Assign(u"Ventes");
  source.SetPullOut(1, 40);
  source.m_style.colours[4] = 0x123456;
  source.m_3d.word8 = 5;
  source.m_3d.double16 = 9.5;
  source.m_3d.float40 = 7.0f;
  source.m_3d.word48 = 99;
  // Differs from both the source's 5 and the default, so a kept value can't be mistaken for a
  // copied or reset one.
  target.m_3d.word8 = 3;

  target.CopyFrom(source);
  EXPECT_EQ(Text(target.m_texts[kTextTitle]), u"Ventes");
  EXPECT_EQ(target.GetPullOut(1), 40);
  EXPECT_EQ(target.m_style.colours[4], 0x123456u);
  // The 3D block is still copied in part: this word comes from the source, while the fields
  // checked next stay the target's.
  EXPECT_EQ(target.m_3d.word48, 99);
  EXPECT_EQ(target.m_3d.word8, 3);
  EXPECT_DOUBLE_EQ(target.m_3d.double16, -0.349);
  EXPECT_FLOAT_EQ(target.m_3d.float40, 1.28f);
  EXPECT_EQ(target.GetDestinationControl(), &control);
  // One reference for each block.
  EXPECT_EQ(control.refs, 2);

  // Holding the same control again takes the new reference first.
  control.log.clear();
  target.SetDestinationControl(&control);
  // Releasing first could destroy a control whose only holder is this block, before it is taken
  // again.
  EXPECT_EQ(control.log, (std::vector<std::string>{"AddRef", "Release"}));
  target.SetDestinationControl(nullptr);
  source.SetDestinationControl(nullptr);
  EXPECT_EQ(control.refs, 0);
}

}  // namespace
