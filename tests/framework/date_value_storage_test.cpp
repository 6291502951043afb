/*
 * Checks the date and time types of a host value. Dates and times are kept as digit text, up to 8
 * and 9 characters, while the date-time and duration types are 8-byte records. The free functions
 * that parse, pad and cut digits are tested first, then the storage slots built around these
 * formats. Output buffers are filled with a pattern beforehand, so a write beyond the expected
 * size is seen in the unit or byte behind it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/date_value_storage.h"

namespace {

// Copies a fixed number of units, so zeros inside and after the digits are compared as well.
std::u16string Units(const void* p, size_t n) {
  std::u16string s(n, u'\0');
  std::memcpy(s.data(), p, 2 * n);
  return s;
}

std::u16string Text(CXValue& v) {
  const char16_t* text = nullptr;
  EXPECT_EQ(v.Storage()->GetText(&text), 0);
  return text;
}

}  // namespace

TEST(DateValueStorage, ParseDigitFieldReadsFieldsAndPartialTails) {
  // With partial set, a field cut short by the end of the text counts as if zeros followed: in
  // "12" from position 1, the single digit 2 of three gives 200. Without it the same field gives
  // 0. Blanks and a sign are accepted in front, and a null text gives 0.
  struct Case {
    const char16_t* text;
    int start, count, partial;
    int32_t answer;
  } cases[] = {
      {u"12", 1, 3, 1, 200}, {u"12", 1, 3, 0, 0},     {u"12", 2, 3, 1, 0},  {u"19991231", 0, 4, 0, 1999},
      {u"19991231", 4, 2, 0, 12}, {u"19991231", 6, 2, 0, 31}, {u" -5x", 0, 4, 0, -5}, {u"ab", 0, 2, 0, 0},
      {u"", 0, 1, 1, 0},    {nullptr, 0, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "," << c.count << "," << c.partial);
    EXPECT_EQ(ParseDigitField(c.text, c.start, c.count, c.partial), c.answer);
  }
}

TEST(DateValueStorage, TextToDateTimeRecord) {
  // "1234567" is 12:34:56.7: 45,296 seconds and 700 ms, so 45,296,700. Missing fraction digits
  // count as zeros, and one to three of them are read.
  struct Case {
    const char16_t* text;
    uint32_t milliseconds;
  } cases[] = {
      {u"1234567", 45296700}, {u"123456", 45296000}, {u"12345678", 45296780},
      {u"123456789", 45296789}, {u"0000", 0},        {u"23595900", 86399000},
  };
  for (const Case& c : cases) {
    unsigned char record[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(TimeFromText(record, c.text), 1);
    uint32_t ms;
    std::memcpy(&ms, record + 4, 4);
    EXPECT_EQ(ms, c.milliseconds);
    EXPECT_EQ(record[0], 0xAA);  // the date half is not touched
  }
  unsigned char record[8] = {};
  EXPECT_EQ(DateFromText(record, u"20240229"), 1);
  // The date half holds the day, the month and then the year in two bytes, low byte first.
  EXPECT_EQ(record[0], 29);
  EXPECT_EQ(record[1], 2);
  EXPECT_EQ(record[2] | (record[3] << 8), 2024);
  DateTimeInit(record);
  for (unsigned char b : record) EXPECT_EQ(b, 0);
}

TEST(DateValueStorage, DigitCopiesPadAndTerminate) {
  char16_t out[12];
  std::memset(out, 0x55, sizeof out);
  // Short times are filled up with the digit 0 to the requested length and then terminated.
  TimeCopyPadded(out, u"12", 9);
  EXPECT_EQ(Units(out, 10), std::u16string(u"120000000\0", 10));
  TimeCopyPadded(out, u"12", 4);
  EXPECT_EQ(std::u16string(out), u"1200");
  TimeInit(out, 9);
  EXPECT_EQ(std::u16string(out), u"000000000");

  std::memset(out, 0x55, sizeof out);
  // Dates are filled with zero units instead of the digit 0, up to and including the terminator at
  // index 8; index 9 must keep the pattern.
  CopyDateDigits(out, u"1999", 8);
  EXPECT_EQ(Units(out, 9), std::u16string(u"1999\0\0\0\0\0", 9));
  EXPECT_EQ(out[9], 0x5555);
  CopyDateDigits(out, u"19991231", 4);
  EXPECT_EQ(Units(out, 5), std::u16string(u"1999\0", 5));
}

TEST(DateValueStorage, DateSlots) {
  CXValue v;
  v.Retype(kHostTypeDate, 0);
  CXValueStorage* s = v.Storage();
  EXPECT_EQ(Text(v), u"");
  uint32_t size = 0;
  EXPECT_EQ(s->GetDataSize(&size), 0);
  // Eight digits and a terminator at two bytes each, reported even while the date is empty.
  EXPECT_EQ(size, 18u);
  EXPECT_EQ(s->GetStorageSize(&size), 0);
  // This size counts characters: GetStorage below writes the same eight as 16 bytes.
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(s->GetRawSize(&size), 0);
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(s->GetTextLength(&size), 105);
  EXPECT_EQ(s->Increment(), 105);

  // A setter cuts text that is too long to the first eight digits, unlike the 8-bit slots below,
  // which refuse it.
  v.SetDate(u"1999123199");
  EXPECT_EQ(Text(v), u"19991231");
  v.SetDate(u"1999");
  EXPECT_EQ(Units(v.Storage()->Payload(), 9), std::u16string(u"1999\0\0\0\0\0", 9));
  v.SetDate(u"20240131");
  // Fetched again after the setters, because a setter can reset the storage.
  s = v.Storage();

  // Each copy slot writes what its size slot announced, no more.
  struct Copy {
    int (CXValueStorage::*slot)(void*);
    // CopyData includes the terminator, hence 18 bytes; the other two write the eight digits
    // alone, 16 bytes.
    size_t bytes;
    std::u16string units;
  } copies[] = {
      {&CXValueStorage::GetStorage, 16, u"20240131"},
      {&CXValueStorage::CopyData, 18, std::u16string(u"20240131\0", 9)},
      {&CXValueStorage::CopyRawData, 16, u"20240131"},
  };
  for (const Copy& c : copies) {
    char16_t out[12];
    std::memset(out, 0x77, sizeof out);
    EXPECT_EQ((s->*c.slot)(out), 0);
    EXPECT_EQ(Units(out, c.bytes / 2), c.units);
    EXPECT_EQ(out[c.bytes / 2], 0x7777);
  }

  // 8-bit text in code page 1252; the code page given to slot 22 is not used.
  EXPECT_EQ(s->AssignAnsiZ("19990101"), 9);
  EXPECT_EQ(Text(v), u"19990101");
  EXPECT_EQ(s->AssignAnsiZCP(65001, "2001"), 5);
  EXPECT_EQ(Text(v), u"2001");
  EXPECT_EQ(s->AssignAnsiZ("123456789012"), 0);  // does not fit: unchanged
  EXPECT_EQ(Text(v), u"2001");
  EXPECT_EQ(s->AssignAnsi("20010203", 8), 9);
  EXPECT_EQ(s->AssignWideZ(u"20050607"), 0);
  EXPECT_EQ(Text(v), u"20050607");
  // The length is in bytes, so 6 takes three characters.
  EXPECT_EQ(s->AssignData(u"1234567890", 6), 0);  // three characters of data
  EXPECT_EQ(Text(v), u"123");
}

TEST(DateValueStorage, TimeSlots) {
  CXValue v;
  v.Retype(kHostTypeTime, 0);
  CXValueStorage* s = v.Storage();
  // A new time reads as nine zero digits, whereas a new date reads as empty text.
  EXPECT_EQ(Text(v), u"000000000");
  uint32_t size = 0;
  EXPECT_EQ(s->GetStorageSize(&size), 0);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(s->GetDataSize(&size), 0);
  EXPECT_EQ(size, 20u);

  v.SetTime(u"1234");
  s = v.Storage();
  EXPECT_EQ(Text(v), u"1234");
  EXPECT_EQ(s->GetRawSize(&size), 0);
  // For a time the raw size follows the digits held: four digits are 8 bytes.
  EXPECT_EQ(size, 8u);
  char16_t out[12];
  std::memset(out, 0x77, sizeof out);
  EXPECT_EQ(s->CopyRawData(out), 0);
  EXPECT_EQ(Units(out, 4), u"1234");
  EXPECT_EQ(out[4], 0x7777);
  std::memset(out, 0x77, sizeof out);
  EXPECT_EQ(s->CopyData(out), 0);
  // The copy ends with the terminator after the fourth digit, not at the full width of nine.
  EXPECT_EQ(Units(out, 5), std::u16string(u"1234\0", 5));
  EXPECT_EQ(out[5], 0x7777);
  std::memset(out, 0x77, sizeof out);
  EXPECT_EQ(s->GetStorage(out), 0);
  EXPECT_EQ(out[9], 0x7777);

  EXPECT_EQ(s->AssignAnsiZ("123456789012"), 0);
  EXPECT_EQ(Text(v), u"1234");
  EXPECT_EQ(s->AssignAnsiZ("235959999"), 10);
  EXPECT_EQ(Text(v), u"235959999");
  v.SetTime(u"1234567890123");
  EXPECT_EQ(Text(v), u"123456789");
}

TEST(DateValueStorage, CopiesAndSelfAssignmentKeepTheDigits) {
  CXValue date;
  date.SetDate(u"20200101");
  date.SetNullFlag(1);
  CXValue copy(date);
  // Copying the value keeps the null flag, the 0x100 bit, along with the digits.
  EXPECT_EQ(copy.TypeWord(), 0x100 | kHostTypeDate);
  EXPECT_EQ(Text(copy), u"20200101");
  // A setter given the value's own digits keeps them although the flags
  // make it reset the storage first.
  date.SetDate(reinterpret_cast<const char16_t*>(date.Storage()->Payload()));
  EXPECT_EQ(date.TypeWord(), kHostTypeDate);
  EXPECT_EQ(Text(date), u"20200101");

  CXValue time;
  time.SetTime(u"101010500");
  time.SetFlag400(1);
  time.SetNative(time.Storage()->Payload());
  EXPECT_EQ(Text(time), u"101010500");
  CXValue time_copy(time);
  EXPECT_EQ(time_copy.TypeWord(), kHostTypeTime);
}

TEST(DateValueStorage, DateTimeAndDurationRecords) {
  for (uint16_t code : {kHostTypeDateTime, kHostTypeDuration}) {
    SCOPED_TRACE(code);
    CXValue v;
    v.Retype(code, 0);
    // Marks the bytes behind the 8-byte record. Changing to the other type and back makes the
    // storage initialise again, and the mark shows that no more than the record is cleared.
    std::memset(v.Storage()->Payload() + 8, 0xAB, 4);
    v.Retype(code == kHostTypeDateTime ? kHostTypeDuration : kHostTypeDateTime, 0);
    v.Retype(code, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v.Storage()->Payload()[i], 0);
    EXPECT_EQ(v.Storage()->Payload()[8], 0xAB);

    // Read as a date-time, the first half is 31 December 1999: 0x07CF is 1999 with the low byte
    // first.
    const unsigned char record[8] = {31, 12, 0xCF, 0x07, 1, 2, 3, 4};
    if (code == kHostTypeDateTime)
      v.SetDateTime(record);
    else
      v.SetDuration(record);
    CXValueStorage* s = v.Storage();
    EXPECT_EQ(v.TypeWord(), code);
    uint32_t size = 0;
    EXPECT_EQ(s->GetStorageSize(&size), 0);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(s->GetDataSize(&size), 0);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(s->GetRawSize(&size), 0);
    EXPECT_EQ(size, 8u);
    unsigned char out[10];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(s->CopyRawData(out), 0);
    EXPECT_EQ(std::memcmp(out, record, 8), 0);
    EXPECT_EQ(out[8], 0xEE);
    const char16_t* text;
    EXPECT_EQ(s->GetText(&text), 105);
    EXPECT_EQ(s->Increment(), 105);
    EXPECT_EQ(s->IsNotNegative(), 1);
    EXPECT_EQ(s->AssignAnsiZ("x"), 105);  // a short text is not read as a record
    EXPECT_EQ(s->AssignWideZ(u"x"), 105);
    // The refused texts must leave the record as it was.
    EXPECT_EQ(std::memcmp(s->Payload(), record, 8), 0);

    CXValue copy(v);
    EXPECT_EQ(copy.TypeWord(), code);
    EXPECT_EQ(std::memcmp(copy.Storage()->Payload(), record, 8), 0);
  }
}
