/*
 * Converts date and time digit text to and from the fixed payload bytes of value objects.
 * DateFromText and TimeFromText parse fixed digit positions into an eight-byte binary record,
 * while CopyDateDigits and TimeCopyPadded keep the digits as terminated text. CXDigitTextStorage
 * holds N units plus a zero unit, and its assigning methods go through Store, which cuts, pads and
 * terminates. The CopyTo methods hand the payload to a setter on the target, then carry the flags
 * over.
 */
#include "framework/date_value_storage.h"

#include <climits>
#include <cstring>

#include "framework/text_functions.h"
#include "platform/text.h"

const char16_t* const kDefaultDateText = u"";
const char16_t* const kDefaultTimeText = u"0000";

namespace {

void PutUnit(void* payload, int index, char16_t unit) {
  std::memcpy(static_cast<unsigned char*>(payload) + 2 * index, &unit, 2);
}

char16_t GetUnit(const void* payload, int index) {
  char16_t unit;
  std::memcpy(&unit, static_cast<const unsigned char*>(payload) + 2 * index, 2);
  return unit;
}

// Copies at most limit units of source (stopping at a zero unit) into out,
// zero-filled up to size units; source may overlap the destination.
void CopyUnitsPadded(void* out, const void* source, int limit, int size) {
  // The local buffer is what allows source and destination to overlap. It also caps size at 16. A
  // null source gives zeros, and a source that fills size units gets no terminator, so callers
  // that need one add it.
  char16_t units[16] = {};
  for (int i = 0; source != nullptr && i < limit && i < size; ++i) {
    units[i] = GetUnit(source, i);
    if (units[i] == 0) break;
  }
  std::memcpy(out, units, 2 * size);
}

}  // namespace

