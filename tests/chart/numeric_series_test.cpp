// Numeric and text series: slots, bounds, the integer flag, number texts,
// the serialized block and the properties.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/error.h"
#include "framework/host_interfaces.h"
#include "framework/ref_holder.h"
#include "series/missing_value.h"
#include "series/numeric_series.h"
#include "series/text_series.h"

namespace {

// A new series, held for the test.
RefHolder<CXNumericSeries> NewNumeric() {
  return ShareRef(CXNumericSeries::Create(0xFF, 1, nullptr, nullptr));
}

double SlotValue(CXNumericSeries* series, int32_t index) {
  double value = 0;
  series->GetValueAt(index, &value);
  return value;
}

TEST(MissingValue, HasItsBitPatternAndSlotsMapSigned) {
  const double missing = MissingValue();
  uint64_t bits;
  // Compared as bits, since the missing value is a NaN and a NaN is unequal even to itself. The
  // sign bit, set here, is what sets it apart from the usual quiet NaN checked below.
  std::memcpy(&bits, &missing, sizeof bits);
  EXPECT_EQ(bits, 0xFFF8000000000000ull);
  EXPECT_TRUE(IsMissingValue(missing));
  EXPECT_FALSE(IsMissingValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(IsMissingValue(0.0));
  // An index i of 0 or more goes to slot 2i and a negative one to -2i-1, so both directions share
  // one array. At the ends of the 32-bit range the slot is more than an int32_t holds, so it has
  // to be computed in 64 bits.
  EXPECT_EQ(IndexToSlot(0), 0);
  EXPECT_EQ(IndexToSlot(-1), 1);
  EXPECT_EQ(IndexToSlot(1), 2);
  EXPECT_EQ(IndexToSlot(-2), 3);
  EXPECT_EQ(IndexToSlot(INT_MAX), 4294967294ll);
  EXPECT_EQ(IndexToSlot(INT_MIN), 4294967295ll);
}

TEST(NumericSeries, AppendToAnEmptySeriesStoresIndexOne) {
  auto series = NewNumeric();
  // An empty series appends at index 1, not 0. Index 1 is slot 2, so three slots exist and those
  // of 0 and -1 are holes.
  ASSERT_EQ(series->Append(4.0), 1);
  EXPECT_EQ(series->GetSlotCount(), 3);
  EXPECT_TRUE(IsMissingValue(SlotValue(series.Get(), 0)));
  EXPECT_TRUE(IsMissingValue(SlotValue(series.Get(), -1)));
  EXPECT_EQ(SlotValue(series.Get(), 1), 4.0);
  EXPECT_EQ(series->GetLowIndex(), 1);
  EXPECT_EQ(series->GetHighIndex(), 1);
  ASSERT_EQ(series->Append(5.0), 1);
  EXPECT_EQ(SlotValue(series.Get(), 2), 5.0);
  // Beyond the storage reads 0.0, a hole inside it the missing value.
  EXPECT_EQ(SlotValue(series.Get(), 40), 0.0);
}

TEST(NumericSeries, IndexBoundsWidenWhenAMissingSlotIsStored) {
  auto series = NewNumeric();
  ASSERT_EQ(series->SetValue(-1, 3.0), 1);
  // Index -1 is slot 1, which brings slot 0 into being as well; the index bounds still name only
  // the index stored.
  EXPECT_EQ(series->GetSlotCount(), 2);
  EXPECT_EQ(series->GetLowIndex(), -1);
  EXPECT_EQ(series->GetHighIndex(), -1);
  // Storing the missing value into a missing slot still counts the index,
  // but says nothing of the value range.
  ASSERT_EQ(series->SetValue(4, MissingValue()), 1);
  EXPECT_EQ(series->GetHighIndex(), 4);
  EXPECT_EQ(series->GetMinimum(), 3.0);
  EXPECT_EQ(series->GetMaximum(), 3.0);
}

TEST(NumericSeries, IntegerFlagAllowsAMillionthAndValuesThatAreNotFiniteAreMissing) {
  struct Case {
    double value;
    bool integer;
  } cases[] = {{2.0, true}, {2.0000001, true}, {-7.0, true}, {2.5, false}, {-2.5, false}};
  for (const Case& c : cases) {
    auto series = NewNumeric();
    series->Append(c.value);
    EXPECT_EQ(series->IsAllInteger(), c.integer) << c.value;
  }
  const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  auto series = NewNumeric();
  // Each append succeeds and uses up an index, so these take 1 to 3 and the 1.0 lands on 4. The
  // minimum, the maximum and the integer flag then rest on the 1.0 alone.
  for (double v : odd) ASSERT_EQ(series->Append(v), 1);
  ASSERT_EQ(series->Append(1.0), 1);
  for (int32_t index = 1; index <= 3; ++index) {
    EXPECT_TRUE(IsMissingValue(SlotValue(series.Get(), index))) << index;
  }
  EXPECT_EQ(series->GetMinimum(), 1.0);
  EXPECT_EQ(series->GetMaximum(), 1.0);
  EXPECT_TRUE(series->IsAllInteger());
}

TEST(NumericSeries, StoresBeyondTheCapOrPastTheLastIndexFail) {
  auto series = NewNumeric();
  EXPECT_EQ(series->SetValue(INT_MAX, 1.0), 0);
  EXPECT_EQ(series->SetValue(INT_MIN, 1.0), 0);
  EXPECT_EQ(series->SetValue(1 << 23, 1.0), 0);  // slot 2^24
  // A refused store leaves the storage as it was instead of growing it first.
  EXPECT_EQ(series->GetSlotCount(), 0);
  // A store far past the end grows once to cover it.
  ASSERT_EQ(series->SetValue(100000, 1.0), 1);
  EXPECT_EQ(series->GetSlotCount(), 200001);
  EXPECT_EQ(series->GetHighIndex(), 100000);
}

TEST(NumericSeries, TextsAreNumbersOnlyInDecimalSyntax) {
  struct Case {
    const char16_t* text;
    double value;  // NaN: the missing value
  } cases[] = {
      {u"12", 12}, {u"-2.5", -2.5}, {u"+4", 4}, {u" \t7", 7}, {u"1e3", 1000}, {u".5", 0.5},
      {u"3.", 3},  {u"12abc", NAN}, {u"", NAN}, {u"7 ", NAN}, {u".", NAN},    {u"-", NAN},
      {u"nan", NAN}, {u"inf", NAN}, {u"0x10", NAN}, {u"1e400", NAN}, {u"1e", NAN}, {u"1.2.3", NAN},
      // Too small for a double: 0, a finite number.
      {u"1e-400", 0}, {u"-1e-400", 0},
      // Longer than any usual number: read whole all the same.
      {u"0000000000000000000000000000000000000000000000000000000000000000000000012.5", 12.5},
      {u"1000000000000000000000000000000000000000000000000000000000000000000000e-69", 1},
      {u"100000000000000000000000000000000000000000000000000000000000000000000000e400", NAN},
  };
  for (const Case& c : cases) {
    auto series = NewNumeric();
    // A text that is no number still takes index 1 and stores the missing value there; an index
    // outside the storage would read 0.0. Leading blanks are skipped, but the number has to run to
    // the last character, so a 7 followed by a space is refused.
    series->AppendText(c.text);
    const double stored = SlotValue(series.Get(), 1);
    if (std::isnan(c.value)) {
      EXPECT_TRUE(IsMissingValue(stored)) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    } else {
      EXPECT_EQ(stored, c.value);
    }
  }
}

// Reads the block's little-endian words and texts in order.
struct BlockReader {
  // Points at the next unread byte. Each read moves it on, so the calls have to follow the block's
  // layout, and a wrong length shifts everything after it.
  const unsigned char* p;
  uint32_t Word() {
    // The top byte is widened to unsigned first: shifted as an int, a byte of 0x80 or more would
    // run into the sign bit.
    uint32_t w = p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
    p += 4;
    return w;
  }
  // The length counts bytes and includes the closing null, so CA is 6. The null is dropped from
  // the result, and a length of 0 gives an empty text.
  std::u16string Text(uint32_t length) {
    std::u16string s;
    for (uint32_t i = 0; i + 2 <= length; i += 2) s.push_back(char16_t(p[i] | p[i + 1] << 8));
    p += length;
    if (!s.empty() && s.back() == 0) s.pop_back();
    return s;
  }
};

TEST(NumericSeries, SerializedBlockCarriesLabelSourceAndTrailer) {
  auto series = NewNumeric();
  series->SetLabel(u"CA");
  series->SetColor(0x112233);
  series->SetThickness(3);
  const SourceDescription description{kSourceProgramming, nullptr, u"1;2", nullptr, nullptr, 1};
  uint32_t error = 60000;
  ASSERT_EQ(series->SetSource(&description, &error), 1);
  series->SetAutoRefresh(1);

  ISeriesHandle* handle = series.Get();
  void* block = nullptr;
  const int32_t size = handle->Serialize(&block);
  ASSERT_NE(block, nullptr);
  // Nine 4-byte words make 36 bytes; CA with its null adds 6, and 1;2 with its null adds 8.
  EXPECT_EQ(size, 36 + 6 + 8);
  BlockReader reader{static_cast<const unsigned char*>(block)};
  EXPECT_EQ(reader.Word(), 1u);
  EXPECT_EQ(reader.Word(), 0u);
  uint32_t length = reader.Word();
  EXPECT_EQ(length, 6u);
  EXPECT_EQ(reader.Text(length), u"CA");
  EXPECT_EQ(reader.Word(), 0x112233u);
  EXPECT_EQ(reader.Word(), 3u);
  length = reader.Word();
  EXPECT_EQ(reader.Text(length), u"1;2");
  EXPECT_EQ(reader.Word(), 0u);  // the programming source has no texts 2 and 3
  EXPECT_EQ(reader.Word(), 0u);
  EXPECT_EQ(reader.Word(), 1u);
  // The block goes back through the handle that made it, so allocation and release stay on the
  // same side of the interface.
  handle->FreeBlock(block);
}

// Plays the host's property value. Writes are logged as text in call order, so a test sees both
// the value and the type chosen for it. Reads succeed only for the one type code in readable,
// which lets a test refuse the others.
class RecordingValue : public IXPropertyValue {
 public:
  int32_t ReadAs(int32_t type_code, void* out) override {
    if (type_code != readable) return 0;
    // Type code 18 hands out a text pointer, and another readable code a 32-bit integer. The text
    // is lent, not copied.
    if (type_code == 18) {
      *static_cast<const WCHAR**>(out) = text_in;
    } else {
      *static_cast<int32_t*>(out) = word_in;
    }
    return 1;
  }
  void SetInteger(int32_t v) override { log.push_back("int " + std::to_string(v)); }
  void SetText(const WCHAR* t) override {
    log.push_back("text " + std::string(t, t + std::char_traits<char16_t>::length(t)));
  }
  void SetBoolean(int32_t v) override { log.push_back("bool " + std::to_string(v)); }
  void SetDouble(double v) override { log.push_back("double " + std::to_string(v)); }

  int32_t readable = 0;
  int32_t word_in = 0;
  const WCHAR* text_in = nullptr;
  std::vector<std::string> log;
};

TEST(NumericSeries, PropertiesReadAndWriteThroughTheHostValue) {
  auto series = NewNumeric();
  RecordingValue value;
  const RefHolder<CXError> holder = ShareRef(new CXError);
  CXError& error = *holder;
  ISeriesObject* object = series.Get();
  // Property 4 is the minimum and 5 the maximum. This first read comes before any Append, so the
  // log opens with 0.0 and only then shows -3.0.
  EXPECT_EQ(object->GetProperty(4, &value, &error), 1);  // no value yet: 0.0
  series->Append(-3.0);
  series->Append(8.0);
  EXPECT_EQ(object->GetProperty(4, &value, &error), 1);
  EXPECT_EQ(object->GetProperty(5, &value, &error), 1);
  EXPECT_EQ(object->GetProperty(6, &value, &error), 1);
  EXPECT_EQ(object->GetProperty(3, &value, &error), 1);
  EXPECT_EQ(value.log, (std::vector<std::string>{"double 0.000000", "double -3.000000",
                                                 "double 8.000000", "int 0", "bool 0"}));
  EXPECT_EQ(object->GetProperty(8, &value, &error), 0);

  // From here the value gives out 5 for type code 8 and refuses other codes. The thickness accepts
  // it, while the colour keeps the 0xFF that NewNumeric gave it.
  value.readable = 8;
  value.word_in = 5;
  EXPECT_EQ(object->SetProperty(2, &value, &error), 1);
  EXPECT_EQ(series->GetThickness(), 5);
  // A value that cannot be read as the property's type changes nothing.
  EXPECT_EQ(object->SetProperty(0, &value, &error), 0);
  EXPECT_EQ(series->GetColor(), 0xFFu);
  // The bounds are read-only.
  EXPECT_EQ(object->SetProperty(4, &value, &error), 0);
}

TEST(NumericSeries, InterfaceSlotsAnswerByNumber) {
  auto series = NewNumeric();
  series->SetLabel(u"Nord");
  ISeriesHandle* handle = series.Get();
  // The object starts with a pointer to its function table, so the slots can be called by number.
  // Reordering the interface's virtual methods would break these numbers even where callers by
  // name still compile.
  void* const* table = *reinterpret_cast<void* const* const*>(handle);
  using Word = intptr_t (*)(ISeriesHandle*);
  EXPECT_EQ(reinterpret_cast<Word>(table[0])(handle), 1);
  EXPECT_EQ(reinterpret_cast<Word>(table[2])(handle), 6);
  // The order of these three matters: slot 6 answers 2, slot 8 still answers 2 after it, and slot
  // 7 then answers 1.
  EXPECT_EQ(reinterpret_cast<int32_t (*)(ISeriesHandle*)>(table[6])(handle), 2);
  EXPECT_EQ(reinterpret_cast<int32_t (*)(ISeriesHandle*)>(table[8])(handle), 2);
  EXPECT_EQ(reinterpret_cast<int32_t (*)(ISeriesHandle*)>(table[7])(handle), 1);
  EXPECT_EQ(reinterpret_cast<CXSeries* (*)(ISeriesHandle*)>(table[10])(handle), series.Get());
  EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR* (*)(ISeriesHandle*)>(table[13])(handle)),
            u"Nord");

