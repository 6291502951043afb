/*
 * Checks the storage classes behind CXValue for the numeric type codes: their width, copying, raw
 * assignment, steps by one and sign test. A value gets its code and bytes through Make or a typed
 * setter, then the tests call the object from Storage() and compare its payload bytes. In these
 * tests 0 means done, 105 a refusal, and a step answers 1 when it leaves the range. The payload is
 * larger than most of the numbers, so comparisons go by each class's width.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "framework/numeric_value_storage.h"

namespace {

// A value of the code holding the given bytes, set through the native form.
void Make(CXValue& v, uint16_t code, const void* bytes) {
  // The code has to be set first, because it decides how many of the bytes SetNative takes.
  v.Retype(code, 0);
  v.SetNative(bytes);
}

// T must be as wide as the stored number, since the copy takes sizeof(T) bytes whatever the type
// code is. Copying also avoids any demand on the payload's alignment.
template <class T>
T Read(const CXValue& v) {
  T out;
  std::memcpy(&out, v.Storage()->Payload(), sizeof out);
  return out;
}

}  // namespace

TEST(NumericValueStorage, EveryClassAnswersAtItsWidthAndWritesNoMore) {
  struct Case {
    uint16_t code;
    uint32_t width;
  } cases[] = {{1, 4}, {2, 1}, {3, 2}, {4, 4}, {5, 8}, {6, 1}, {7, 2}, {8, 4},
               {9, 8}, {10, 10}, {11, 4}, {12, 8}, {14, 4}, {15, 4}};
  // The widest class takes 10 bytes, so 0xBB and 0xCC are never part of a value.
  const unsigned char source[12] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08, 0x09, 0x0A, 0xBB, 0xCC};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CXValue v;
    Make(v, c.code, source);
    CXValueStorage* s = v.Storage();
    EXPECT_EQ(v.TypeWord(), c.code);
    EXPECT_EQ(std::memcmp(s->Payload(), source, c.width), 0);

    uint32_t size = 0;
    EXPECT_EQ(s->GetStorageSize(&size), 0);
    EXPECT_EQ(size, c.width);
    EXPECT_EQ(s->GetDataSize(&size), 0);
    EXPECT_EQ(size, c.width);
    EXPECT_EQ(s->GetRawSize(&size), 0);
    EXPECT_EQ(size, c.width);
    void* address = nullptr;
    EXPECT_EQ(s->GetStorageAddress(&address), 0);
    // The address is that of the payload itself, not of a copy, so a caller sees later changes
    // through it.
    EXPECT_EQ(address, s->Payload());
    EXPECT_EQ(s->GetDataAddress(&address), 0);
    EXPECT_EQ(address, s->Payload());

    using Copy = int (CXValueStorage::*)(void*);
    for (Copy copy : {&CXValueStorage::GetStorage, &CXValueStorage::CopyData, &CXValueStorage::CopyRawData}) {
      unsigned char out[16];
      // The filler shows any write past the class's width: for code 3 the bytes 2 to 15 must still
      // be 0xEE.
      std::memset(out, 0xEE, sizeof out);
      EXPECT_EQ((s->*copy)(out), 0);
      EXPECT_EQ(std::memcmp(out, source, c.width), 0);
      for (size_t i = c.width; i < sizeof out; ++i) EXPECT_EQ(out[i], 0xEE) << i;
    }

    const char16_t* text = nullptr;
    EXPECT_EQ(s->GetText(&text), 105);
    EXPECT_EQ(s->GetTextLength(&size), 105);

    // Texts are not numbers: every text slot refuses and changes nothing.
    if (c.code != kHostTypeBoolean) {
      EXPECT_EQ(s->AssignAnsi("x", 1), 105);
      EXPECT_EQ(s->AssignWide(u"x", 1), 105);
      EXPECT_EQ(s->AssignAnsiCP(1252, "x", 1), 105);
      EXPECT_EQ(s->AssignWideEx(0, u"x", 1), 105);
    }
    EXPECT_EQ(s->AssignAnsiZ("x"), 105);
    EXPECT_EQ(s->AssignWideZ(u"x"), 105);
    EXPECT_EQ(s->AssignAnsiZCP(1252, "x"), 105);
    EXPECT_EQ(s->AssignWideZEx(0, u"x"), 105);
    EXPECT_EQ(std::memcmp(s->Payload(), source, c.width), 0);

    // Data shorter than the number is refused; data of its size is taken.
    const unsigned char other[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Booleans accept short data, and for a width of 1 the shorter size would be 0, so both are
    // left out.
    if (c.code != kHostTypeBoolean && c.width > 1) {
      EXPECT_EQ(s->AssignData(other, c.width - 1), 105);
      EXPECT_EQ(std::memcmp(s->Payload(), source, c.width), 0);
    }
    EXPECT_EQ(s->AssignDataEx(other, c.width, 0), 0);
    EXPECT_EQ(std::memcmp(s->Payload(), other, c.width), 0);

    // Copies keep the code (15 becomes 8) and the bytes.
    CXValue copy(v);
    EXPECT_EQ(copy.TypeWord(), c.code == 15 ? 8 : c.code);
    EXPECT_EQ(std::memcmp(copy.Storage()->Payload(), other, c.width), 0);
  }
}

TEST(NumericValueStorage, RetypeZeroesOnlyTheNativeWidth) {
  for (uint16_t code : {2, 3, 4, 5, 10, 12}) {
    SCOPED_TRACE(code);
    CXValue v;
    v.Retype(kHostTypeInt32, 0);
    // The whole payload is filled, not just the four bytes of the 32-bit integer, so the loop
    // below can tell zeroed bytes from untouched ones. For code 3 bytes 0 and 1 become 0 and the
    // rest keep 0xAB; code that reads past the width would find the old value there.
    std::memset(v.Storage()->Payload(), 0xAB, kValuePayloadSize);
    v.Retype(code, 0);
    uint32_t width = 0;
    v.Storage()->GetStorageSize(&width);
    for (uint32_t i = 0; i < kValuePayloadSize; ++i)
      EXPECT_EQ(v.Storage()->Payload()[i], i < width ? 0 : 0xAB) << i;
  }
}

TEST(NumericValueStorage, BooleanTakesAtMostFourRawBytes) {
  CXValue v;
  // All bits are set first, so the value 1 read below proves that assigning a single byte also
  // clears the other three.
  v.SetBoolean(0xFFFFFFFF);
  const unsigned char one = 1;
  EXPECT_EQ(v.Storage()->AssignData(&one, 1), 0);
  EXPECT_EQ(Read<uint32_t>(v), 1u);
  // Six bytes are offered and the call succeeds, but only the first four are kept.
  EXPECT_EQ(v.Storage()->AssignAnsi("abcdef", 6), 0);
  EXPECT_EQ(std::memcmp(v.Storage()->Payload(), "abcd", 4), 0);
  EXPECT_EQ(v.Storage()->AssignWide(u"z", 1), 0);  // one byte of the character
  EXPECT_EQ(Read<uint32_t>(v), static_cast<uint32_t>('z'));
  EXPECT_EQ(v.Storage()->IsNotNegative(), 1);
  EXPECT_EQ(v.Storage()->Increment(), 105);
  EXPECT_EQ(v.Storage()->Decrement(), 105);
}

TEST(NumericValueStorage, IntegerStepsWrapAndReportLeavingTheRange) {
  struct Case {
    uint16_t code;
    // Make reads the number from the address of this field, so its low bytes must come first in
    // memory, as on a little-endian machine. 127 with code 6 is stored as the byte 0x7F.
    int64_t start;  // low bytes stored
    bool up;
    int64_t stored;  // expected, compared at the class's width
    int answer;
  } cases[] = {
      {6, 127, true, -128, 1},           {6, -128, false, 127, 1},        {6, 126, true, 127, 0},
      {2, 255, true, 0, 1},              {2, 0, false, 255, 1},           {2, 254, true, 255, 0},
      {3, 65535, true, 0, 1},            {3, 0, false, 65535, 1},         {3, 1, false, 0, 0},
      {7, 32767, true, -32768, 1},       {7, -32768, false, 32767, 1},    {7, -1, true, 0, 0},
      {4, 0xFFFFFFFF, true, 0, 1},       {4, 0, false, 0xFFFFFFFF, 1},    {4, 0x7FFFFFFF, true, 0x80000000, 0},
      {8, INT32_MAX, true, INT32_MIN, 1}, {8, INT32_MIN, false, INT32_MAX, 1}, {8, -1, true, 0, 0},
      {15, INT32_MAX, true, INT32_MIN, 1},
      {14, INT32_MAX, true, INT32_MIN, 1}, {14, INT32_MIN, false, INT32_MAX, 1}, {14, 0, false, -1, 0},
      {9, INT64_MAX, true, INT64_MIN, 1}, {9, INT64_MIN, false, INT64_MAX, 1}, {9, -1, true, 0, 0},
      {9, 0, false, -1, 0},
      // Unsigned 64-bit: overflow exactly when the value wrapped.
      {5, -1, true, 0, 1},               {5, 0, false, -1, 1},            {5, INT64_MAX, true, INT64_MIN, 0},
      {5, INT64_MIN, false, INT64_MAX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.start << (c.up ? " +1" : " -1"));
    CXValue v;
    Make(v, c.code, &c.start);
    CXValueStorage* s = v.Storage();
    // The wrapped result is stored even when the answer is 1: for code 6, 127 + 1 leaves 0x80,
    // which is the low byte of the expected -128.
    EXPECT_EQ(c.up ? s->Increment() : s->Decrement(), c.answer);
    uint32_t width = 0;
    s->GetStorageSize(&width);
    EXPECT_EQ(std::memcmp(s->Payload(), &c.stored, width), 0);
  }
}

TEST(NumericValueStorage, FloatingStepsAndTheirOverflowRule) {
  // Leaving the range here means that the result is not finite. FLT_MAX + 1 rounds back to FLT_MAX
  // and answers 0, while infinity stays infinity and answers 1.
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float start;
    bool up;
    float stored;
    int answer;
  } cases[] = {
      {1.5f, true, 2.5f, 0},
      {FLT_MAX, true, FLT_MAX, 0},  // adding 1.0 leaves that double unchanged
      {-FLT_MAX, false, -FLT_MAX, 0},
      {inf, true, inf, 1},
      {-inf, false, -inf, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    CXValue v;
    v.SetFloat(c.start);
    EXPECT_EQ(c.up ? v.Storage()->Increment() : v.Storage()->Decrement(), c.answer);
    EXPECT_EQ(Read<float>(v), c.stored);
  }
  // NaN is kept out of the table because it compares unequal even to itself, so the check of the
  // stored value would fail. Only the answer is tested.
  CXValue nan;
  nan.SetFloat(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(nan.Storage()->Increment(), 1);

  CXValue d;
  d.SetDouble(DBL_MAX);
  EXPECT_EQ(d.Storage()->Increment(), 0);
  // 0.5 is exact in binary, so the steps across zero can be compared without a tolerance.
  d.SetDouble(-0.5);
  EXPECT_EQ(d.Storage()->Increment(), 0);
  EXPECT_EQ(Read<double>(d), 0.5);
  EXPECT_EQ(d.Storage()->Decrement(), 0);
  EXPECT_EQ(Read<double>(d), -0.5);
}

TEST(NumericValueStorage, SignTestOfEachClass) {
  // The sign follows the class, not the bits: 0xFFFFFFFF is negative as a 32-bit integer but not
  // as an unsigned one, as a boolean or with code 14, although code 14 steps like a signed number.
  // Negative zero counts as not negative. For currency the top bit of the last word decides.
  struct Case {
    void (*set)(CXValue&);
    int answer;
  } cases[] = {
      {[](CXValue& v) { v.SetIntType14(0xFFFFFFFF); }, 1},
      {[](CXValue& v) { v.SetInt32(-1); }, 0},
      {[](CXValue& v) { v.SetInt32(0); }, 1},
      {[](CXValue& v) { v.SetInt8(-1); }, 0},
      {[](CXValue& v) { v.SetInt16(-1); }, 0},
      {[](CXValue& v) { v.SetUInt8(0xFF); }, 1},
      {[](CXValue& v) { v.SetUInt32(0xFFFFFFFF); }, 1},
      {[](CXValue& v) { v.SetUInt64(~0ull); }, 1},
      {[](CXValue& v) { v.SetInt64(-1); }, 0},
      {[](CXValue& v) { v.SetInt64(INT64_MAX); }, 1},
      {[](CXValue& v) { v.SetFloat(-0.0f); }, 1},
      {[](CXValue& v) { v.SetFloat(-1e-30f); }, 0},
      {[](CXValue& v) { v.SetDouble(-0.0); }, 1},
      {[](CXValue& v) { v.SetDouble(-2.0); }, 0},
      {[](CXValue& v) { v.SetBoolean(0xFFFFFFFF); }, 1},
      {[](CXValue& v) { v.SetCurrency(CXCurrency{{0, 0, 0, 0, 0x7FFF}}); }, 1},
      {[](CXValue& v) { v.SetCurrency(CXCurrency{{0, 0, 0, 0, 0x8000}}); }, 0},
  };
  // The cases have no names, so a failure is traced by the position in the table, counted from 0.
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    CXValue v;
    c.set(v);
    EXPECT_EQ(v.Storage()->IsNotNegative(), c.answer);
  }
}

TEST(NumericValueStorage, CurrencyStepsAreExactAndKeepTheValueOnOverflow) {
  CXCurrency big;
  // These 18 digits are more than a double can hold exactly, so a step that went through floating
  // point would show in the decimals.
  big.Parse(u"123456789012.123456");
  CXValue v;
  v.SetCurrency(big);
  EXPECT_EQ(v.Storage()->Increment(), 0);
  char16_t text[kCurrencyTextSize];
  EXPECT_EQ(std::u16string(Read<CXCurrency>(v).ToText(text)), u"123456789013.123456");
  EXPECT_EQ(v.Storage()->Decrement(), 0);
  EXPECT_EQ(v.Storage()->Decrement(), 0);
  EXPECT_EQ(std::u16string(Read<CXCurrency>(v).ToText(text)), u"123456789011.123456");

  // The words run from lowest to highest, and 0x7FFF leaves the sign bit clear, so this is the
  // greatest value.
  CXCurrency top{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}};
  v.SetCurrency(top);
  EXPECT_EQ(v.Storage()->Increment(), 1);
  // Unlike the integer classes, which store the wrapped number, currency keeps its old value when
  // a step answers 1. All 10 bytes must be unchanged.
  EXPECT_EQ(std::memcmp(v.Storage()->Payload(), &top, 10), 0);
  CXCurrency bottom = top;
  // The negative of the greatest value lies so near the lower end that taking away one whole unit
  // leaves the range.
  bottom.Negate();
  v.SetCurrency(bottom);
  EXPECT_EQ(v.Storage()->Decrement(), 1);
  EXPECT_EQ(std::memcmp(v.Storage()->Payload(), &bottom, 10), 0);
}
