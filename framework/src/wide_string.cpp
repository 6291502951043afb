/*
 * Implements a string that owns one zero-terminated buffer of WCHAR units, where a null pointer
 * also means the empty text. The length is not stored but found by scanning for the zero, so a
 * change has to leave a terminator in place. Buffers are sized through Resize, which empties the
 * string when the length is out of range or memory runs out. Input that may point into the
 * string's own buffer is copied first, or the result is built apart and then moved in.
 */
#include "framework/wide_string.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "char_services.h"
#include "framework/format_scan.h"
#include "framework/memory.h"
#include "framework/text_compare.h"
#include "framework/text_functions.h"
#include "framework/wide_text.h"
#include "platform/text.h"

namespace {

// GetText returns this for a null buffer, so its callers get a terminated text. It is shared and
// must not be written to.
const WCHAR kEmptyText[1] = {0};

// Longest string kept, in units.
constexpr int64_t kMaxLength = kMaxFormatLength;

// Units of a text argument as an int (texts are far below 2^31 units).
inline int LengthOf(const WCHAR* text) { return static_cast<int>(WideLength(text)); }

// True when unit c occurs in the terminated set.
inline bool InSet(const WCHAR* set, WCHAR c) { return c != 0 && WideFindChar(set, c) != nullptr; }

// Where needle occurs in text at or after start, exactly or upper-cased;
// -1 when absent.
int FindFrom(const WCHAR* text, int length, const WCHAR* needle, int needle_length, int start,
             bool ignore_case) {
  // With length 5 and start 3 only two units remain, so a needle of three is refused at once.
  if (needle_length > length - start) return -1;
  for (int i = start; i + needle_length <= length; ++i) {
    int k = 0;
    // Folding goes unit by unit, so a match has the same length as the needle; ReplaceFrom relies
    // on that when it skips old_length units.
    if (ignore_case) {
      while (k < needle_length && UpperChar(text[i + k]) == UpperChar(needle[k])) ++k;
    } else {
      while (k < needle_length && text[i + k] == needle[k]) ++k;
    }
    if (k == needle_length) return i;
  }
  return -1;
}

}  // namespace

// ---- life ----

CXWString::CXWString(const CXWString& other) { Assign(other.m_text); }

// The source is left with a null pointer, a valid empty string, so its destructor does not release
// the buffer taken here.
CXWString::CXWString(CXWString&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}

CXWString::CXWString(const WCHAR* text) { Assign(text); }

CXWString::CXWString(const WCHAR* text, int n) { AssignN(text, n); }

CXWString::CXWString(FormatTag, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  // A failed format leaves the string empty; unlike Format, the constructor cannot report it.
  FormatV(format, args);
  va_end(args);
}

CXWString::~CXWString() { ReleaseMemory(m_text); }

CXWString& CXWString::operator=(const CXWString& other) {
  Assign(other.m_text);
  return *this;
}

CXWString& CXWString::operator=(CXWString&& other) noexcept {
  // Without this test a self-move would free the buffer and then keep the freed pointer.
  if (this != &other) {
    ReleaseMemory(m_text);
    m_text = std::exchange(other.m_text, nullptr);
  }
  return *this;
}

CXWString& CXWString::operator=(const WCHAR* text) {
  Assign(text);
  return *this;
}

CXWString& CXWString::operator=(WCHAR c) {
  AssignChar(c);
  return *this;
}

// ---- private ----

bool CXWString::Resize(int length) {
  if (length < 0 || length > kMaxLength) {
    Empty();
    return false;
  }
  // The extra unit is for the terminator, which Resize does not write; that is left to the caller.
  size_t bytes = (static_cast<size_t>(length) + 1) * sizeof(WCHAR);
  // Kept apart from m_text until it is checked: on failure m_text still names the old block, and
  // Empty releases it.
  auto* buffer = static_cast<WCHAR*>(ResizeMemory(m_text, bytes));
  if (buffer == nullptr) {
    Empty();
    return false;
  }
  m_text = buffer;
  return true;
}

// Addresses are compared as integers, because the language does not settle the order of pointers
// into different blocks. A pointer to the terminator counts as owned.
bool CXWString::Owns(const WCHAR* p) const {
  if (m_text == nullptr || p == nullptr) return false;
  auto begin = reinterpret_cast<uintptr_t>(m_text);
  auto end = reinterpret_cast<uintptr_t>(m_text + WideLength(m_text));
  auto at = reinterpret_cast<uintptr_t>(p);
  return at >= begin && at <= end;
}

