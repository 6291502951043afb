// A signed 128-bit two's complement integer for the host's conversions, which
// work on currencies of 80 bits and number texts up to 10^27. Written out
// over two 64-bit halves because 32-bit targets have no built-in 128-bit type.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace host {

class Int128 {
 public:
  constexpr Int128() = default;
  template <std::integral T>
  constexpr Int128(T value)  // NOLINT: converts like a built-in integer
      : m_high(IsBelowZero(value) ? ~uint64_t{0} : 0), m_low(static_cast<uint64_t>(value)) {}
  // The integer part of a finite value that lies within +-2^127.
  explicit Int128(double value) {
    bool negative = value < 0;
    double magnitude = negative ? -value : value;
    constexpr double kTwo64 = 18446744073709551616.0;
    auto high = static_cast<uint64_t>(magnitude / kTwo64);
    m_high = high;
    m_low = static_cast<uint64_t>(magnitude - static_cast<double>(high) * kTwo64);
    if (negative) *this = -*this;
  }

  // The low 64 bits, as a cast to a 64-bit integer would give them.
  constexpr uint64_t Low() const { return m_low; }
  constexpr bool IsNegative() const { return (m_high >> 63) != 0; }

  // Correctly rounded to nearest, as the built-in conversions round.
  explicit operator double() const {
    if (IsNegative()) return -static_cast<double>(-*this);
    if (m_high == 0) return static_cast<double>(m_low);
    // The top 64 bits, with any lower bit that is set folded into the last
    // one, round as the whole value does.
    int shift = 64 - LeadingZeros(m_high);
    uint64_t top = (m_high << (64 - shift)) | (m_low >> shift);
    if ((m_low << (64 - shift)) != 0) top |= 1;
    double result = static_cast<double>(top);
    for (int i = 0; i < shift; ++i) result *= 2;
    return result;
  }

  friend constexpr bool operator==(const Int128&, const Int128&) = default;
  friend constexpr std::strong_ordering operator<=>(const Int128& a, const Int128& b) {
    if (a.m_high != b.m_high) {
      return static_cast<int64_t>(a.m_high) <=> static_cast<int64_t>(b.m_high);
    }
    return a.m_low <=> b.m_low;
  }

  constexpr Int128 operator-() const { return Int128(~m_high, ~m_low) + Int128(0, 1); }

  friend constexpr Int128 operator+(const Int128& a, const Int128& b) {
    uint64_t low = a.m_low + b.m_low;
    return Int128(a.m_high + b.m_high + (low < a.m_low ? 1 : 0), low);
  }
  friend constexpr Int128 operator-(const Int128& a, const Int128& b) { return a + -b; }
  // The low 128 bits of the product, the same for signed and unsigned.
  friend constexpr Int128 operator*(const Int128& a, const Int128& b) {
    Int128 low = Multiply64(a.m_low, b.m_low);
    return Int128(low.m_high + a.m_high * b.m_low + a.m_low * b.m_high, low.m_low);
  }
  // Division truncates toward zero; the remainder has the dividend's sign.
  friend constexpr Int128 operator/(const Int128& a, const Int128& b) {
    Int128 quotient, remainder;
    DivideMagnitudes(a.Magnitude(), b.Magnitude(), quotient, remainder);
    return a.IsNegative() != b.IsNegative() ? -quotient : quotient;
  }
  friend constexpr Int128 operator%(const Int128& a, const Int128& b) {
    Int128 quotient, remainder;
    DivideMagnitudes(a.Magnitude(), b.Magnitude(), quotient, remainder);
    return a.IsNegative() ? -remainder : remainder;
  }
  friend constexpr Int128 operator|(const Int128& a, const Int128& b) {
    return Int128(a.m_high | b.m_high, a.m_low | b.m_low);
  }
  // Shifts by 0 to 127 bits; the right shift is arithmetic.
  friend constexpr Int128 operator<<(const Int128& a, int bits) {
    if (bits == 0) return a;
    if (bits >= 64) return Int128(a.m_low << (bits - 64), 0);
    return Int128((a.m_high << bits) | (a.m_low >> (64 - bits)), a.m_low << bits);
  }
  friend constexpr Int128 operator>>(const Int128& a, int bits) {
    if (bits == 0) return a;
    uint64_t fill = a.IsNegative() ? ~uint64_t{0} : 0;
    if (bits >= 64) {
      uint64_t low = bits == 64 ? a.m_high
                                : (a.m_high >> (bits - 64)) | (fill << (128 - bits));
      return Int128(fill, low);
    }
    return Int128((a.m_high >> bits) | (fill << (64 - bits)),
                  (a.m_low >> bits) | (a.m_high << (64 - bits)));
  }

  constexpr Int128& operator+=(const Int128& b) { return *this = *this + b; }
  constexpr Int128& operator-=(const Int128& b) { return *this = *this - b; }

 private:
  constexpr Int128(uint64_t high, uint64_t low) : m_high(high), m_low(low) {}

  template <std::integral T>
  static constexpr bool IsBelowZero(T value) {
    if constexpr (std::is_signed_v<T>) return value < 0;
    else return false;
  }

  static constexpr int LeadingZeros(uint64_t v) {
    int n = 0;
    for (uint64_t bit = uint64_t{1} << 63; bit != 0 && (v & bit) == 0; bit >>= 1) ++n;
    return n;
  }

  static constexpr Int128 Multiply64(uint64_t a, uint64_t b) {
    uint64_t a_low = a & 0xFFFFFFFFu, a_high = a >> 32;
    uint64_t b_low = b & 0xFFFFFFFFu, b_high = b >> 32;
    uint64_t low_low = a_low * b_low;
    uint64_t high_low = a_high * b_low;
    uint64_t low_high = a_low * b_high;
    uint64_t middle = (low_low >> 32) + (high_low & 0xFFFFFFFFu) + (low_high & 0xFFFFFFFFu);
    uint64_t high = a_high * b_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32);
    return Int128(high, (middle << 32) | (low_low & 0xFFFFFFFFu));
  }

  // The absolute value's bits, read as unsigned (so -2^127 gives 2^127).
  constexpr Int128 Magnitude() const { return IsNegative() ? -*this : *this; }

  // Long division of two unsigned 128-bit values, one bit at a time.
  static constexpr void DivideMagnitudes(Int128 n, Int128 d, Int128& quotient,
                                         Int128& remainder) {
    quotient = Int128();
    remainder = Int128();
    for (int bit = 127; bit >= 0; --bit) {
      remainder = remainder << 1;
      if (bit >= 64 ? ((n.m_high >> (bit - 64)) & 1) : ((n.m_low >> bit) & 1)) {
        remainder.m_low |= 1;
      }
      if (!LessUnsigned(remainder, d)) {
        remainder = remainder - d;
        if (bit >= 64) quotient.m_high |= uint64_t{1} << (bit - 64);
        else quotient.m_low |= uint64_t{1} << bit;
      }
    }
  }
  static constexpr bool LessUnsigned(const Int128& a, const Int128& b) {
    return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
  }

  uint64_t m_high = 0;
  uint64_t m_low = 0;
};

}  // namespace host
