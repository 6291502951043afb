// The format settings object as the chart component reaches it: IXVM slot
// 123, then its slots by number, its count word in place and its records
// read word by word.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/host.h"
#include "host/slot_call.h"

namespace {

using host::CallSlot;

// Word w of a record, as the component reads it.
intptr_t Word(const void* record, int w) {
  // The copy goes through memcpy because the record is only known as raw bytes. The stride is the
  // pointer size, so word 4 starts 32 bytes in on a 64-bit build.
  intptr_t word = 0;
  std::memcpy(&word, static_cast<const char*>(record) + w * sizeof(intptr_t), sizeof word);
  return word;
}

// Takes word w as a pointer to null-terminated text. A null pointer gives the marker "(null)",
// which keeps an absent text distinct from an empty one.
std::u16string TextAt(const void* record, int w) {
  const auto* text = reinterpret_cast<const char16_t*>(Word(record, w));
  return text != nullptr ? std::u16string(text) : u"(null)";
}

// Reads the 32-bit count directly after the object's first pointer-sized field, so the place of
// the count in the object is itself under test.
int32_t CountWord(void* object) {
  int32_t count = 0;
  std::memcpy(&count, static_cast<char*>(object) + sizeof(void*), sizeof count);
  return count;
}

TEST(FormatSettings, SlotsRecordsAndCountAsTheComponentSeesThem) {
  host::Host h;
  host::HostFormatSettings& settings = h.FormatSettings();
  settings.number.decimals = 3;
  settings.number.decimalSeparator = u".";
  settings.number.groupingSeparator = u",";
  settings.number.negativePattern = 4;
  settings.currency.decimals = 1;
  settings.currency.decimalSeparator = u"d";
  settings.currency.groupingSeparator = u"g";
  settings.currency.positivePattern = 2;
  settings.currency.negativePattern = 15;
  settings.currency.currencyText = u"CHF";
  settings.time.amText = u"am";
  settings.time.pmText = u"pm";
  settings.time.maskText = u"HH:MM";
  settings.date.maskText = u"JJ.MM.AA";
  settings.date.dayNames = u"lu;ma";
  // An unset optional text has to reach the reader as a null pointer, checked below as word 18 of
  // the date record.
  settings.date.monthNames.reset();
  // The flags run from 1 to 5 so that the loop over slots 15 to 19 can expect slot - 14: slot 15
  // gives 1, slot 19 gives 5.
  settings.usesPlatformNumbers = 1;
  settings.usesPlatformCurrency = 2;
  settings.usesPlatformTime = 3;
  settings.usesPlatformDate = 4;
  settings.usesPlatformSizeUnits = 5;
  settings.sizeUnits = u"o;K;M;G;T";

  void* vm = h.VM();
  void* object = CallSlot<void*>(vm, 123, 0, 0);
  ASSERT_EQ(object, static_cast<void*>(&settings));
  EXPECT_EQ(CountWord(object), 1);
  // The component holds it by incrementing the count in place.
  ++*reinterpret_cast<int32_t*>(static_cast<char*>(object) + sizeof(void*));
  EXPECT_EQ(settings.RefCount(), 2);

  const void* number = CallSlot<const void*>(object, 8);
  EXPECT_EQ(Word(number, 0), 3);
  EXPECT_EQ(TextAt(number, 4), u".");
  EXPECT_EQ(TextAt(number, 5), u",");
  EXPECT_EQ(Word(number, 6), 4);
  const void* currency = CallSlot<const void*>(object, 10);
  EXPECT_EQ(Word(currency, 0), 1);
  EXPECT_EQ(TextAt(currency, 3), u"d");
  EXPECT_EQ(TextAt(currency, 4), u"g");
  EXPECT_EQ(Word(currency, 5), 2);
  EXPECT_EQ(Word(currency, 6), 15);
  EXPECT_EQ(TextAt(currency, 7), u"CHF");
  const void* time = CallSlot<const void*>(object, 12);
  EXPECT_EQ(TextAt(time, 0), u"am");
  EXPECT_EQ(TextAt(time, 1), u"pm");
  EXPECT_EQ(TextAt(time, 9), u"HH:MM");
  const void* date = CallSlot<const void*>(object, 14);
  EXPECT_EQ(TextAt(date, 7), u"JJ.MM.AA");
  EXPECT_EQ(TextAt(date, 17), u"lu;ma");
  EXPECT_EQ(TextAt(date, 18), u"(null)");
  for (int slot = 15; slot <= 19; ++slot) EXPECT_EQ(CallSlot<int32_t>(object, slot), slot - 14);
  EXPECT_EQ(std::u16string(CallSlot<const char16_t*>(object, 20)), u"o;K;M;G;T");

  // Records switched off answer null.
  settings.number.present = false;
  settings.date.present = false;
  EXPECT_EQ(CallSlot<const void*>(object, 8), nullptr);
  EXPECT_EQ(CallSlot<const void*>(object, 14), nullptr);

  // Slot 1 drops one reference and answers what remains: 2 becomes 1, then 0, and a further call
  // stays at 0. The object is still used below, so reaching 0 must not destroy it.
  EXPECT_EQ(CallSlot<int32_t>(object, 1), 1);
  EXPECT_EQ(CallSlot<int32_t>(object, 1), 0);
  EXPECT_EQ(CallSlot<int32_t>(object, 1), 0);

  // With served off the getter answers null. Reset brings back both the service and the defaults,
  // seen in the currency text, which was CHF and is the euro sign again.
  settings.served = false;
  EXPECT_EQ(CallSlot<void*>(vm, 123, 0, 0), nullptr);
  settings.Reset();
  EXPECT_EQ(CallSlot<void*>(vm, 123, 0, 0), object);
  EXPECT_EQ(TextAt(CallSlot<const void*>(object, 10), 7), u"\u20AC");
}

}  // namespace
