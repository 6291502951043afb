// Where a code-page conversion puts its units: a caller's buffer of a given
// size, or nowhere when the caller only measures. The count goes on past the
// buffer's end so that a conversion can tell "does not fit" from "fits".
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

template <typename Unit>
class ConversionOutput {
 public:
  // buffer null or capacity 0: measure only.
  ConversionOutput(Unit* buffer, size_t capacity)
      : m_buffer(capacity ? buffer : nullptr), m_capacity(buffer ? capacity : 0) {}

  // False once the buffer is full (nothing more is written); measuring never
  // fills up.
  bool Put(Unit unit) {
    if (m_buffer) {
      if (m_count >= m_capacity) {
        m_full = true;
        return false;
      }
      m_buffer[m_count] = unit;
    }
    ++m_count;
    return true;
  }
  bool PutAll(const Unit* units, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (!Put(units[i])) return false;
    return true;
  }

  bool measuring() const { return m_buffer == nullptr; }
  bool full() const { return m_full; }
  uint64_t count() const { return m_count; }

 private:
  Unit* m_buffer;
  size_t m_capacity;
  uint64_t m_count = 0;
  bool m_full = false;
};

using WideOutput = ConversionOutput<char16_t>;
using ByteOutput = ConversionOutput<char>;

// How a codec ended.
enum class CodecResult { kDone, kInvalidInput, kBufferFull };

// What to write for a character the code page cannot hold.
struct DefaultCharacter {
  char bytes[2];
  int length;       // 1 or 2
  bool* used;       // set when the default character was written (may be null)
};

}  // namespace platform