// ---- access ----

bool CXWString::IsEmpty() const { return m_text == nullptr || m_text[0] == 0; }

void CXWString::Empty() {
  ReleaseMemory(m_text);
  m_text = nullptr;
}

const WCHAR* CXWString::GetText() const { return m_text != nullptr ? m_text : kEmptyText; }

int CXWString::GetLength() const { return LengthOf(m_text); }

WCHAR CXWString::GetAt(int index) const {
  // An index equal to the length is allowed and reads the terminator, which is 0.
  if (m_text == nullptr || index < 0 || index > GetLength()) return 0;
  return m_text[index];
}

// ---- assignment ----

void CXWString::Assign(const WCHAR* text) {
  if (text == nullptr || text[0] == 0) {
    Empty();
    return;
  }
  if (text == m_text) return;
  // Resize could move or cut the buffer under text. With "abcdef" and text at m_text + 2, copy
  // holds "cdef" and its buffer then replaces this one.
  if (Owns(text)) {
    CXWString copy(text);
    *this = std::move(copy);
    return;
  }
  int length = LengthOf(text);
  // A text of the same length is written over the present buffer without resizing it.
  if (length != GetLength() || m_text == nullptr) {
    if (!Resize(length)) return;
  }
  std::memcpy(m_text, text, (static_cast<size_t>(length) + 1) * sizeof(WCHAR));
}

void CXWString::Assign(const CXWString& other) { Assign(other.m_text); }

void CXWString::AssignN(const WCHAR* text, int n) {
  if (text == nullptr) {
    Empty();
    return;
  }
  if (n < 0) n = 0;
  // Counting ends at n units or at a zero, whichever comes first: "ab" with n = 5 gives 2.
  int length = static_cast<int>(WideLengthBounded(text, static_cast<size_t>(n)));
  if (Owns(text)) {
    CXWString copy;
    copy.AssignN(text, length);
    *this = std::move(copy);
    return;
  }
  if (!Resize(length)) return;
  std::memcpy(m_text, text, static_cast<size_t>(length) * sizeof(WCHAR));
  m_text[length] = 0;
}

// Copies n units even across zeros, unlike AssignN, so the caller must have n readable units.
// GetLength still ends at the first zero.
void CXWString::AssignExact(const WCHAR* text, int n) {
  if (text == nullptr) {
    Empty();
    return;
  }
  if (n < 0) n = 0;
  if (m_text != nullptr && text >= m_text && text < m_text + GetLength() + 1) {
    CXWString copy;
    copy.AssignExact(text, n);
    *this = std::move(copy);
    return;
  }
  if (!Resize(n)) return;
  std::memcpy(m_text, text, static_cast<size_t>(n) * sizeof(WCHAR));
  m_text[n] = 0;
}

void CXWString::AssignChar(WCHAR c) {
  if (c == 0) {
    Empty();
    return;
  }
  if (!Resize(1)) return;
  m_text[0] = c;
  m_text[1] = 0;
}

void CXWString::AssignAnsi(const char* text, UINT code_page) {
  if (text == nullptr) {
    Empty();
    return;
  }
  size_t bytes = std::strlen(text);
  if (bytes > static_cast<size_t>(kMaxLength)) {
    Empty();
    return;
  }
  if (m_text != nullptr) {
    // Bytes inside this string's buffer are converted into a new string
    // first: resizing would move them or write over them.
    auto at = reinterpret_cast<uintptr_t>(text);
    auto begin = reinterpret_cast<uintptr_t>(m_text);
    // The range is counted in bytes and includes the terminator: three units take (3 + 1) * 2 = 8
    // bytes where WCHAR has two.
    if (at >= begin && at < begin + (WideLength(m_text) + 1) * sizeof(WCHAR)) {
      CXWString copy;
      copy.AssignAnsi(text, code_page);
      *this = std::move(copy);
      return;
    }
  }
  int n = static_cast<int>(bytes);
  if (!Resize(n)) return;
  // There is room for one unit per byte. An empty text skips the call, which treats a length of 0
  // as an error.
  int written = n == 0 ? 0 : MultiByteToWideChar(code_page, 0, text, n, m_text, n);
  if (written < 0 || written > n) written = 0;
  m_text[written] = 0;
  // Gives back the spare room. A two-byte UTF-8 letter yields one unit, so a buffer of three units
  // becomes two; the terminator is already in the part that stays.
  if (written != n) Resize(written);
}