// When the text ends inside the field, partial decides: 0 gives 0, otherwise the missing places
// count as trailing zeros. For a 7-unit text, start 6 and count 3, count drops to 1 and factor
// rises to 100, so a final 5 reads as 500.
int32_t ParseDigitField(const char16_t* text, int start, int count, int partial) {
  int length = static_cast<int>(WideLengthUnaligned(text ? static_cast<const void*>(text) : u""));
  int64_t factor = 1;
  if (start < 0 || count < 0) return 0;
  if (start + count > length) {
    if (start >= length || partial == 0) return 0;
    while (start + count > length) {
      --count;
      factor *= 10;
    }
  }
  // Reads as the run-time library's decimal reader does: white space, a
  // sign, then digits up to the first other character.
  int i = start;
  int end = start + count;
  while (i < end && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t number = 0;
  for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    number = number * 10 + (text[i] - u'0');
    // Clamping after each digit keeps the next multiplication by ten inside int64, however long
    // the field is.
    if (number > INT32_MAX) number = INT32_MAX;
  }
  if (negative) number = -number;
  int64_t result = number * factor;
  if (result > INT32_MAX) return INT32_MAX;
  if (result < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(result);
}

// Digits 6-7 go to byte 0, digits 4-5 to byte 1 and the year to bytes 2-3, so 20240315 stores 15,
// 3 and 2024.
int DateFromText(void* record, const char16_t* text) {
  unsigned char* bytes = static_cast<unsigned char*>(record);
  bytes[0] = static_cast<unsigned char>(ParseDigitField(text, 6, 2, 0));
  bytes[1] = static_cast<unsigned char>(ParseDigitField(text, 4, 2, 0));
  uint16_t year = static_cast<uint16_t>(ParseDigitField(text, 0, 4, 0));
  std::memcpy(bytes + 2, &year, 2);
  return 1;
}

// Stores milliseconds since midnight in bytes 4 to 7, after the date part. The text 0130 gives 90
// minutes, hence 5400000.
int TimeFromText(void* record, const char16_t* text) {
  int64_t hours = ParseDigitField(text, 0, 2, 0);
  int64_t minutes = ParseDigitField(text, 2, 2, 0);
  int64_t seconds = ParseDigitField(text, 4, 2, 0);
  int64_t milliseconds = ParseDigitField(text, 6, 3, 1);
  if (milliseconds == 0) milliseconds = static_cast<int64_t>(ParseDigitField(text, 6, 2, 1)) * 10;
  if (milliseconds == 0) milliseconds = static_cast<int64_t>(ParseDigitField(text, 6, 1, 0)) * 100;
  uint32_t total = static_cast<uint32_t>(milliseconds + (seconds + (minutes + hours * 60) * 60) * 1000);
  std::memcpy(static_cast<unsigned char*>(record) + 4, &total, 4);
  return 1;
}

void DateTimeInit(void* record) {
  DateFromText(record, kDefaultDateText);
  TimeFromText(record, kDefaultTimeText);
}

void CopyDateDigits(void* payload, const char16_t* text, int n) {
  int limit = n < 8 ? (n < 0 ? 0 : n) : 8;
  CopyUnitsPadded(payload, text, limit, limit);
  PutUnit(payload, limit, 0);
}

void DateInit(void* payload, int n) { CopyDateDigits(payload, kDefaultDateText, n); }

void TimeCopyPadded(void* payload, const char16_t* text, int n) {
  // Ten units are written whatever n is, so the payload must hold 20 bytes. The zero at unit 9 has
  // to be there before the length is measured.
  CopyUnitsPadded(payload, text, 9, 9);
  PutUnit(payload, 9, 0);
  int limit = n < 9 ? (n < 0 ? 0 : n) : 9;
  int length = static_cast<int>(WideLengthUnaligned(payload));
  // Missing places become the digit 0, then the text is cut at limit: 1230 turns into 123000 for n
  // = 6 and into 12 for n = 2.
  for (int i = length; i < limit; ++i) PutUnit(payload, i, u'0');
  PutUnit(payload, limit, 0);
}

void TimeInit(void* payload, int n) { TimeCopyPadded(payload, kDefaultTimeText, n); }

void SetDurationWords(void* payload, uint32_t low, uint32_t high) {
  std::memcpy(payload, &low, 4);
  std::memcpy(static_cast<unsigned char*>(payload) + 4, &high, 4);
}

// ---- dates and times ----

template <int N>
uint32_t CXDigitTextStorage<N>::TextLength() const {
  uint32_t length = 0;
  while (length < N && GetUnit(Payload(), length) != 0) ++length;
  return length;
}

// limit counts units, not bytes. The payload needs N + 1 units, and source may be this payload
// itself.
template <int N>
void CXDigitTextStorage<N>::Store(const void* source, uint32_t limit) {
  CopyUnitsPadded(Payload(), source, limit < N ? limit : N, N);
  PutUnit(Payload(), N, 0);
}

template <int N>
int CXDigitTextStorage<N>::GetStorageSize(uint32_t* size) {
  *size = N;
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::GetStorage(void* buffer) {
  std::memcpy(buffer, Payload(), 2 * N);
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::GetDataSize(uint32_t* size) {
  *size = 2 * (N + 1);
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::GetDataAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
// Stops after the terminator, so 1230 copies 10 bytes and leaves the rest of the buffer untouched,
// although GetDataSize reports room for N + 1 units.
template <int N>
int CXDigitTextStorage<N>::CopyData(void* buffer) {
  std::memcpy(buffer, Payload(), 2 * (TextLength() + 1));
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::AssignData(const void* data, uint32_t size) {
  Store(data, size / 2);
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::Assign(const void* native) {
  Store(native, N);
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::GetText(const char16_t** text) {
  *text = reinterpret_cast<const char16_t*>(Payload());
  return kValueDone;
}
template <int N>
int CXDigitTextStorage<N>::AssignAnsiZ(const char* text) {
  if (text == nullptr) return 0;
  WCHAR converted[N + 1];
  // The count includes the terminator. A text of more than N characters does not fit, the call
  // returns 0 and the stored value stays as it was.
  int count = MultiByteToWideChar(1252, 0, text, -1, converted, N + 1);
  if (count <= 0) return 0;
  Store(converted, static_cast<uint32_t>(count));
  return count;
}

// The template bodies live in this source file, so other files can link against these two sizes.
template class CXDigitTextStorage<8>;
template class CXDigitTextStorage<9>;

void CXDateStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetDate(reinterpret_cast<const char16_t*>(Payload()));
  CopyFlagsTo(target);
}
int CXDateStorage::GetRawSize(uint32_t* size) {
  *size = 16;
  return kValueDone;
}
int CXDateStorage::CopyRawData(void* buffer) {
  CopyUnitsPadded(buffer, Payload(), 8, 8);
  return kValueDone;
}

void CXTimeStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetTime(reinterpret_cast<const char16_t*>(Payload()));
  CopyFlagsTo(target);
}
int CXTimeStorage::GetRawSize(uint32_t* size) {
  *size = 2 * TextLength();
  return kValueDone;
}
// Writes exactly the bytes GetRawSize reports, without a terminator; the text must not change
// between the two calls.
int CXTimeStorage::CopyRawData(void* buffer) {
  std::memcpy(buffer, Payload(), 2 * TextLength());
  return kValueDone;
}

// ---- date-times and durations ----

void CXDateTimeStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetDateTime(Payload());
  CopyFlagsTo(target);
}

void CXDurationStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetDuration(Payload());
  CopyFlagsTo(target);
}
