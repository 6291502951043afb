// Fixed-point currency: an 80-bit two's complement count of millionths.
#pragma once

#include <cstdint>

// Characters CXCurrency::ToText needs: a sign, 18 integer digits, '.', six
// decimals and the terminator.
constexpr int kCurrencyTextSize = 27;

// The 10-byte currency of host type 10. The number is the 80-bit integer of
// the five words (least significant word first) divided by 1 000 000. Values
// made by Parse lie within +-(2^79 - 1) millionths.
struct CXCurrency {
  uint16_t words[5];

  // Two's complement negation of the first count words (the framework always
  // negates all five).
  void NegateWords(int count);
  void Negate();
  // value = value * 10 + digit. Answers 1, or 0 when the result no longer
  // fits in 79 bits plus sign (the value keeps the new bits).
  int AppendDigit(char16_t digit);
  // Reads optional spaces, an optional sign, digits, '.' and up to six
  // decimals (further decimals are dropped). Answers this, or null on
  // overflow, in which case the value holds what was read so far.
  CXCurrency* Parse(const char16_t* text);
  // The double rounded to six decimals; answers 0 when it does not fit (or
  // is not a finite number).
  int FromDouble(double value);
  double ToDouble() const;
  // Writes the shortest decimal text (no trailing zeros after the point)
  // into destination, which holds kCurrencyTextSize characters.
  char16_t* ToText(char16_t* destination) const;
  // Adds units whole units (1 000 000 millionths each) exactly. Answers 0, or
  // 1 when the result would leave +-(2^79 - 1) millionths; the value is then
  // unchanged.
  int AddUnits(int32_t units);

  bool IsNegative() const { return (words[4] & 0x8000) != 0; }
};
static_assert(sizeof(CXCurrency) == 10, "CXCurrency is a 10-byte host record");