WCHAR* CXWString::AllocBuffer(int n) {
  // The buffer is always length + 1 units: one of the same length is
  // already the size asked for.
  if (m_text != nullptr && n >= 0 && LengthOf(m_text) == n) return m_text;
  // No terminator is written for a resized buffer, so the caller must place one, at index n at the
  // latest, before another method scans the string.
  if (!Resize(n)) return nullptr;
  return m_text;
}

// ---- changing ----

void CXWString::Append(const WCHAR* text) {
  if (text == nullptr) return;
  AppendN(text, LengthOf(text));
}

void CXWString::AppendN(const WCHAR* text, int n) {
  if (text == nullptr || n < 0) return;
  // Never reads beyond n units nor past a zero unit of the text.
  int count = static_cast<int>(WideLengthBounded(text, static_cast<size_t>(n)));
  // An empty string may have no buffer to extend, so the text is assigned instead; AssignN also
  // copes with text inside this buffer.
  if (IsEmpty()) {
    AssignN(text, count);
    return;
  }
  if (count == 0) return;
  if (Owns(text)) {
    CXWString copy;
    copy.AssignN(text, count);
    // copy lies outside this buffer, so the second call does not enter this branch again.
    AppendN(copy.m_text, count);
    return;
  }
  int length = GetLength();
  // The sum is made in 64 bits, where two int lengths cannot overflow. Past the limit the whole
  // string is emptied, not cut.
  if (static_cast<int64_t>(length) + count > kMaxLength) {
    Empty();
    return;
  }
  if (!Resize(length + count)) return;
  std::memcpy(m_text + length, text, static_cast<size_t>(count) * sizeof(WCHAR));
  m_text[length + count] = 0;
}

void CXWString::AppendNNonEmpty(const WCHAR* text, int n) {
  if (text == nullptr || n < 0) return;
  // With nothing to add, AppendN would still give an empty string a one-unit buffer through
  // AssignN; returning here leaves m_text alone.
  if (WideLengthBounded(text, static_cast<size_t>(n)) < 1) return;
  AppendN(text, n);
}

void CXWString::AppendChar(WCHAR c) {
  if (IsEmpty()) {
    AssignChar(c);
    return;
  }
  if (c == 0) return;
  int length = GetLength();
  if (!Resize(length + 1)) return;
  m_text[length] = c;
  m_text[length + 1] = 0;
}

void CXWString::Prepend(const WCHAR* text) {
  if (IsEmpty()) {
    Assign(text);
    return;
  }
  int count = LengthOf(text);
  if (count == 0) return;
  int length = GetLength();
  if (static_cast<int64_t>(length) + count > kMaxLength) {
    Empty();
    return;
  }
  // The result is built in a second string, so text may point into this one and still be read.
  CXWString result;
  if (!result.Resize(length + count)) {
    Empty();
    return;
  }
  std::memcpy(result.m_text, text, static_cast<size_t>(count) * sizeof(WCHAR));
  std::memcpy(result.m_text + count, m_text, (static_cast<size_t>(length) + 1) * sizeof(WCHAR));
  *this = std::move(result);
}

void CXWString::PrependChar(WCHAR c) {
  if (IsEmpty()) {
    AssignChar(c);
    return;
  }
  if (c == 0) return;
  int length = GetLength();
  if (!Resize(length + 1)) return;
  // The ranges overlap, hence memmove. For "bc" three units move up by one, the terminator among
  // them, which frees index 0.
  std::memmove(m_text + 1, m_text, (static_cast<size_t>(length) + 1) * sizeof(WCHAR));
  m_text[0] = c;
}

void CXWString::MakeUpper() {
  if (!IsEmpty()) CharUpperW(m_text);
}

void CXWString::Delete(int index, int count) {
  int length = GetLength();
  if (index < 0 || index > length || count < 0) return;
  if (static_cast<int64_t>(index) + count > length) {
    Truncate(index);
    return;
  }
  // The terminator moves along, and the buffer keeps its size. Deleting 2 units at index 1 of
  // "abcdef" moves 6 - 1 - 2 + 1 = 4 units and leaves "adef".
  std::memmove(m_text + index, m_text + index + count,
               (static_cast<size_t>(length - index - count) + 1) * sizeof(WCHAR));
}

