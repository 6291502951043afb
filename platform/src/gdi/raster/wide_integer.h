// A signed 128-bit integer for the rasteriser's exact intermediates
// (products of two 33-bit coordinate differences and sums of them). The
// built-in type where the compiler has one; otherwise two 64-bit halves,
// for 32-bit targets.
#pragma once

#include <concepts>
#include <cstdint>

namespace platform {

#if defined(__SIZEOF_INT128__)

using WideInt = __int128;

#else

class WideInt {
 public:
  constexpr WideInt() = default;
  template <std::integral T>
  constexpr WideInt(T value)  // NOLINT: converts like a built-in integer
      : m_high(value < 0 ? ~uint64_t{0} : 0), m_low(static_cast<uint64_t>(static_cast<int64_t>(value))) {}

  explicit constexpr operator int64_t() const { return static_cast<int64_t>(m_low); }

  friend constexpr bool operator==(const WideInt&, const WideInt&) = default;
  friend constexpr bool operator<(const WideInt& a, const WideInt& b) {
    if (a.m_high != b.m_high) return static_cast<int64_t>(a.m_high) < static_cast<int64_t>(b.m_high);
    return a.m_low < b.m_low;
  }
  friend constexpr bool operator>(const WideInt& a, const WideInt& b) { return b < a; }
  friend constexpr bool operator<=(const WideInt& a, const WideInt& b) { return !(b < a); }
  friend constexpr bool operator>=(const WideInt& a, const WideInt& b) { return !(a < b); }

  friend constexpr WideInt operator+(const WideInt& a, const WideInt& b) {
    WideInt r;
    r.m_low = a.m_low + b.m_low;
    r.m_high = a.m_high + b.m_high + (r.m_low < a.m_low ? 1 : 0);
    return r;
  }
  constexpr WideInt operator-() const {
    WideInt r;
    r.m_low = ~m_low + 1;
    r.m_high = ~m_high + (r.m_low == 0 ? 1 : 0);
    return r;
  }
  friend constexpr WideInt operator-(const WideInt& a, const WideInt& b) { return a + -b; }
  friend constexpr WideInt operator*(const WideInt& a, const WideInt& b) {
    WideInt r = MultiplyHalves(a.m_low, b.m_low);
    r.m_high += a.m_high * b.m_low + a.m_low * b.m_high;
    return r;
  }
  // Quotient and remainder truncate towards zero, as the built-in types do.
  friend constexpr WideInt operator/(const WideInt& a, const WideInt& b) {
    WideInt q, r;
    Divide(a, b, q, r);
    return q;
  }
  friend constexpr WideInt operator%(const WideInt& a, const WideInt& b) {
    WideInt q, r;
    Divide(a, b, q, r);
    return r;
  }

 private:
  constexpr bool IsNegative() const { return (m_high >> 63) != 0; }

  static constexpr WideInt MultiplyHalves(uint64_t a, uint64_t b) {
    uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    WideInt r;
    r.m_low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    r.m_high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return r;
  }

  // Unsigned long division of the magnitudes, one bit a step.
  static constexpr void Divide(const WideInt& a, const WideInt& b, WideInt& quotient, WideInt& remainder) {
    bool negative_a = a.IsNegative(), negative_b = b.IsNegative();
    WideInt n = negative_a ? -a : a, d = negative_b ? -b : b;
    WideInt q, r;
    for (int bit = 127; bit >= 0; --bit) {
      r = r + r;
      uint64_t next = bit >= 64 ? (n.m_high >> (bit - 64)) & 1 : (n.m_low >> bit) & 1;
      r.m_low |= next;
      if (!Below(r, d)) {
        r = r - d;
        if (bit >= 64) q.m_high |= uint64_t{1} << (bit - 64);
        else q.m_low |= uint64_t{1} << bit;
      }
    }
    quotient = negative_a != negative_b ? -q : q;
    remainder = negative_a ? -r : r;
  }
  static constexpr bool Below(const WideInt& a, const WideInt& b) {  // unsigned
    return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
  }

  uint64_t m_high = 0;
  uint64_t m_low = 0;
};

#endif

// Floor and ceiling of a / b for b > 0, in 64-bit arithmetic when both fit
// (the common case, and much cheaper than a 128-bit division).
inline WideInt FloorDivide(const WideInt& a, const WideInt& b) {
  const WideInt low = INT64_MIN, high = INT64_MAX;
  if (a >= low && a <= high && b <= high) {
    int64_t n = static_cast<int64_t>(a), d = static_cast<int64_t>(b);
    int64_t q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
  }
  WideInt q = a / b;
  if (a % b != 0 && a < 0) q = q - 1;
  return q;
}
inline WideInt CeilDivide(const WideInt& a, const WideInt& b) { return -FloorDivide(-a, b); }

}  // namespace platform
