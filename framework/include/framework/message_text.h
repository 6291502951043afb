// Message texts by number: copied or loaded from this library's message block
// (or first from the host's message callback, which only the chart component
// accepts), and formatted with their inserts through the platform's message
// formatter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/types.h"

class CXWString;

// The values for %1, %2, ... of a message pattern, in order, each a wide text
// or a number. Built from the call's arguments, so the formatter knows how
// many were given and of which kind, and never reads a value that is not
// there: a pattern that uses more inserts than given, or an insert of the
// other kind, is not formatted.
class MessageInserts {
 public:
  static constexpr int kMax = 9;
  enum Kind : BYTE { kText, kNumber };

  MessageInserts() = default;
  template <class... A>
  static MessageInserts Of(const A&... values) {
    static_assert(sizeof...(A) <= kMax, "too many message inserts");
    MessageInserts inserts;
    (inserts.Add(values), ...);
    return inserts;
  }

  void AddText(const WCHAR* text);  // null reads as ""
  void AddNumber(uintptr_t value);

  template <class T>
  void Add(const T& value) {
    if constexpr (std::is_convertible_v<const T&, const WCHAR*>) {
      AddText(value);
    } else if constexpr (std::is_enum_v<T>) {
      Add(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      AddNumber(static_cast<uintptr_t>(static_cast<intptr_t>(value)));
    } else if constexpr (std::is_integral_v<T>) {
      AddNumber(static_cast<uintptr_t>(value));
    } else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
      AddNumber(reinterpret_cast<uintptr_t>(value));
    } else {
      static_assert(!sizeof(T), "a message insert is a wide text or a number");
    }
  }

  int Count() const { return m_count; }
  Kind KindAt(int i) const { return m_kinds[i]; }
  uintptr_t ValueAt(int i) const { return m_values[i]; }

 private:
  int m_count = 0;
  uintptr_t m_values[kMax] = {};
  Kind m_kinds[kMax] = {};
};

// True when every insert that the pattern names was given with a fitting kind
// (a text for a bare insert or "!s!", a number for "!d!", "!i!", "!u!", "!x!",
// "!X!", "!o!", "!c!", "!p!"), false otherwise.
bool CheckMessageInserts(const WCHAR* pattern, const MessageInserts& inserts);

// Formats the pattern with the inserts into out; answers the characters
// produced. Failure (bad syntax, inserts that do not fit the pattern, an
// empty result): 0 and out emptied.
DWORD FormatWithInserts(const WCHAR* pattern, CXWString& out, const MessageInserts& inserts);

// The host's message callback: (message number, buffer, size in characters)
// -> characters of the text, 0 when it has none.
typedef int (*MessageCallback)(DWORD number, WCHAR* buffer, int size);

// Chart component, command 2: the callback asked first for every message
// text. The XML component never sets one, so without a callback the
// functions below are the XML component's forms.
void SetMessageCallback(MessageCallback callback);
MessageCallback GetMessageCallback();
// The callback's answer (0 without a callback).
int CallMessageCallback(DWORD number, WCHAR* buffer, int size);
// 1 and the host's text in out when the callback has one, 0 otherwise.
int LoadMessageFromCallback(DWORD number, CXWString& out);

// Copies the message text into the buffer; answers the characters written,
// terminator included, or 0 when no message has the number, when the buffer
// cannot hold the whole text, or for a null buffer or a size below 1.
int CopyMessageText(DWORD number, WCHAR* buffer, int size);
// 1 and the message text in out when the message exists, 0 otherwise.
int LoadMessageText(DWORD number, CXWString& out);
// Loads and formats a message: 1 when it exists and formatting produced
// text, 0 otherwise (out then empty).
int FormatMessageText(DWORD number, CXWString& out, const MessageInserts& inserts);

// The host's block of command 3 (message text by number). Address fields
// are pointer-width.
struct MessageTextRequest {
  DWORD reserved;  // not read
  DWORD number;
  WCHAR* buffer;
  LONG size;   // characters
  LONG count;  // written by the component: characters stored, terminator
               // included, 0 when none
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(MessageTextRequest) == 20);
static_assert(offsetof(MessageTextRequest, number) == 4);
static_assert(offsetof(MessageTextRequest, buffer) == 8);
static_assert(offsetof(MessageTextRequest, size) == 12);
static_assert(offsetof(MessageTextRequest, count) == 16);
#endif

// Command 3: fills the request's buffer and count. A null request is ignored.
void AnswerMessageTextRequest(MessageTextRequest* request);
