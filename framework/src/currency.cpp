/*
 * Keeps an amount as an 80-bit two's complement integer counting millionths, in five 16-bit words
 * with the least significant first, so 1.5 is held as 1500000. Parsing builds the number digit by
 * digit and printing takes it apart by repeated division by ten. Conversions from and to double go
 * through these same texts, so the rules of range and decimals lie in one place. Whole units are
 * added word by word with a carry.
 */
#include "framework/currency.h"

#include <charconv>
#include <cmath>
#include <cstring>

// Two's complement: invert, then add one. The carry runs over all five words whatever count is,
// and Negate passes 5 so that every word is inverted.
void CXCurrency::NegateWords(int count) {
  for (int i = 0; i < count; ++i) words[i] = static_cast<uint16_t>(~words[i]);
  // Add one, carrying through words that were 0xFFFF.
  for (int i = 0; i < 5; ++i) {
    words[i] = static_cast<uint16_t>(words[i] + 1);
    if (words[i] != 0) break;
  }
}

void CXCurrency::Negate() { NegateWords(5); }

// Multiplies the value by ten and adds the digit. A word gives at most 655359, so 32 bits suffice.
// Answers 0 when the result no longer fits below 2^79; the words are already changed by then.
int CXCurrency::AppendDigit(char16_t digit) {
  uint32_t carry = static_cast<uint32_t>(digit - u'0');
  for (int i = 0; i < 5; ++i) {
    uint32_t t = static_cast<uint32_t>(words[i]) * 10u + carry;
    words[i] = static_cast<uint16_t>(t);
    carry = t >> 16;
  }
  return (carry == 0 && (words[4] & 0x8000) == 0) ? 1 : 0;
}

// Stops at the first unit that does not belong to the number without treating it as an error:
// "12.5x" gives 12500000, and null or empty text gives 0. Only overflow answers null, and the
// words then hold a partial result.
CXCurrency* CXCurrency::Parse(const char16_t* text) {
  std::memset(words, 0, sizeof words);
  if (text == nullptr) text = u"";
  while (*text == u' ') ++text;
  bool negative = false;
  if (*text == u'-') {
    negative = true;
    ++text;
  } else if (*text == u'+') {
    ++text;
  }
  int decimals = 0;
  bool in_decimals = false;
  for (; *text != 0; ++text) {
    char16_t c = *text;
    bool digit = c >= u'0' && c <= u'9';
    if (!in_decimals) {
      if (c == u'.') {
        in_decimals = true;
        continue;
      }
      if (!digit) break;
      if (!AppendDigit(c)) return nullptr;
    } else {
      if (!digit) break;
      if (!AppendDigit(c)) return nullptr;
      if (++decimals == 6) break;  // further decimals are dropped
    }
  }
  // Pads to six decimals, so that "12.5" is scaled like "12.500000".
  for (; decimals < 6; ++decimals)
    if (!AppendDigit(u'0')) return nullptr;
  // The sign is applied last, because AppendDigit works on non-negative values only.
  if (negative) Negate();
  return this;
}

int CXCurrency::FromDouble(double value) {
  if (!std::isfinite(value)) return 0;
  // Fixed notation with six decimals, in the C locale whatever the process
  // locale is. An integer part of 198 digits or more is refused at once.
  char text[400];
  // Rounding to six decimals happens here, so Parse has none left to drop: 0.0000007 becomes
  // 0.000001.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  if (ec != std::errc()) return 0;
  const char* digits = text[0] == '-' ? text + 1 : text;
  // The 7 stands for the point and six decimals, leaving the number of integer digits.
  if ((end - digits) - 7 >= 198) return 0;
  char16_t wide[400];
  size_t n = static_cast<size_t>(end - text);
  for (size_t i = 0; i < n; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  wide[n] = 0;
  return Parse(wide) != nullptr ? 1 : 0;
}

double CXCurrency::ToDouble() const {
  char16_t wide[kCurrencyTextSize + 1];
  ToText(wide);
  char text[kCurrencyTextSize + 1];
  size_t n = 0;
  while (wide[n] != 0) {
    text[n] = static_cast<char>(wide[n]);
    ++n;
  }
  double result = 0.0;
  std::from_chars(text, text + n, result);
  return result;
}

char16_t* CXCurrency::ToText(char16_t* destination) const {
  CXCurrency magnitude = *this;
  bool negative = IsNegative();
  // The most negative value negates to itself, which read unsigned is 2^79.
  if (negative) magnitude.Negate();

  // Digits of the unsigned magnitude, least significant first.
  char16_t digits[32];
  int count = 0;
  int top = 4;
  while (top > 0 && magnitude.words[top] == 0) --top;
  for (;;) {
    uint32_t remainder = 0;
    for (int i = top; i >= 0; --i) {
      // The remainder is below 10, so t is at most 655359 and the quotient fits one word.
      uint32_t t = (remainder << 16) | magnitude.words[i];
      magnitude.words[i] = static_cast<uint16_t>(t / 10);
      remainder = t % 10;
    }
    digits[count++] = static_cast<char16_t>(u'0' + remainder);
    while (top >= 0 && magnitude.words[top] == 0) --top;
    if (top < 0) break;
  }
  while (count < 7) digits[count++] = u'0';  // at least "0.000000"

  char16_t text[kCurrencyTextSize];
  int n = 0;
  if (negative) text[n++] = u'-';
  // Digits from index 6 up are the integer part, the six below it the decimals.
  for (int i = count - 1; i >= 6; --i) text[n++] = digits[i];
  text[n++] = u'.';
  for (int i = 5; i >= 0; --i) text[n++] = digits[i];
  while (text[n - 1] == u'0') --n;
  // With the trailing zeros gone, 2000000 has become "2." and loses its point too, while 1500000
  // stays "1.5".
  if (text[n - 1] == u'.') --n;
  text[n] = 0;
  std::memcpy(destination, text, (n + 1) * sizeof(char16_t));
  return destination;
}

int CXCurrency::AddUnits(int32_t units) {
  // The addend as five words: |units| x 1 000 000, negated when units < 0.
  CXCurrency addend{};
  // Widened before negating, because the smallest int32_t has no positive counterpart in 32 bits.
  uint64_t magnitude = static_cast<uint64_t>(units < 0 ? -static_cast<int64_t>(units) : units) * 1000000u;
  for (int i = 0; i < 4; ++i) addend.words[i] = static_cast<uint16_t>(magnitude >> (16 * i));
  if (units < 0) addend.Negate();

  CXCurrency sum;
  uint32_t carry = 0;
  for (int i = 0; i < 5; ++i) {
    uint32_t t = static_cast<uint32_t>(words[i]) + addend.words[i] + carry;
    sum.words[i] = static_cast<uint16_t>(t);
    carry = t >> 16;
  }
  bool overflow = false;
  // A sum can only overflow when both operands have the same sign, and then its sign flips.
  if (units > 0) overflow = !IsNegative() && sum.IsNegative();
  if (units < 0) {
    overflow = IsNegative() && !sum.IsNegative();
    // -2^79 lies outside the range too.
    if (sum.words[4] == 0x8000 && sum.words[3] == 0 && sum.words[2] == 0 && sum.words[1] == 0 &&
        sum.words[0] == 0)
      overflow = true;
  }
  // Here 1 means overflow and 0 success, the reverse of FromDouble. On overflow the value keeps
  // its old amount.
  if (overflow) return 1;
  *this = sum;
  return 0;
}