  ISeriesObject* object = series.Get();
  // The table is read again through this interface, whose slots are numbered on their own.
  void* const* object_table = *reinterpret_cast<void* const* const*>(object);
  EXPECT_EQ(reinterpret_cast<intptr_t (*)(ISeriesObject*)>(object_table[20])(object), 3);
  EXPECT_EQ(reinterpret_cast<intptr_t (*)(ISeriesObject*)>(object_table[21])(object), 1);
  series->Append(2.5);
  double v = 0;
  EXPECT_EQ(reinterpret_cast<int32_t (*)(ISeriesObject*, int32_t, double*)>(object_table[37])(
                object, 1, &v),
            1);
  EXPECT_EQ(v, 2.5);
}

TEST(TextSeries, TextsSitInTheSignedSlotsAndEmptyMeansUnset) {
  const RefHolder<CXTextSeries> labels = ShareRef(CXTextSeries::Create(nullptr, nullptr));
  ASSERT_EQ(labels->SetText(2, u"Fév"), 1);
  EXPECT_EQ(labels->GetSlotCount(), 5);
  EXPECT_EQ(std::u16string(labels->GetText(2)), u"Fév");
  EXPECT_EQ(std::u16string(labels->GetText(1)), u"");
  // A hole and an index past the storage both read as an empty text, not null; in a numeric series
  // the two read differently.
  EXPECT_EQ(std::u16string(labels->GetText(99)), u"");
  EXPECT_EQ(labels->IsSet(2), 1);
  EXPECT_EQ(labels->IsSet(1), 0);
  labels->AppendText(u"Mar");
  EXPECT_EQ(std::u16string(labels->GetText(3)), u"Mar");
  // This index is slot 2^24 again, which the numeric series refuses too.
  EXPECT_EQ(labels->SetText(1 << 23, u"x"), 0);
  // A text series answers the base values through its handle.
  ISeriesHandle* handle = labels.Get();
  EXPECT_EQ(std::u16string(handle->GetLabel()), u"");
  EXPECT_EQ(handle->GetColor(), 0u);
  EXPECT_EQ(handle->GetThickness(), 1);
}

}  // namespace
