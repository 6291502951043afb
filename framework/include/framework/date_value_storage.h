// Storage classes of CXValue for the host's dates, times, date-times and
// durations, and the digit-field routines that give fresh values their
// defaults. Dates and times are fixed-width UTF-16 digit texts, so a value
// hands its text to the host as it is; date-times and durations are 8-byte
// records.
#pragma once

#include <cstdint>

#include "framework/numeric_value_storage.h"
#include "framework/value.h"

// Texts fresh values are made from: the empty date and the time "0000".
extern const char16_t* const kDefaultDateText;
extern const char16_t* const kDefaultTimeText;

// The number in count characters of text from start (leading white space and
// a sign allowed; reading stops at the first non-digit). A field running
// past the end of the text answers 0, unless partial is non-zero and the
// field starts inside the text: it is then shortened to the end and the
// number multiplied by 10 for each missing character.
int32_t ParseDigitField(const char16_t* text, int start, int count, int partial);
// Fill the date half (day, month, year from YYYYMMDD) or the time half
// (milliseconds since midnight from HHMMSS and up to three millisecond
// digits) of an 8-byte date-time record; answer 1.
int DateFromText(void* record, const char16_t* text);
int TimeFromText(void* record, const char16_t* text);
// The record of the default date and time (all zero).
void DateTimeInit(void* record);
// Copy at most min(n, 8) characters of text to the payload, zero-filled
// after a shorter text, terminated at min(n, 8). DateInit copies the default
// date text.
void CopyDateDigits(void* payload, const char16_t* text, int n);
void DateInit(void* payload, int n);
// Copy at most 9 characters of text (zero-filled, terminated at 9), then put
// '0' digits from the end of the copied text up to min(n, 9) and terminate
// there. TimeInit copies the default time text.
void TimeCopyPadded(void* payload, const char16_t* text, int n);
void TimeInit(void* payload, int n);
// The two 32-bit words of a duration, low word first.
void SetDurationWords(void* payload, uint32_t low, uint32_t high);

// Code 24 (N = 8, YYYYMMDD) and code 25 (N = 9, HHMMSSCCC): N digits and a
// terminator in the payload.
template <int N>
class CXDigitTextStorage : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override { ReinstallBase(); }
  int GetStorageSize(uint32_t* size) override;     // N characters
  int GetStorageAddress(void** address) override;  // the digit text
  int GetStorage(void* buffer) override;           // N characters, no terminator
  int GetDataSize(uint32_t* size) override;        // (N + 1) x 2
  int GetDataAddress(void** address) override;
  int CopyData(void* buffer) override;  // the text and its terminator
  // At most size / 2 characters of the data, as Assign.
  int AssignData(const void* data, uint32_t size) override;
  // At most N characters, zero-filled after a shorter text, terminated at N.
  int Assign(const void* native) override;
  int GetText(const char16_t** text) override;
  // Terminated 8-bit text in code page 1252: at most N characters; answers
  // the characters converted with the terminator, or 0 (the value is then
  // unchanged) when the text does not fit or does not convert.
  int AssignAnsiZ(const char* text) override;

 protected:
  // Characters of the digit text before its terminator.
  uint32_t TextLength() const;
  // Copies at most limit characters of source into the payload, zero-filled
  // up to N, and terminates at N.
  void Store(const void* source, uint32_t limit);
};

class CXDateStorage final : public CXDigitTextStorage<8> {
 public:
  void CopyTo(CXValue* target) override;
  int GetRawSize(uint32_t* size) override;  // 16
  int CopyRawData(void* buffer) override;   // the 8 characters, zero-filled, no terminator
  bool Init() {
    DateInit(Payload(), 8);
    return true;
  }
};

class CXTimeStorage final : public CXDigitTextStorage<9> {
 public:
  void CopyTo(CXValue* target) override;
  int GetRawSize(uint32_t* size) override;  // the text length x 2
  int CopyRawData(void* buffer) override;   // the text, no terminator
  bool Init() {
    TimeInit(Payload(), 9);
    return true;
  }
};

// The 8 bytes of a date-time or duration record.
struct CXRecord8 {
  unsigned char bytes[8];
};
static_assert(sizeof(CXRecord8) == 8);

// Code 26: byte 0 day, byte 1 month, bytes 2-3 year, bytes 4-7 milliseconds
// since midnight. No text, no arithmetic.
class CXDateTimeStorage final : public CXScalarStorage<CXRecord8> {
 public:
  void CopyTo(CXValue* target) override;
  bool Init() {
    DateTimeInit(Payload());
    return true;
  }
};

// Code 27: two 32-bit words, low word first.
class CXDurationStorage final : public CXScalarStorage<CXRecord8> {
 public:
  void CopyTo(CXValue* target) override;
  bool Init() {
    SetDurationWords(Payload(), 0, 0);
    return true;
  }
};
