// Where a code-page conversion puts its units: a caller's buffer of a given
// size, or nowhere when the caller only measures. The count goes on past the
// buffer's end so that a conversion can tell "does not fit" from "fits".
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform_text {

template <typename Unit>
class ConversionOutput {
 public:
  // buffer null or capacity 0: measure only.
  ConversionOutput(Unit* buffer, size_t capacity)
      : buffer_(capacity ? buffer : nullptr), capacity_(buffer ? capacity : 0) {}

  // False once the buffer is full (nothing more is written); measuring never
  // fills up.
  bool Put(Unit unit) {
    if (buffer_) {
      if (count_ >= capacity_) {
        full_ = true;
        return false;
      }
      buffer_[count_] = unit;
    }
    ++count_;
    return true;
  }
  bool PutAll(const Unit* units, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (!Put(units[i])) return false;
    return true;
  }

  bool measuring() const { return buffer_ == nullptr; }
  bool full() const { return full_; }
  uint64_t count() const { return count_; }

 private:
  Unit* buffer_;
  size_t capacity_;
  uint64_t count_ = 0;
  bool full_ = false;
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

}  // namespace platform_text
