/*
 * Checks CXValue as a tagged value with its storage object inside it: layout, retyping, setters,
 * reading, copying, conversion by the host, and virtual slots called by number. Setters and Retype
 * write a type word, which joins a code with flags such as 0x100 and 0x400, and a payload; the
 * checks read both back directly. The conversion tests replace the entry points in gModuleState
 * with fakes that log into gCalls, and the fixture restores the old state. Outcomes are numbers:
 * below 100 for success, 105 where the value itself refuses, 110 where the fake host fails.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/module_state.h"
#include "framework/ref_counted.h"
#include "framework/value.h"

namespace {

const unsigned char* Bytes(const CXValue& v) { return reinterpret_cast<const unsigned char*>(&v); }

// Copies four payload bytes whatever the type code is, so it also works where GetInt32 would
// refuse the type word.
int32_t PayloadInt32(const CXValue& v) {
  int32_t out;
  std::memcpy(&out, v.Storage()->Payload(), 4);
  return out;
}

// Fake host conversion entry points: record the calls and convert a signed
// 32-bit value to a double, anything else fails with 110.
struct HostCalls {
  int convert = 0;
  int convert_ex = 0;
  int finish = 0;
  // The -1 in this field and the next marks that no call has passed a value yet.
  int32_t last_option = -1;
  int32_t finish_code = -1;
  int32_t answer = 0;
};
// The fakes are plain functions without a context argument, so their log has to be global. SetUp
// clears it before each conversion test.
HostCalls gCalls;

int32_t FakeConvert(void* payload, int32_t code, void* buffer, int32_t new_code) {
  ++gCalls.convert;
  if (code == kHostTypeInt32 && new_code == kHostTypeDouble) {
    int32_t v;
    std::memcpy(&v, payload, 4);
    // Halving makes the result differ from a plain cast: 5 gives 2.5, which shows that the value
    // came from the fake host.
    double d = v * 0.5;
    std::memcpy(buffer, &d, 8);
    return gCalls.answer;
  }
  return 110;
}
// Converts anything to a wide text or a reference-counted object, leaving
// the address in the buffer's first word as the host does.
const char16_t kConverted[] = u"converted";
class HostObject : public CXRefCounted {};
// This object is static, so its count must not fall to zero through a value's release; the test
// using it takes a reference of its own first.
HostObject gHostObject;
int32_t FakeConvertToAddress(void* payload, int32_t code, void* buffer, int32_t new_code) {
  ++gCalls.convert;
  const void* address = new_code == kHostTypeWideText ? static_cast<const void*>(kConverted)
                                                     : static_cast<const void*>(&gHostObject);
  std::memcpy(buffer, &address, sizeof address);
  return 0;
}

int32_t FakeConvertEx(void* payload, int32_t code, void* buffer, int32_t new_code, int32_t option) {
  ++gCalls.convert_ex;
  gCalls.last_option = option;
  // Cancels the increment FakeConvert is about to make, so that convert counts direct calls only
  // and convert_ex the extended ones.
  --gCalls.convert;
  return FakeConvert(payload, code, buffer, new_code);
}
int32_t FakeFinish(void* buffer, int32_t code) {
  ++gCalls.finish;
  gCalls.finish_code = code;
  return 0;
}

// Saves the whole module state before a test and puts it back afterwards, because the entry points
// bound here are global and would otherwise reach later tests.
class HostConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = gModuleState;
    gCalls = HostCalls();
  }
  void TearDown() override { gModuleState = m_saved; }
  // A null argument stands for an entry point the host does not offer.
  void Bind(NConversionDepassementProc convert, NConversionDepassementExProc convert_ex,
            FinConversionProc finish) {
    gModuleState.conversion = convert;
    gModuleState.conversionEx = convert_ex;
    gModuleState.endConversion = finish;
  }
  ModuleState m_saved;
};

}  // namespace

TEST(Value, LayoutKeepsTheFieldOrderOfTheHostSlot) {
  CXValue v;
  v.SetInt16(0x1234);
  v.SetNullFlag(1);
  uint32_t reserved;
  std::memcpy(&reserved, Bytes(v), 4);
  EXPECT_EQ(reserved, 0u);
  const unsigned char* storage = reinterpret_cast<const unsigned char*>(v.Storage());
  // The storage follows a 4-byte reserved word, moved up to pointer alignment: offset 8 with
  // 8-byte pointers, 4 with 4-byte ones.
  EXPECT_EQ(storage - Bytes(v), static_cast<ptrdiff_t>(alignof(void*) < 4 ? 4 : alignof(void*)));
  uint16_t type;
  // The 16-bit type word comes right after the table pointer, and the payload begins 4 bytes after
  // the type word starts. Code 7 with the null flag reads 0x107.
  std::memcpy(&type, storage + sizeof(void*), 2);
  EXPECT_EQ(type, 0x107);
  EXPECT_EQ(v.Storage()->Payload(), storage + sizeof(void*) + 4);
  EXPECT_EQ(v.Storage()->Payload()[0], 0x34);
  EXPECT_EQ(v.Storage()->Payload()[1], 0x12);
  // At least 20 payload bytes must lie inside the value itself.
  EXPECT_LE(v.Storage()->Payload() + 20, Bytes(v) + sizeof(CXValue));
}

TEST(Value, RetypeInstallsTheClassOfTheCode) {
  struct Case {
    // Retype compares whole type words, so going from 0x108 to 8 clears the payload although the
    // code is the same. Codes 21, 84 and 31 leave the type word at 0, as does code 0 itself.
    uint16_t start;  // set through SetInt32(77) then flags
    uint16_t word;
    uint16_t expected;
    bool payload_zero;
  } cases[] = {
      {0x108, 8, 8, true},      // words differ: storage made again
      {8, 8, 8, false},         // same word: nothing happens
      {8, 0x208, 0x208, true},  // other bits are kept with the code
      {8, 15, 15, true},
      {8, 21, 0, false},
      {8, 84, 0, false},
      {8, 31, 0, false},
      {8, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    CXValue v;
    v.SetInt32(77);
    // SetInt32 already gave code 8; the null flag is the one other part of start that is applied.
    if (c.start & kValueNullFlag) v.SetNullFlag(1);
    v.Retype(c.word, 0);
    EXPECT_EQ(v.TypeWord(), c.expected);
    if (c.payload_zero) {
      EXPECT_EQ(PayloadInt32(v), 0);
    } else if (c.expected == 8) {
      EXPECT_EQ(PayloadInt32(v), 77);
    }
  }
  CXValue kept;
  kept.SetInt32(-5);
  // A second argument of 1 carries the payload over: the bits of -5 stay and merely get a new
  // code.
  kept.Retype(kHostTypeUInt32, 1);
  EXPECT_EQ(kept.TypeWord(), kHostTypeUInt32);
  EXPECT_EQ(PayloadInt32(kept), -5);
}

TEST(Value, SettersStoreTheCodeAndClearBothFlags) {
  CXValue v;
  v.SetNullFlag(1);
  v.SetFlag400(1);
  // Flags can be set on a value without a type: code 0 with 0x100 and 0x400.
  EXPECT_EQ(v.TypeWord(), 0x500);
  v.SetInt32(42);
  EXPECT_EQ(v.TypeWord(), 8);
  EXPECT_EQ(PayloadInt32(v), 42);

  struct Case {
    void (*set)(CXValue&);
    uint16_t code;
    // The expected bytes are in little-endian order, so 0x01020304 is listed as 4, 3, 2, 1. The
    // currency is five 16-bit words, each with its low byte first.
    std::vector<unsigned char> bytes;
  } cases[] = {
      {[](CXValue& x) { x.SetBoolean(1); }, 1, {1, 0, 0, 0}},
      {[](CXValue& x) { x.SetUInt8(0xFE); }, 2, {0xFE}},
      {[](CXValue& x) { x.SetUInt16(0xBEEF); }, 3, {0xEF, 0xBE}},
      {[](CXValue& x) { x.SetUInt32(0x01020304); }, 4, {4, 3, 2, 1}},
      {[](CXValue& x) { x.SetUInt64(0x0102030405060708ull); }, 5, {8, 7, 6, 5, 4, 3, 2, 1}},
      {[](CXValue& x) { x.SetInt8(-2); }, 6, {0xFE}},
      {[](CXValue& x) { x.SetInt16(-2); }, 7, {0xFE, 0xFF}},
      {[](CXValue& x) { x.SetInt64(-2); }, 9, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {[](CXValue& x) { x.SetCurrency(CXCurrency{{1, 2, 3, 4, 5}}); }, 10, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0}},
      {[](CXValue& x) { x.SetFloat(1.0f); }, 11, {0, 0, 0x80, 0x3F}},
      {[](CXValue& x) { x.SetDouble(1.0); }, 12, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {[](CXValue& x) { x.SetIntType14(0xFFFFFFFF); }, 14, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CXValue x;
    // The flag is set beforehand so that a setter which forgets to clear it fails the type word
    // check.
    x.SetNullFlag(1);
    c.set(x);
    EXPECT_EQ(x.TypeWord(), c.code);
    EXPECT_EQ(std::memcmp(x.Storage()->Payload(), c.bytes.data(), c.bytes.size()), 0);
  }
}

TEST(Value, SetNativeKeepsTheClassAndClearsTheFlags) {
  CXValue v;
  // 0x507 is code 7 with both flags. SetNative reads its source as that type, here a 16-bit
  // integer, and must leave the plain 7.
  v.Retype(0x507, 0);
  int16_t n = -3;
  v.SetNative(&n);
  EXPECT_EQ(v.TypeWord(), 7);
  int32_t out;
  EXPECT_EQ(v.GetInt32(&out), 0);
  EXPECT_EQ(out, -3);
}

TEST(Value, GetInt32ReadsOnlyTheListedTypeWords) {
  struct Case {
    // The whole type word has to match, so an Int32 with either flag is refused, and so is a
    // UInt32 holding 5, although it would fit. Signed sources are sign-extended and unsigned ones
    // are not: 0xFFFF gives -1 from SetInt16 and 65535 from SetUInt16.
    void (*set)(CXValue&);
    int answer;
    int32_t out;
  } cases[] = {
      {[](CXValue& x) { x.SetBoolean(1); }, 0, 1},
      {[](CXValue& x) { x.SetUInt8(255); }, 0, 255},
      {[](CXValue& x) { x.SetUInt16(65535); }, 0, 65535},
      {[](CXValue& x) { x.SetInt8(-1); }, 0, -1},
      {[](CXValue& x) { x.SetInt16(static_cast<int16_t>(0xFFFF)); }, 0, -1},
      {[](CXValue& x) { x.SetInt32(-7); }, 0, -7},
      {[](CXValue& x) { x.SetIntType14(9); }, 0, 9},
      {[](CXValue& x) { x.SetUInt32(5); }, 105, 0},
      {[](CXValue& x) { x.SetDouble(5); }, 105, 0},
      {[](CXValue& x) { x.Retype(15, 0); }, 105, 0},
      {[](CXValue& x) { x.SetInt32(3); x.SetNullFlag(1); }, 105, 0},
      {[](CXValue& x) { x.SetInt32(3); x.SetFlag400(1); }, 105, 0},
      {[](CXValue& x) {}, 105, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    CXValue x;
    c.set(x);
    // The start value shows that a refusal also writes the output, setting it to 0.
    int32_t out = 1234;
    EXPECT_EQ(x.GetInt32(&out), c.answer);
    EXPECT_EQ(out, c.out);
  }
}

TEST(Value, CopyKeepsCodeAndFlagsExceptThatCode15BecomesCode8) {
  CXValue second;
  second.Retype(15, 0);
  int32_t n = 12;
  second.SetNative(&n);
  second.SetFlag400(1);
  CXValue copy(second);
  // Code 15 turns into 8 while flag 0x400 stays, giving 0x408.
  EXPECT_EQ(copy.TypeWord(), 0x408);
  EXPECT_EQ(PayloadInt32(copy), 12);

  CXValue absent;
  absent.SetNullFlag(1);
  CXValue copy_of_absent(absent);
  EXPECT_EQ(copy_of_absent.TypeWord(), kValueNullFlag);
}

TEST(Value, CopyingAnEmptyValueEmptiesTheTarget) {
  CXValue empty;
  empty.SetNullFlag(1);
  CXValue target;
  target.SetDouble(2.5);
  target.SetFlag400(1);
  // The code and flag of the target must both go: its type word becomes the source's 0x100, with
  // nothing left of the double or of 0x400.
  empty.Storage()->CopyTo(&target);
  EXPECT_EQ(target.TypeWord(), kValueNullFlag);
}

TEST(Value, CopyOntoItselfChangesNothing) {
  CXValue v;
  v.SetInt64(-9);
  v.SetNullFlag(1);
  v.SetFlag400(1);
  // A copy that first cleared or retyped its target would lose -9 here, since source and target
  // are the same object.
  v.Storage()->CopyTo(&v);
  EXPECT_EQ(v.TypeWord(), 0x509);
  int64_t out;
  std::memcpy(&out, v.Storage()->Payload(), 8);
  EXPECT_EQ(out, -9);
}

TEST_F(HostConversionTest, WithoutBoundEntryPointsConversionIsImpossible) {
  Bind(nullptr, nullptr, nullptr);
  CXValue v;
  v.SetInt32(4);
  EXPECT_EQ(v.ConvertTo(kHostTypeDouble), 105);
  EXPECT_EQ(v.TypeWord(), kHostTypeInt32);
  // An entry point without FinConversion is not enough either.
  Bind(FakeConvert, nullptr, nullptr);
  EXPECT_EQ(v.ConvertTo(kHostTypeDouble), 105);
  // The refusal comes before the host is called, not from its answer.
  EXPECT_EQ(gCalls.convert, 0);
}

TEST_F(HostConversionTest, ConvertsThroughTheHostAndKeepsTheFlags) {
  Bind(FakeConvert, nullptr, FakeFinish);
  CXValue v;
  v.SetInt32(5);
  v.SetNullFlag(1);
  v.SetFlag400(1);
  gCalls.answer = 7;  // a result below 100 is success, answered as it is
  EXPECT_EQ(v.ConvertTo(kHostTypeDouble), 7);
  EXPECT_EQ(v.TypeWord(), 0x500 | kHostTypeDouble);
  double d;
  std::memcpy(&d, v.Storage()->Payload(), 8);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(gCalls.convert, 1);
  EXPECT_EQ(gCalls.finish, 1);
  // The finishing call is given the code of the result, not that of the source.
  EXPECT_EQ(gCalls.finish_code, kHostTypeDouble);

  // Same code: no host call.
  EXPECT_EQ(v.ConvertTo(kHostTypeDouble), 0);
  EXPECT_EQ(gCalls.convert, 1);
}

TEST_F(HostConversionTest, HostFailureLeavesTheValueAsItWas) {
  Bind(FakeConvert, FakeConvertEx, FakeFinish);
  CXValue v;
  v.SetInt16(-4);
  v.SetFlag400(1);
  // The fake converts only Int32 to double, so this Int16 source gets 110, and the value passes
  // that on unchanged.
  EXPECT_EQ(v.ConvertTo(kHostTypeDouble), 110);
  EXPECT_EQ(gCalls.convert_ex, 1);
  EXPECT_EQ(gCalls.last_option, 1);
  // There is no result to finish after a failed conversion, so the finishing call must not be
  // made.
  EXPECT_EQ(gCalls.finish, 0);
  EXPECT_EQ(v.TypeWord(), 0x407);
  int32_t out;
  // GetInt32 refuses a flagged type word, so the flag is cleared before the payload can be
  // checked.
  v.SetFlag400(0);
  EXPECT_EQ(v.GetInt32(&out), 0);
  EXPECT_EQ(out, -4);
  // The extended entry point is preferred when the host has it.
  CXValue w;
  w.SetInt32(1);
  EXPECT_EQ(w.ConvertTo(kHostTypeDouble), 0);
  EXPECT_EQ(gCalls.convert_ex, 2);
  EXPECT_EQ(gCalls.convert, 0);
}

TEST_F(HostConversionTest, AddressFormsAreTakenFromTheBuffersFirstWord) {
  Bind(FakeConvertToAddress, nullptr, FakeFinish);
  // With this reference held, the value's own brings the count to 2, and its destruction returns
  // it to 1.
  gHostObject.AddRef();
  {
    CXValue v;
    v.SetInt32(1);
    EXPECT_EQ(v.ConvertTo(kHostTypeWideText), 0);
    EXPECT_EQ(v.TypeWord(), kHostTypeWideText);
    const char16_t* text = nullptr;
    EXPECT_EQ(v.Storage()->GetText(&text), 0);
    EXPECT_NE(text, kConverted);  // the value keeps its own copy
    EXPECT_EQ(std::u16string(text), kConverted);

    // The source is now the wide text from the first conversion; the fake accepts any source type.
    EXPECT_EQ(v.ConvertTo(kHostTypeOpaque30), 0);
    EXPECT_EQ(v.TypeWord(), kHostTypeOpaque30);
    void* held = nullptr;
    EXPECT_EQ(v.Storage()->GetStorage(&held), 0);
    EXPECT_EQ(held, static_cast<void*>(&gHostObject));
    // One reference is the test's and one the value's. GetStorage answered the address without
    // adding a third.
    EXPECT_EQ(gHostObject.RefCount(), 2);
    EXPECT_EQ(gCalls.finish, 2);
  }
  EXPECT_EQ(gHostObject.RefCount(), 1);
}

TEST_F(HostConversionTest, ValueArraysAreNotTakenFromTheHost) {
  Bind(FakeConvert, nullptr, FakeFinish);
  CXValue v;
  v.SetInt32(1);
  // FakeConvert would answer 110 for this code, so 105 together with zero calls shows that the
  // value refuses on its own.
  EXPECT_EQ(v.ConvertTo(kHostTypeValueArray), 105);
  EXPECT_EQ(gCalls.convert, 0);
  EXPECT_EQ(v.TypeWord(), kHostTypeInt32);
}

TEST(Value, StorageSlotsAnswerThroughTheRawTableByNumber) {
  CXValue v;
  v.SetInt32(-2);
  CXValueStorage* s = v.Storage();
  // The table address is the object's first word. The calls below fix the number, argument list
  // and answer of each slot used, so a change in the order of virtual methods shows up here.
  void** table = *reinterpret_cast<void***>(s);
  using SizeSlot = int (*)(CXValueStorage*, uint32_t*);
  using AddressSlot = int (*)(CXValueStorage*, void**);
  using BufferSlot = int (*)(CXValueStorage*, void*);
  using NoArgSlot = int (*)(CXValueStorage*);
  using AssignSlot = int (*)(CXValueStorage*, const void*);
  using DataSlot = int (*)(CXValueStorage*, const void*, uint32_t);
  using DataExSlot = int (*)(CXValueStorage*, const void*, uint32_t, uint32_t);
  using CopySlot = void (*)(CXValueStorage*, CXValue*);
  using DestroySlot = void (*)(CXValueStorage*, unsigned);

  uint32_t size = 0;
  void* address = nullptr;
  int32_t word = 0;
  EXPECT_EQ(reinterpret_cast<SizeSlot>(table[2])(s, &size), 0);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(reinterpret_cast<AddressSlot>(table[3])(s, &address), 0);
  EXPECT_EQ(address, s->Payload());
  EXPECT_EQ(reinterpret_cast<BufferSlot>(table[4])(s, &word), 0);
  EXPECT_EQ(word, -2);
  EXPECT_EQ(reinterpret_cast<SizeSlot>(table[5])(s, &size), 0);
  EXPECT_EQ(reinterpret_cast<AddressSlot>(table[6])(s, &address), 0);
  EXPECT_EQ(reinterpret_cast<BufferSlot>(table[7])(s, &word), 0);
  int32_t five = 5;
  reinterpret_cast<DataSlot>(table[8])(s, &five, 4);
  EXPECT_EQ(PayloadInt32(v), 5);
  int32_t six = 6;
  reinterpret_cast<AssignSlot>(table[9])(s, &six);
  EXPECT_EQ(PayloadInt32(v), 6);
  // Slots 10 and 11 do not apply to an integer and answer 105.
  EXPECT_EQ(reinterpret_cast<SizeSlot>(table[10])(s, &size), 105);
  EXPECT_EQ(reinterpret_cast<SizeSlot>(table[11])(s, &size), 105);
  EXPECT_EQ(reinterpret_cast<NoArgSlot>(table[12])(s), 1);
  EXPECT_EQ(reinterpret_cast<SizeSlot>(table[13])(s, &size), 0);
  EXPECT_EQ(reinterpret_cast<BufferSlot>(table[14])(s, &word), 0);
  EXPECT_EQ(reinterpret_cast<NoArgSlot>(table[15])(s), 0);
  // Slot 15 adds one and slot 16 takes one away: the payload goes from 6 to 7 and back to 6.
  EXPECT_EQ(PayloadInt32(v), 7);
  EXPECT_EQ(reinterpret_cast<NoArgSlot>(table[16])(s), 0);
  EXPECT_EQ(PayloadInt32(v), 6);
  int32_t eight = 8;
  reinterpret_cast<DataExSlot>(table[25])(s, &eight, 4, 0);
  EXPECT_EQ(PayloadInt32(v), 8);
  CXValue target;
  reinterpret_cast<CopySlot>(table[1])(s, &target);
  EXPECT_EQ(target.TypeWord(), kHostTypeInt32);
  EXPECT_EQ(PayloadInt32(target), 8);
  // Slot 0 destroys the storage object in place, so it is called after all other slots; s is no
  // longer an integer storage afterwards.
  reinterpret_cast<DestroySlot>(table[0])(s, 1);
  // The base table is back: sizes answer 102.
  EXPECT_EQ(v.Storage()->GetStorageSize(&size), 102);
  v.Clear();
}
