// The host's property carrier, driven by slot number as a component's
// series does: slot 1 reads the value as a type code, slots 4-7 store one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/property_value.h"
#include "host/slot_call.h"

namespace {

using host::CallSlot;
using host::HostPropertyValue;
using host::HostValue;

// Checks the carrier in both directions: slot 1 converts the held value to the type a code asks
// for, and slots 4 to 7 replace it, with Value() showing what was stored. Slot 1 answers 1 on
// success and 0 on refusal. By the rows, a conversion may lose something: 3.75 is read as 3, and
// the integer 2 as the boolean 1.
TEST(HostPropertyValue, ReadsConvertExactlyOrNotAtAll) {
  struct Case {
    const char* name;
    HostValue value;
    int32_t code;
    int32_t answer;
    // A refused read expects 0x77, the preset from the loop, which proves that the destination was
    // left alone.
    uint32_t word;  // codes 1, 4 and 8
    const char16_t* text;  // code 18
  } cases[] = {
      {"integer as colour", HostValue::Integer(0xFF), 4, 1, 0xFF, nullptr},
      {"negative colour", HostValue::Integer(-5), 4, 0, 0x77, nullptr},
      {"number text as integer", HostValue::Text(u" 12 "), 8, 1, 12, nullptr},
      {"word text as integer", HostValue::Text(u"douze"), 8, 0, 0x77, nullptr},
      {"real as integer", HostValue::Real(3.75), 8, 1, 3, nullptr},
      {"integer as boolean", HostValue::Integer(2), 1, 1, 1, nullptr},
      {"integer as text", HostValue::Integer(-7), 18, 1, 0, u"-7"},
      {"text as text", HostValue::Text(u"Nord"), 18, 1, 0, u"Nord"},
      {"no value", HostValue::None(), 8, 0, 0x77, nullptr},
      {"a code properties never ask", HostValue::Integer(1), 12, 0, 0x77, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostPropertyValue value(c.value);
    // Code 18 writes a pointer, which may be wider than the 32-bit word, so it needs its own
    // destination. The ASSERT stops the test before a string is built from a null pointer.
    if (c.code == 18) {
      const char16_t* text = nullptr;
      ASSERT_EQ(CallSlot<int32_t>(&value, 1, c.code, static_cast<void*>(&text)), c.answer);
      EXPECT_EQ(std::u16string(text), c.text);
    } else {
      uint32_t word = 0x77;
      EXPECT_EQ(CallSlot<int32_t>(&value, 1, c.code, static_cast<void*>(&word)), c.answer);
      EXPECT_EQ(word, c.word);
    }
  }
}

// One carrier takes all four stores, so each must replace the type as well as the value left by
// the one before.
TEST(HostPropertyValue, StoresWhatTheSetterSlotsGive) {
  HostPropertyValue value;
  CallSlot<void>(&value, 4, int32_t{-3});
  EXPECT_EQ(value.Value(), HostValue::Integer(-3));
  CallSlot<void>(&value, 5, static_cast<const char16_t*>(u"Sud"));
  EXPECT_EQ(value.Value(), HostValue::Text(u"Sud"));
  // Slot 6 takes a number but stores a truth value: 4 becomes true.
  CallSlot<void>(&value, 6, int32_t{4});
  EXPECT_EQ(value.Value(), HostValue::Boolean(true));
  CallSlot<void>(&value, 7, 2.5);
  EXPECT_EQ(value.Value(), HostValue::Real(2.5));
}

}  // namespace