void CXWString::Truncate(int index) {
  if (m_text == nullptr || index < 0 || index > GetLength()) return;
  // Only the text gets shorter; the buffer keeps its size.
  m_text[index] = 0;
}

void CXWString::Trim() {
  if (!IsEmpty()) TrimText(m_text);
}

void CXWString::Replace(const WCHAR* old_text, const WCHAR* new_text, int ignore_case) {
  ReplaceFrom(old_text, new_text, ignore_case, 0);
}

void CXWString::Replace(const WCHAR* old_text, const WCHAR* new_text, int ignore_case, int start) {
  ReplaceFrom(old_text, new_text, ignore_case, start);
}

void CXWString::ReplaceFrom(const WCHAR* old_text, const WCHAR* new_text, int ignore_case,
                            int start) {
  const int old_length = LengthOf(old_text);
  if (old_length == 0 || IsEmpty()) return;
  const int length = GetLength();
  if (start < 0) start = 0;
  if (start > length) return;
  const int new_length = LengthOf(new_text);
  const bool fold = ignore_case != 0;

  int first = FindFrom(m_text, length, old_text, old_length, start, fold);
  // Without a match the string and its buffer stay as they are.
  if (first < 0) return;
  int64_t final_length = length;
  for (int at = first; at >= 0;
       at = FindFrom(m_text, length, old_text, old_length, at + old_length, fold)) {
    // This pass must search exactly as the copying pass below does, or the size of work would not
    // fit. Replacing "X" by "yz" in "aXbX" gives 4 + 2 * (2 - 1) = 6. Matches do not overlap, as
    // each search resumes behind the last one.
    final_length += new_length - old_length;
  }
  if (final_length > kMaxLength) return;  // the text is kept as it is

  // Results of up to 1024 units are built on the stack.
  WCHAR stack_buffer[1024 + 1];
  WCHAR* work = stack_buffer;
  if (final_length > 1024) {
    work =
        static_cast<WCHAR*>(AllocateMemory((static_cast<size_t>(final_length) + 1) * sizeof(WCHAR)));
    if (work == nullptr) {
      Empty();
      return;
    }
  }
  WCHAR* out = work;
  int from = 0;
  for (int at = first; at >= 0;
       at = FindFrom(m_text, length, old_text, old_length, at + old_length, fold)) {
    // This pass reads m_text and writes only to work, so inserted text is not searched again and
    // both arguments may point into this string.
    std::memcpy(out, m_text + from, static_cast<size_t>(at - from) * sizeof(WCHAR));
    out += at - from;
    if (new_length > 0) std::memcpy(out, new_text, static_cast<size_t>(new_length) * sizeof(WCHAR));
    out += new_length;
    from = at + old_length;
  }
  // Copies the rest together with its terminator. When the last match ended the text, from equals
  // length and only the zero is copied.
  std::memcpy(out, m_text + from, (static_cast<size_t>(length - from) + 1) * sizeof(WCHAR));

  const int result_length = static_cast<int>(final_length);
  // Resizing may invalidate old_text and new_text if they lay in this string, so they must not be
  // read from here on. If it fails, the string is empty and work is still released.
  if (Resize(result_length)) {
    std::memcpy(m_text, work, (static_cast<size_t>(result_length) + 1) * sizeof(WCHAR));
  }
  if (work != stack_buffer) ReleaseMemory(work);
}

// ---- reading ----

CXWString CXWString::Mid(int start, int count) const {
  CXWString result;
  int length = GetLength();
  if (IsEmpty() || start > length || count <= 0) return result;
  // The count is not reduced for the units before 0: Mid(-2, 3) of "abcdef" gives "abc".
  if (start < 0) start = 0;
  int available = length - start;
  result.AssignN(m_text + start, count < available ? count : available);
  return result;
}

CXWString CXWString::Mid(int start) const {
  int length = GetLength();
  if (start < 0) start = 0;
  // A start past the end makes the count negative, which yields an empty string.
  return Mid(start, length - start);
}

CXWString CXWString::Left(int n) const { return Mid(0, n); }

CXWString CXWString::SpanIncluding(const WCHAR* set) const {
  CXWString result;
  if (IsEmpty() || set == nullptr) return result;
  // InSet is false for a zero unit, so the loop below stops at the terminator at the latest.
  int n = 0;
  while (InSet(set, m_text[n])) ++n;
  result.AssignN(m_text, n);
  return result;
}

