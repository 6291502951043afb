// Message texts by number and their formatting with inserts.
#include "framework/message_text.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "framework/memory.h"
#include "framework/message_block.h"
#include "framework/wide_string.h"
#include "platform/core.h"
#include "platform/text.h"

namespace {

constexpr UINT kMessageCodePage = 1252;
// Size of the first buffer offered to the host's callback.
constexpr int kCallbackBufferSize = 256;
// Texts of this many characters or more are refused.
constexpr int kMaxTextLength = 0x7fffff00;

const WCHAR kEmptyText[] = u"";

std::atomic<MessageCallback> gCallback{nullptr};

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The kind of value a "!...!" type specification reads, or -1 for one that
// is not accepted: floating point, 8-bit texts, 64-bit numbers, widths or
// precisions taken from the arguments (each would read a value of another
// size than the one word an insert has).
int KindOfSpecification(const WCHAR* begin, const WCHAR* end) {
  if (begin == end) return -1;
  for (const WCHAR* p = begin; p < end; ++p) {
    if (*p == u'*' || *p == u'S' || *p == u'h' || *p == u'I' || *p == u'L' || *p == u'q' ||
        (*p == u'l' && p + 1 < end && p[1] == u'l'))
      return -1;
  }
  switch (end[-1]) {
    case u's':
      return MessageInserts::kText;
    case u'd': case u'i': case u'u': case u'x': case u'X': case u'o': case u'c': case u'p':
      return MessageInserts::kNumber;
    default:
      return -1;
  }
}

}  // namespace

void MessageInserts::AddText(const WCHAR* text) {
  if (m_count >= kMax) return;
  m_kinds[m_count] = kText;
  m_values[m_count++] = reinterpret_cast<uintptr_t>(text ? text : kEmptyText);
}

void MessageInserts::AddNumber(uintptr_t value) {
  if (m_count >= kMax) return;
  m_kinds[m_count] = kNumber;
  m_values[m_count++] = value;
}

bool CheckMessageInserts(const WCHAR* pattern, const MessageInserts& inserts) {
  if (!pattern) return false;
  for (const WCHAR* p = pattern; *p; ++p) {
    if (*p != u'%') continue;
    ++p;
    if (!*p) return true;  // a lone '%' at the end reads nothing
    if (*p < u'1' || *p > u'9') continue;  // %%, %n, %0, %r, %t, %., %! ...
    int number = *p - u'0';
    if (IsDigit(p[1])) number = number * 10 + (*++p - u'0');
    if (number > inserts.Count()) return false;
    int kind = MessageInserts::kText;
    if (p[1] == u'!') {
      const WCHAR* begin = p + 2;
      const WCHAR* end = begin;
      while (*end && *end != u'!') ++end;
      if (!*end) return false;
      kind = KindOfSpecification(begin, end);
      p = end;
    }
    if (kind < 0 || kind != inserts.KindAt(number - 1)) return false;
  }
  return true;
}

DWORD FormatWithInserts(const WCHAR* pattern, CXWString& out, const MessageInserts& inserts) {
  out.Empty();
  if (!pattern || !CheckMessageInserts(pattern, inserts)) return 0;
  // The formatter reads the inserts from an array of pointer-width words;
  // entries beyond the given ones hold "".
  uintptr_t arguments[MessageInserts::kMax];
  for (int i = 0; i < MessageInserts::kMax; ++i) {
    arguments[i] = i < inserts.Count() ? inserts.ValueAt(i) : reinterpret_cast<uintptr_t>(kEmptyText);
  }
  WCHAR* result = nullptr;
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY, pattern,
      0, 0, reinterpret_cast<LPWSTR>(&result), 0, reinterpret_cast<va_list*>(arguments));
  if (n == 0 || !result || n >= static_cast<DWORD>(kMaxTextLength)) {
    if (result) LocalFree(result);
    return 0;
  }
  out.AssignN(result, static_cast<int>(n));
  LocalFree(result);
  return n;
}

void SetMessageCallback(MessageCallback callback) { gCallback.store(callback); }

MessageCallback GetMessageCallback() { return gCallback.load(); }

int CallMessageCallback(DWORD number, WCHAR* buffer, int size) {
  MessageCallback callback = gCallback.load();
  return callback ? callback(number, buffer, size) : 0;
}

int LoadMessageFromCallback(DWORD number, CXWString& out) {
  if (!GetMessageCallback()) return 0;
  // One more zeroed character than offered, so that the text is terminated
  // even when the host fills the whole buffer without a terminator.
  WCHAR first[kCallbackBufferSize + 1] = {};
  int n = CallMessageCallback(number, first, kCallbackBufferSize);
  if (n <= 0) return 0;
  if (n <= kCallbackBufferSize) {
    out.AssignN(first, n);
    return 1;
  }
  if (n >= kMaxTextLength - 1) return 0;
  int size = n + 1;  // room for the terminator
  const size_t bytes = (static_cast<size_t>(size) + 1) * sizeof(WCHAR);
  auto* second = static_cast<WCHAR*>(AllocateMemory(bytes));
  if (!second) return 0;
  std::memset(second, 0, bytes);
  int m = CallMessageCallback(number, second, size);
  int found = 0;
  if (m > 0) {
    out.AssignN(second, m < size ? m : size);
    found = 1;
  }
  ReleaseMemory(second);
  return found;
}

int CopyMessageText(DWORD number, WCHAR* buffer, int size) {
  if (!buffer || size < 1) return 0;
  if (GetMessageCallback()) {
    int n = CallMessageCallback(number, buffer, size);
    // An answer above the size is a text that does not fit.
    if (n > size) return 0;
    if (n > 0) return n;
  }
  const char* text = FindMessageText(number);
  if (!text) return 0;
  int n = MultiByteToWideChar(kMessageCodePage, 0, text, -1, buffer, size);
  if (n <= 0) {
    buffer[0] = 0;
    return 0;
  }
  return n;
}

int LoadMessageText(DWORD number, CXWString& out) {
  if (LoadMessageFromCallback(number, out)) return 1;
  const char* text = FindMessageText(number);
  if (!text) return 0;
  out.AssignAnsi(text, kMessageCodePage);
  return 1;
}

int FormatMessageText(DWORD number, CXWString& out, const MessageInserts& inserts) {
  CXWString pattern;
  if (!LoadMessageText(number, pattern)) {
    out.Empty();
    return 0;
  }
  return FormatWithInserts(pattern.GetText(), out, inserts) != 0 ? 1 : 0;
}

void AnswerMessageTextRequest(MessageTextRequest* request) {
  if (!request) return;
  request->count = CopyMessageText(request->number, request->buffer, request->size);
}
