// The chart's parameter blocks: defaults, copies, pull-outs and masks.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/chart_params.h"

namespace {

TEST(ChartParams, NewBlockHoldsTheDefaults) {
  CXChartParams params;
  EXPECT_EQ(std::u16string(params.m_texts[kTextPercentMask].GetText()), u"999%");
  EXPECT_EQ(params.m_fonts[kFontTitle].font.lfHeight, -16);
  EXPECT_EQ(params.m_style.legendPosition, 0);
  EXPECT_EQ(params.m_style.colours[2], 0xC8C8C8u);
}

}  // namespace
