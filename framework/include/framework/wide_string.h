// CXWString: the framework's working string, a plain UTF-16 string owning one
// buffer of the platform's process heap (framework/memory.h; never the
// string heap), always sized to length + 1 units, with no spare capacity.
//
// Null and a buffer holding only the terminator are both the empty string.
// Text arguments that point into the string's own buffer are taken as they
// were before the operation changes the buffer. Out of memory leaves the
// string null (empty); operations do not report it.
//
// Where the XML component's and the chart component's forms of an operation
// behave differently both are here; the comment of each says which is which.
#pragma once

#include <cstdarg>

#include "platform/types.h"

class CXWString {
 public:
  // Tag of the formatting constructor: CXWString s(CXWString::kFormat, u"%d", 5).
  struct FormatTag {};
  static constexpr FormatTag kFormat{};

  CXWString() = default;
  CXWString(const CXWString& other);
  CXWString(CXWString&& other) noexcept;
  CXWString(const WCHAR* text);  // NOLINT: texts convert implicitly
  // Chart component: the first n units of text (AssignN).
  CXWString(const WCHAR* text, int n);
  // The formatted text (FormatV).
  CXWString(FormatTag, const WCHAR* format, ...);
  ~CXWString();

  CXWString& operator=(const CXWString& other);
  CXWString& operator=(CXWString&& other) noexcept;
  CXWString& operator=(const WCHAR* text);
  CXWString& operator=(WCHAR c);

  // ---- access ----
  // True when null or when the first unit is 0.
  bool IsEmpty() const;
  // Frees the buffer and stores null.
  void Empty();
  // The buffer, or a constant "" when null; never null.
  const WCHAR* GetText() const;
  // Units before the terminator; 0 when null.
  int GetLength() const;
  // Chart component: the unit at index (0 when null); index is at most the
  // length.
  WCHAR GetAt(int index) const;

  // ---- assignment ----
  // Null or empty text empties; the string's own buffer changes nothing;
  // otherwise the buffer is resized only when the length differs.
  void Assign(const WCHAR* text);
  void Assign(const CXWString& other);
  // Null empties; the first n units, or the whole text when it is shorter.
  void AssignN(const WCHAR* text, int n);
  // Chart component: null empties; exactly n units (the caller guarantees
  // them), then the terminator.
  void AssignExact(const WCHAR* text, int n);
  // 0 empties; otherwise the one-unit string.
  void AssignChar(WCHAR c);
  // Null empties; otherwise the 8-bit text converted from code_page.
  void AssignAnsi(const char* text, UINT code_page);
  // Resizes the buffer to n + 1 units and answers it, writing no terminator;
  // null (and the string left null) when out of memory or n is negative.
  WCHAR* AllocBuffer(int n);

  // ---- changing ----
  // Null: nothing; otherwise AppendN with the text's length.
  void Append(const WCHAR* text);
  // XML component's form: null text or negative n: nothing; at most n units
  // of text, stopping at a zero unit, are added. An empty string takes
  // AssignN, which leaves an allocated empty buffer even for zero units.
  void AppendN(const WCHAR* text, int n);
  // Chart component's form of AppendN: the same, but nothing at all happens
  // when no unit is left to add.
  void AppendNNonEmpty(const WCHAR* text, int n);
  // An empty string takes AssignChar; otherwise c is added.
  void AppendChar(WCHAR c);
  // An empty string takes Assign; otherwise text goes in front.
  void Prepend(const WCHAR* text);
  // Chart component: an empty string takes AssignChar; otherwise c goes in
  // front.
  void PrependChar(WCHAR c);
  // Every unit to upper case in place (platform CharUpperW).
  void MakeUpper();
  // Chart component: removes count units at index; index beyond the length:
  // nothing; index + count beyond the length: Truncate(index).
  void Delete(int index, int count);
  // Chart component: the text ends at index (the buffer is not shrunk);
  // index beyond the length: nothing.
  void Truncate(int index);
  // Chart component: trims white space at both ends (TrimText).
  void Trim();
  // Replaces every occurrence of old_text by new_text, exactly or, with
  // ignore_case, comparing upper-cased units. An empty old text or an empty
  // string changes nothing.
  void Replace(const WCHAR* old_text, const WCHAR* new_text, int ignore_case);
  // Chart component's form: occurrences are searched from start on; the text
  // before start is kept as it is.
  void Replace(const WCHAR* old_text, const WCHAR* new_text, int ignore_case, int start);

  // ---- reading ----
  // Up to count units from start; empty when start is beyond the length.
  CXWString Mid(int start, int count) const;
  // From start to the end; empty when start is beyond the length.
  CXWString Mid(int start) const;
  // Mid(0, n).
  CXWString Left(int n) const;
  // The leading run of units that belong to set.
  CXWString SpanIncluding(const WCHAR* set) const;
  // Index of the first c at or after start, -1 when absent or empty.
  int FindChar(WCHAR c, int start = 0) const;
  // Index of the first occurrence of text at or after start, compared
  // exactly; -1 when absent.
  int Find(const WCHAR* text, int start = 0) const;
  // The same, comparing units upper-cased; -1 when text cannot fit after
  // start.
  int FindNoCase(const WCHAR* text, int start = 0) const;
  // Index of the first unit that belongs to set, -1 when none.
  int FindOneOf(const WCHAR* set) const;
  // True when the texts differ exactly (null and "" are equal).
  bool operator!=(const CXWString& other) const;
  // Chart component: true when equal under CompareTextNoCase mode 2.
  bool EqualsNoCase(const CXWString& other) const;
  // Chart component: against a wide text; an empty string equals exactly the
  // empty text (and null).
  bool EqualsNoCase(const WCHAR* text) const;
  // Chart component: 1 and field n (from 0) between separators in out; 0
  // when the string is empty or has fewer fields.
  int GetField(int n, const WCHAR* separator, CXWString& out) const;

  // ---- formatting ----
  // Replaces the string by the formatted text (the platform's printf
  // convention: %s wide, %S and %hs 8-bit, I64, no %n). Answers 1, or 0 with
  // the string empty when the text would be too long or memory runs out.
  int Format(const WCHAR* format, ...);
  int FormatV(const WCHAR* format, va_list args);

 private:
  // Resizes to length + 1 units; false (string left null) when out of memory.
  bool Resize(int length);
  // True when p points into the current buffer (terminator included).
  bool Owns(const WCHAR* p) const;
  void ReplaceFrom(const WCHAR* old_text, const WCHAR* new_text, int ignore_case, int start);

  WCHAR* m_text = nullptr;
};
