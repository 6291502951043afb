// The serialized series: the block a series writes, read back into a new
// series, and blocks the reader refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "series/numeric_series.h"
#include "series/series_from_block.h"

namespace {

std::u16string S(const WCHAR* text) { return text != nullptr ? text : u"(none)"; }


TEST(SeriesBlock, RoundTripOfACallbackSource) {
  const SourceDescription description{kSourceCallback, nullptr, u"Remplir", nullptr, nullptr, 1};
  uint32_t error = 60000;
  CXNumericSeries* series = CXNumericSeries::Create(0x123456, 3, &description, &error);
  ASSERT_NE(series, nullptr);
  ISeriesHandle* original = series;
  original->AddRef();
  original->SetLabel(u"Ventes é");
  original->SetAutoRefresh(0);
  void* block = nullptr;
  const int32_t size = original->Serialize(&block);
  ASSERT_NE(block, nullptr);
  // 36 bytes of words, the label (9 units) and the name (8 units), each
  // with its terminator.
  EXPECT_EQ(size, 36 + 18 + 16);
  std::vector<unsigned char> bytes(static_cast<unsigned char*>(block),
                                   static_cast<unsigned char*>(block) + size);
  EXPECT_EQ(bytes[4], kSourceCallback);
  EXPECT_EQ(bytes[8], 18);  // label length in bytes

  ISeriesHandle* copy = chart::SeriesFromBlock(block, nullptr, false);
  original->FreeBlock(block);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRefCount(), 1);
  EXPECT_EQ(S(copy->GetLabel()), u"Ventes é");
  EXPECT_EQ(copy->GetColor(), 0x123456u);
  EXPECT_EQ(copy->GetThickness(), 3);
  EXPECT_EQ(copy->GetSourceKind(), kSourceCallback);
  EXPECT_EQ(S(copy->GetSourceText1()), u"Remplir");
  EXPECT_EQ(copy->GetAutoRefresh(), 0);
  copy->Release();
  original->Release();
}

TEST(SeriesBlock, ImplausibleBlocksAreRefused) {
  EXPECT_EQ(chart::SeriesFromBlock(nullptr, nullptr, false), nullptr);
  struct Case {
    const char* name;
    uint32_t kind;
    uint32_t label_length;
  } cases[] = {{"odd length", 0, 3}, {"huge length", 0, 0x7FFFFFF0u}, {"kind 9", 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t words[16] = {1, c.kind, c.label_length};
    EXPECT_EQ(chart::SeriesFromBlock(words, nullptr, false), nullptr);
  }
  // A block without the trailing word keeps the source's auto-refresh.
  uint32_t words[9] = {0, kSourceProgramming, 0, 0xFF, 1, 0, 0, 0};
  ISeriesHandle* series = chart::SeriesFromBlock(words, nullptr, true);
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->GetAutoRefresh(), 0);
  series->Release();
}

}  // namespace