int CXWString::FindChar(WCHAR c, int start) const {
  int length = GetLength();
  // A start equal to the length is accepted and finds nothing, as only the terminator is left.
  if (IsEmpty() || c == 0 || start < 0 || start > length) return -1;
  const WCHAR* at = WideFindChar(m_text + start, c);
  return at != nullptr ? static_cast<int>(at - m_text) : -1;
}

int CXWString::Find(const WCHAR* text, int start) const {
  int length = GetLength();
  if (IsEmpty() || text == nullptr || start < 0 || start > length) return -1;
  // An empty text is found at start itself, even at the end of the string, because FindFrom then
  // has no unit to compare.
  return FindFrom(m_text, length, text, LengthOf(text), start, false);
}

int CXWString::FindNoCase(const WCHAR* text, int start) const {
  int length = GetLength();
  if (IsEmpty() || text == nullptr || start < 0 || start > length) return -1;
  return FindFrom(m_text, length, text, LengthOf(text), start, true);
}

int CXWString::FindOneOf(const WCHAR* set) const {
  if (IsEmpty() || set == nullptr) return -1;
  for (int i = 0; m_text[i] != 0; ++i) {
    if (InSet(set, m_text[i])) return i;
  }
  return -1;
}

bool CXWString::operator!=(const CXWString& other) const {
  return !WideEqual(m_text, other.m_text);
}

bool CXWString::EqualsNoCase(const CXWString& other) const {
  // GetText turns a null buffer into an empty text, so both forms of the empty string compare
  // alike.
  return CompareTextNoCase(GetText(), other.GetText(), kFoldIgnoreAccents) == 0;
}

bool CXWString::EqualsNoCase(const WCHAR* text) const {
  if (IsEmpty()) return (text == nullptr || text[0] == 0);
  if (text == nullptr) return false;
  return CompareTextNoCase(m_text, text, kFoldIgnoreAccents) == 0;
}

int CXWString::GetField(int n, const WCHAR* separator, CXWString& out) const {
  if (IsEmpty()) return 0;
  const WCHAR* start = nullptr;
  int length = 0;
  if (!FindField(m_text, n, separator, &start, &length)) return 0;
  // The field lies in m_text, yet out may be this same string, as AssignN copies such a text
  // first. When no field is found, out keeps its old content.
  out.AssignN(start, length);
  return 1;
}

// ---- formatting ----

int CXWString::Format(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int result = FormatV(format, args);
  va_end(args);
  return result;
}

int CXWString::FormatV(const WCHAR* format, va_list args) {
  // The text is built in a new buffer, so a format or an argument that
  // points into this string stays valid while it is read.
  if (format == nullptr) {
    Empty();
    // A null format counts as success with an empty text; 0 is kept for a format that failed.
    return 1;
  }
  va_list scan;
  // Reading the arguments uses up a va_list, so each pass works on its own copy and args stays
  // fresh for the next.
  va_copy(scan, args);
  long estimate = ScanFormatLength(format, scan);
  va_end(scan);
  if (estimate < 0) {
    Empty();
    return 0;
  }
  CXWString result;
  if (!result.Resize(static_cast<int>(estimate))) {
    Empty();
    return 0;
  }
  va_list pass;
  va_copy(pass, args);
  int written = _vsnwprintf(result.m_text, static_cast<size_t>(estimate) + 1, format, pass);
  va_end(pass);
  if (written < 0) {
    // The estimate fell short (a long precision, a wide character field):
    // measure exactly and format once more rather than cut the text.
    va_copy(pass, args);
    int needed = _vscwprintf(format, pass);
    va_end(pass);
    if (needed < 0 || needed > kMaxLength || !result.Resize(needed)) {
      Empty();
      return 0;
    }
    va_copy(pass, args);
    written = _vsnwprintf(result.m_text, static_cast<size_t>(needed) + 1, format, pass);
    va_end(pass);
    if (written < 0) {
      Empty();
      return 0;
    }
  }
  result.m_text[written] = 0;
  if (written == 0) {
    // An empty result gives up its buffer and takes the null form.
    result.Empty();
  } else if (written < estimate) {
    // Gives back the units that the estimate had too many: 20 estimated and 12 written leave a
    // buffer of 13 with the terminator.
    result.Resize(written);
  }
  *this = std::move(result);
  return 1;
}
