// FormatMessageW: a pattern (given, or the system text of an error number)
// with its escapes and inserts. Typed inserts (%1!d!) go through the printf
// engine with the insert's argument.
//
// Choices of this platform:
// - %n is a hard line break, "\r\n" (the break of the system texts too).
// - Width FORMAT_MESSAGE_MAX_WIDTH_MASK turns each line break of the pattern
//   (CR LF, LF or CR) into one space; any other width keeps the pattern's
//   line breaks as they are (no wrapping).
// - With an argument array, insert n reads element n - 1 (and the elements
//   after it for '*' widths): the array has no count, so the caller's array
//   must hold every element the pattern names.
// - A result longer than kMaxMessageLength characters fails.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/text.h"
#include "text/system_messages.h"
#include "text/wide_format.h"

namespace platform {
namespace {

constexpr uint64_t kMaxMessageLength = 1u << 22;
constexpr int kMaxInsert = 99;
constexpr DWORD kKnownFlags = FORMAT_MESSAGE_MAX_WIDTH_MASK | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                              FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_STRING |
                              FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                              FORMAT_MESSAGE_ARGUMENT_ARRAY;

uint64_t DoubleBits(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}
double BitsDouble(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Insert n of an argument array: element n - 1, then the ones after it.
class ArrayInsert final : public FormatArguments {
 public:
  ArrayInsert(const DWORD_PTR* array, int number) : m_array(array), m_index(number - 1) {}
  int Int() override { return static_cast<int>(Next()); }
  int64_t Int64() override {
    if (sizeof(DWORD_PTR) >= 8) return static_cast<int64_t>(Next());
    uint64_t low = Next(), high = Next();  // two words, low first
    return static_cast<int64_t>(low | (high << 32));
  }
  intptr_t Word() override { return static_cast<intptr_t>(Next()); }
  double Double() override { return sizeof(DWORD_PTR) >= 8 ? BitsDouble(Next()) : BitsDouble(Int64()); }
  const void* Pointer() override { return reinterpret_cast<const void*>(Next()); }

 private:
  uint64_t Next() { return m_array[m_index++]; }
  const DWORD_PTR* m_array;
  size_t m_index;
};

// Inserts from a va_list. Each insert's arguments are fetched at its first
// use, in the types its conversion asks for, and kept for later uses of the
// same number. Numbers skipped over (%3 used before %1 and %2) are fetched
// first as one pointer-width word each, as the arguments come in order.
//
// A later use must ask for the kept arguments in the same types: a va_list
// does not say what it holds, so reading a kept double as a text address (or
// asking for more arguments than were kept) would read something that was
// never passed. Such a use marks the inserts as misused and the whole
// message is refused.
class VaListInserts {
 public:
  explicit VaListInserts(va_list* args) : m_args(args) {}

  FormatArguments& For(int number) {
    while (m_fetched < number - 1) {
      ++m_fetched;
      m_values[m_fetched].push_back({Kind::kSkipped, reinterpret_cast<uintptr_t>(va_arg(*m_args, const void*))});
    }
    m_source = Source(this, number, number > m_fetched);
    if (number > m_fetched) m_fetched = number;
    return m_source;
  }

  bool misused() const { return m_misused; }

 private:
  // kSkipped: a word fetched for a number skipped over, later readable as
  // any one-word kind (an integer or a text) as the arguments are words.
  enum class Kind { kInt, kInt64, kWord, kDouble, kPointer, kSkipped };
  static bool Matches(Kind kept, Kind asked) {
    if (kept == Kind::kSkipped) return asked == Kind::kInt || asked == Kind::kWord || asked == Kind::kPointer;
    return kept == asked;
  }
  struct Kept {
    Kind kind;
    uint64_t bits;
  };

  class Source final : public FormatArguments {
   public:
    Source() = default;
    Source(VaListInserts* owner, int number, bool fetch) : m_owner(owner), m_number(number), m_fetch(fetch) {}
    int Int() override {
      return static_cast<int>(m_fetch ? Keep(Kind::kInt, static_cast<int64_t>(va_arg(*m_owner->m_args, int)))
                                      : Replay(Kind::kInt));
    }
    int64_t Int64() override {
      return static_cast<int64_t>(m_fetch ? Keep(Kind::kInt64, va_arg(*m_owner->m_args, long long))
                                          : Replay(Kind::kInt64));
    }
    intptr_t Word() override {
      return static_cast<intptr_t>(m_fetch ? Keep(Kind::kWord, va_arg(*m_owner->m_args, intptr_t))
                                           : Replay(Kind::kWord));
    }
    double Double() override {
      return BitsDouble(m_fetch ? Keep(Kind::kDouble, static_cast<int64_t>(DoubleBits(va_arg(*m_owner->m_args, double))))
                                : Replay(Kind::kDouble));
    }
    const void* Pointer() override {
      if (!m_fetch) return reinterpret_cast<const void*>(static_cast<uintptr_t>(Replay(Kind::kPointer)));
      const void* value = va_arg(*m_owner->m_args, const void*);
      Keep(Kind::kPointer, static_cast<int64_t>(reinterpret_cast<uintptr_t>(value)));
      return value;
    }

   private:
    uint64_t Keep(Kind kind, int64_t value) {
      m_owner->m_values[m_number].push_back({kind, static_cast<uint64_t>(value)});
      return static_cast<uint64_t>(value);
    }
    // A misused replay answers 0 (a null text prints as "(null)"), so nothing
    // is read through it before the message is refused.
    uint64_t Replay(Kind kind) {
      const auto& kept = m_owner->m_values[m_number];
      if (m_replayed >= kept.size() || !Matches(kept[m_replayed].kind, kind)) {
        m_owner->m_misused = true;
        return 0;
      }
      return kept[m_replayed++].bits;
    }
    VaListInserts* m_owner = nullptr;
    int m_number = 0;
    bool m_fetch = false;
    size_t m_replayed = 0;
  };

  va_list* m_args;
  int m_fetched = 0;
  bool m_misused = false;
  std::vector<Kept> m_values[kMaxInsert + 1];
  Source m_source;
};

bool IsSystemLanguage(DWORD language) {
  // Neutral, the defaults and English; the texts exist in English only.
  DWORD primary = language & 0x3FF;
  return language == 0 || primary == 0 || primary == 0x09;
}

enum class Outcome { kDone, kBadPattern, kTooLong };

struct Options {
  bool ignore_inserts;
  bool join_lines;
  const DWORD_PTR* array;     // argument array, or null
  VaListInserts* va_inserts;  // va_list inserts, or null
};

Outcome FormatPattern(const char16_t* p, const Options& options, WideSink& out) {
  while (*p) {
    if (out.over_limit()) return Outcome::kTooLong;
    char16_t c = *p;
    if (c == u'\r' || c == u'\n') {
      if (!options.join_lines) {
        out.Put(c);
        ++p;
        continue;
      }
      out.Put(u' ');
      p += (c == u'\r' && p[1] == u'\n') ? 2 : 1;
      continue;
    }
    if (c != u'%') {
      const char16_t* run = p;
      while (*p && *p != u'%' && *p != u'\r' && *p != u'\n') ++p;
      out.Write(run, static_cast<size_t>(p - run));
      continue;
    }
    char16_t next = p[1];
    if (next >= u'1' && next <= u'9') {
      const char16_t* start = p;
      int number = next - u'0';
      p += 2;
      if (*p >= u'0' && *p <= u'9') number = number * 10 + (*p++ - u'0');
      std::u16string format = u"%s";
      if (*p == u'!') {
        const char16_t* close = p + 1;
        while (*close && *close != u'!') ++close;
        if (!*close) return Outcome::kBadPattern;
        // The type is one conversion: a '%' inside it would start another
        // directive that consumes arguments the insert does not have.
        if (std::find(p + 1, close, u'%') != close) return Outcome::kBadPattern;
        format.assign(u"%").append(p + 1, close);
        p = close + 1;
      }
      if (options.ignore_inserts) {
        out.Write(start, static_cast<size_t>(p - start));
        continue;
      }
      FormatStatus status;
      if (options.array) {
        ArrayInsert source(options.array, number);
        status = FormatWide(format.c_str(), source, out);
      } else if (options.va_inserts) {
        status = FormatWide(format.c_str(), options.va_inserts->For(number), out);
        if (options.va_inserts->misused()) return Outcome::kBadPattern;
      } else {
        return Outcome::kBadPattern;  // an insert without arguments
      }
      if (status == FormatStatus::kRefused) return Outcome::kBadPattern;
      continue;
    }
    p += 2;
    switch (next) {
      case u'0': return Outcome::kDone;  // ends the text, no line break
      case u'n': out.Write(u"\r\n", 2); break;
      case u'r': out.Put(u'\r'); break;
      case u't': out.Put(u'\t'); break;
      case u'%': case u'.': case u'!': case u' ': out.Put(next); break;
      case 0:  // a '%' ending the pattern
        out.Put(u'%');
        return out.over_limit() ? Outcome::kTooLong : Outcome::kDone;
      default:  // not an escape: kept as it is
        out.Put(u'%');
        out.Put(next);
        break;
    }
  }
  return out.over_limit() ? Outcome::kTooLong : Outcome::kDone;
}

DWORD Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace
}  // namespace platform

using namespace platform;

PLATFORM_API DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD id, DWORD language,
                                  LPWSTR buffer, DWORD size, va_list* args) {
  bool allocate = flags & FORMAT_MESSAGE_ALLOCATE_BUFFER;
  if (!buffer || (flags & ~kKnownFlags)) return Fail(ERROR_INVALID_PARAMETER);
  auto* allocated = reinterpret_cast<LPWSTR*>(buffer);
  if (allocate) *allocated = nullptr;

  const char16_t* pattern;
  if (flags & FORMAT_MESSAGE_FROM_STRING) {
    if (!source || (flags & (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE)))
      return Fail(ERROR_INVALID_PARAMETER);
    pattern = static_cast<const char16_t*>(source);
  } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
    // Modules carry no message tables here: only the system texts are searched.
    if (!IsSystemLanguage(language)) return Fail(ERROR_RESOURCE_LANG_NOT_FOUND);
    pattern = SystemMessageText(id);
    if (!pattern) return Fail(ERROR_MR_MID_NOT_FOUND);
  } else if (flags & FORMAT_MESSAGE_FROM_HMODULE) {
    return Fail(ERROR_MR_MID_NOT_FOUND);
  } else {
    return Fail(ERROR_INVALID_PARAMETER);
  }

