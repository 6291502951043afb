// The component's one converter between UTF-16 and UTF-8: host text (always
// UTF-16LE) to tree text and back, and UTF-16 document text to the UTF-8
// that the parser reads. Everything that turns one into the other goes
// through here (the document object, the named documents, the search, the
// edits, the XPath functions), so that a text converts, or fails to, the
// same way wherever it is handed over. No encoding handler is looked up.
//
// What does not convert:
//   UTF-16 to UTF-8: a surrogate that is not half of a pair (it has no UTF-8
//     form a parser would read back); with refuse_nul, also U+0000.
//   UTF-8 to UTF-16: a malformed sequence, an overlong form, an encoded
//     surrogate or a value above U+10FFFF. Only message texts are decoded
//     leniently (each bad byte becomes U+FFFD).
// A text that does not convert fails as a whole: nothing is half written.
//
// Results are allocated with malloc, end with a zero (one byte for UTF-8,
// one unit for UTF-16) that the sizes do not count, and are freed with free.
#pragma once

#include <cstddef>

#include "framework/wide_string.h"
#include "platform/types.h"

namespace xml {

enum class UTF16Order { kLittleEndian, kBigEndian };

// What the strict conversions refuse, and where.
struct UTF16Fault {
  size_t index = 0;      // unit (UTF-16) or byte (UTF-8) of the fault
  unsigned value = 0;    // the unit or byte found there
  bool is_nul = false;   // a zero unit inside the text
};

// ---- host text (native UTF-16 units) and tree text ----

// The longest UTF-8 result of the host text conversions, in bytes: libxml2
// and the document object's slots take sizes in an int, with room for a
// terminator.
inline constexpr size_t kMaxTreeTextBytes = 0x7FFFFFFF - 2;

// The UTF-8 size of count units of host text in *size; false (fault filled
// in when given) when the text does not convert.
bool MeasureHostText(const WCHAR* text, size_t count, size_t* size, UTF16Fault* fault);
// Writes count units that MeasureHostText accepted as UTF-8 at out, which
// holds size bytes, at least the measured size (no terminator is written);
// answers the byte after the last one.
unsigned char* WriteHostText(const WCHAR* text, size_t count, unsigned char* out, size_t size);
// A new UTF-8 copy of count units of host text, sized exactly; *size (when
// given) is its length. Null when the text does not convert, when the
// result would pass max_size bytes or memory runs out.
unsigned char* HostTextToUTF8(const WCHAR* text, size_t count, size_t max_size, size_t* size);
// The same for a zero-terminated host text, up to kMaxTreeTextBytes.
unsigned char* HostTextToUTF8(const WCHAR* text);

// The UTF-16 length of size bytes of UTF-8 in *count; false when the bytes
// do not convert.
bool MeasureUTF8(const unsigned char* text, size_t size, size_t* count);
// out holds the UTF-16 form of size bytes of UTF-8 (sized exactly); false
// when the bytes do not convert (out is left as it was) or memory runs out
// (out is left empty).
bool AssignUTF8(const unsigned char* text, size_t size, CXWString& out);
// The same for a zero-terminated text; null converts as the empty text.
bool AssignUTF8(const unsigned char* text, CXWString& out);
// Writes size bytes that MeasureUTF8 accepted as UTF-16 at out (exactly the
// measured count, no terminator); answers the unit after the last one.
WCHAR* WriteUTF8(const unsigned char* text, size_t size, WCHAR* out);

// ---- document text and other byte orders ----

// count units of UTF-16 in the given byte order (text need not be aligned)
// to UTF-8, refusing U+0000 when refuse_nul is set. Answers 1 with *out and
// *size, or 0 with *out null (fault filled in when given). Counts whose
// UTF-8 size could exceed max_size are refused.
int UTF16ToUTF8(const void* text, size_t count, UTF16Order order, bool refuse_nul,
                size_t max_size, unsigned char** out, size_t* size, UTF16Fault* fault);

// Streams UTF-16 host text to UTF-8 piece by piece, for a reader that takes
// the text a buffer at a time (the parser): each Read fills the buffer with
// whole characters only, so that no piece ends inside one.
class UTF16ToUTF8Stream {
 public:
  UTF16ToUTF8Stream(const void* text, size_t count, UTF16Order order)
      : m_text(static_cast<const unsigned char*>(text)), m_count(count), m_order(order) {}
  // Converts the next units into buffer (size at least 4, the longest
  // character); answers the bytes written, 0 at the end of the text, or -1
  // at a unit that does not convert (a lone surrogate or U+0000; Fault()
  // tells which and where).
  int Read(unsigned char* buffer, int size);
  const UTF16Fault& Fault() const { return m_fault; }
  bool Failed() const { return m_failed; }

 private:
  const unsigned char* m_text;
  size_t m_count;
  UTF16Order m_order;
  size_t m_next = 0;
  UTF16Fault m_fault;
  bool m_failed = false;
};

// size bytes of UTF-8 to UTF-16LE units. Strict: text that does not convert
// answers 0 with *out null. Lenient: each bad byte becomes U+FFFD and the
// answer is 1 unless memory runs out.
int UTF8ToUTF16(const unsigned char* text, size_t size, bool lenient, WCHAR** out,
                size_t* count);

// Units before the terminator.
size_t UTF16Length(const WCHAR* text);

}  // namespace xml