  va_list copy;
  bool have_va_list = args && !(flags & FORMAT_MESSAGE_ARGUMENT_ARRAY);
  if (have_va_list) va_copy(copy, *args);
  VaListInserts va_inserts(have_va_list ? &copy : nullptr);
  Options options;
  options.ignore_inserts = flags & FORMAT_MESSAGE_IGNORE_INSERTS;
  options.join_lines = (flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) == FORMAT_MESSAGE_MAX_WIDTH_MASK;
  options.array = (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) ? reinterpret_cast<const DWORD_PTR*>(args) : nullptr;
  options.va_inserts = have_va_list ? &va_inserts : nullptr;

  // Room for the text: a given buffer holds size units with the terminator.
  uint64_t limit = allocate ? kMaxMessageLength : std::min<uint64_t>(size ? size - 1 : 0, kMaxMessageLength);
  std::u16string text;
  WideSink out(&text, limit);
  Outcome outcome = FormatPattern(pattern, options, out);
  if (have_va_list) va_end(copy);

  if (outcome == Outcome::kBadPattern) return Fail(ERROR_INVALID_PARAMETER);
  if (outcome == Outcome::kTooLong || out.over_limit() || (!allocate && size == 0))
    return Fail(allocate ? ERROR_OUTOFMEMORY : ERROR_INSUFFICIENT_BUFFER);
  size_t length = text.size();
  if (allocate) {
    if (length == 0) {
      SetLastError(ERROR_SUCCESS);
      return 0;  // nothing to hand over
    }
    size_t units = std::max<size_t>(length + 1, size);
    auto* block = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, units * sizeof(WCHAR)));
    if (!block) return Fail(ERROR_OUTOFMEMORY);
    std::memcpy(block, text.data(), length * sizeof(WCHAR));
    block[length] = u'\0';
    *allocated = block;
  } else {
    std::memcpy(buffer, text.data(), length * sizeof(WCHAR));
    buffer[length] = u'\0';
  }
  if (length == 0) SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(length);
}
