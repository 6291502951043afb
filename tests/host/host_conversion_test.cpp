// The host's conversion entry points: every code a value holds into the codes
// the components ask for, overflow, and what FinConversion releases.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "framework/buffer.h"
#include "framework/currency.h"
#include "framework/host_interfaces.h"
#include "framework/module_state.h"
#include "framework/string.h"
#include "framework/string_heap.h"
#include "framework/value.h"
#include "host/host.h"
#include "host/host_conversion.h"
#include "host_services.h"
#include "host_strings.h"

namespace {

// A source value: its code and, by code, an integer, a real or a text
// (currency, texts, dates, times, buffer bytes). A date-time takes
// YYYYMMDD from the integer and the milliseconds from the real.
struct Src {
  // Decides which of the fields below is read; the others keep their defaults.
  int code;
  int64_t i = 0;
  double d = 0;
  const char16_t* t = u"";
};

// Shorthands for sources that need one field only. A date-time needs both the integer and the
// real, so its cases are written out with braces.
Src I(int code, int64_t i) { return {code, i, 0, u""}; }
Src R(int code, double d) { return {code, 0, d, u""}; }
Src T(int code, const char16_t* t) { return {code, 0, 0, t}; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string UTF8(const std::u16string& s) { return host::UTF16ToUTF8(s); }

// std::to_chars gives the shortest text that reads back to the same value, whatever the locale.
// The expected texts rely on this: 0.1 as a float prints "0.1", but the same float widened to a
// double prints "0.10000000149011612". Byte-sized integers print as digits, not as characters.
template <class T>
std::string Num(T v) {
  char b[64];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

// The converted value in the buffer as a test reads it.
std::string Describe(const unsigned char* buffer, int code) {
  // The type of the argument fixes how many bytes are copied; its value is overwritten. The null
  // pointers passed below therefore only name a pointer type.
  auto load = [&](auto v) {
    std::memcpy(&v, buffer, sizeof v);
    return v;
  };
  switch (code) {
    // A boolean result is read as a full 32-bit word, like code 4, so stray upper bytes would show
    // in the printed number.
    case 1: case 4: return Num(load(uint32_t{}));
    case 2: return Num(load(uint8_t{}));
    case 3: return Num(load(uint16_t{}));
    case 5: return Num(load(uint64_t{}));
    case 6: return Num(load(int8_t{}));
    case 7: return Num(load(int16_t{}));
    case 8: case 14: case 15: return Num(load(int32_t{}));
    case 9: case 27: return Num(load(int64_t{}));
    case 10: {
      CXCurrency c;
      std::memcpy(c.words, buffer, 10);
      char16_t text[kCurrencyTextSize];
      return UTF8(c.ToText(text));
    }
    case 11: return Num(load(float{}));
    case 12: return Num(load(double{}));
    // Codes 16 and 19 leave a string handle in the buffer, while 18 leaves a plain pointer to
    // text. Both refer to storage outside the buffer, so the description has to be made before the
    // result is released.
    case 16: case 19: return UTF8(host::ReadStringHandle(load(static_cast<void*>(nullptr))));
    case 18: return UTF8(load(static_cast<const char16_t*>(nullptr)));
    // Here the characters lie in the buffer itself and must end with a null. A time of nine digits
    // plus its terminator takes 10 * 2 = 20 bytes, exactly the size of the buffer.
    case 17: case 24: case 25: return UTF8(reinterpret_cast<const char16_t*>(buffer));
    // Layout of a date-time: day in byte 0, month in byte 1, a 16-bit year at offset 2 and the
    // milliseconds of the day at offset 4. For example 12:34:56.700 is 45296 seconds and 700 ms,
    // printed as 45296700.
    case 26: {
      uint16_t year;
      uint32_t ms;
      std::memcpy(&year, buffer + 2, 2);
      std::memcpy(&ms, buffer + 4, 4);
      return Num(int{buffer[0]}) + "/" + Num(int{buffer[1]}) + "/" + Num(int{year}) + " " + Num(ms);
    }
    // Bytes are printed as pairs of hexadecimal digits with a space between them, so an empty
    // buffer gives an empty text.
    case 28: {
      std::string bytes = host::ReadBufferHandle(load(static_cast<void*>(nullptr)));
      std::string out;
      const char* hex = "0123456789ABCDEF";
      for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
      return out;
    }
    default: return "?";
  }
}

// Builds the source in a CXValue (or, for a host object, a bare payload),
// converts it, describes the result and releases it.
class Converter {
 public:
  explicit Converter(host::Host& h) : m_host(h) {}

  // Returns the status and the described result; the text stays empty when the conversion fails.
  // Building, converting, describing and releasing happen in that order, because the description
  // may follow pointers that the release ends.
  std::pair<int32_t, std::string> Run(const Src& s, int to, int mode) {
    CXValue v;
    std::u16string text = s.t;
    std::string bytes(text.begin(), text.end());  // texts below 256 as bytes
    // Stands in for the payload of a CXValue when the source is a host object; for the other codes
    // the payload is that of v.
    alignas(8) unsigned char object_payload[20] = {};
    void* payload = v.Storage()->Payload();
    switch (s.code) {
      case 0: break;
      case 1: v.SetBoolean(static_cast<uint32_t>(s.i)); break;
      case 2: v.SetUInt8(static_cast<uint8_t>(s.i)); break;
      case 3: v.SetUInt16(static_cast<uint16_t>(s.i)); break;
      case 4: v.SetUInt32(static_cast<uint32_t>(s.i)); break;
      case 5: v.SetUInt64(static_cast<uint64_t>(s.i)); break;
      case 6: v.SetInt8(static_cast<int8_t>(s.i)); break;
      case 7: v.SetInt16(static_cast<int16_t>(s.i)); break;
      case 8: v.SetInt32(static_cast<int32_t>(s.i)); break;
      case 9: v.SetInt64(s.i); break;
      case 10: {
        CXCurrency c;
        c.Parse(s.t);
        v.SetCurrency(c);
        break;
      }
      case 11: v.SetFloat(static_cast<float>(s.d)); break;
      case 12: v.SetDouble(s.d); break;
      // The object is made by the factory directly, without a CXValue, so this method must free it
      // at the end. The integer itself becomes the stored pointer: 1 means something is held, 0
      // means nothing.
      case 13: {
        auto* object = static_cast<IXObjectHandle*>(m_host.HandleFactory()->CreateObject(0));
        object->SetData(reinterpret_cast<const void*>(static_cast<uintptr_t>(s.i)));
        std::memcpy(object_payload, &object, sizeof object);
        payload = object_payload;
        break;
      }
      case 14: v.SetIntType14(static_cast<uint32_t>(s.i)); break;
      // The value takes code 15 first, and only then receives its 32-bit word, since SetNative is
      // given no code of its own.
      case 15: {
        int32_t word = static_cast<int32_t>(s.i);
        v.Retype(15, 0);
        v.SetNative(&word);
        break;
      }
      // The handle goes out of scope with this case, before the conversion runs, so the value has
      // to keep the text by itself.
      case 16: case 19: {
        CXString handle(s.t);
        if (s.code == 16) v.SetStringType16(&handle);
        else v.SetString(&handle);
        break;
      }
      case 17: v.SetChar(s.t[0]); break;
      case 18: v.SetWideText(s.t); break;
      case 24: v.SetDate(s.t); break;
      case 25: v.SetTime(s.t); break;
      // Splits YYYYMMDD into the layout that Describe reads: 20261218 % 100 is day 18, 20261218 /
      // 100 % 100 is month 12 and 20261218 / 10000 is year 2026.
      case 26: {
        unsigned char record[8];
        record[0] = static_cast<unsigned char>(s.i % 100);
        record[1] = static_cast<unsigned char>(s.i / 100 % 100);
        uint16_t year = static_cast<uint16_t>(s.i / 10000);
        uint32_t ms = static_cast<uint32_t>(s.d);
        std::memcpy(record + 2, &year, 2);
        std::memcpy(record + 4, &ms, 4);
        v.SetDateTime(record);
        break;
      }
      case 27: v.SetDuration(&s.i); break;
      case 28: {
        CXBuffer buffer;
        buffer.AllocCopy(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<uint32_t>(bytes.size()));
        v.SetBuffer(&buffer);
        break;
      }
      case 29: v.SetMemory(bytes.data(), static_cast<uint32_t>(bytes.size())); break;
      default: v.Retype(static_cast<uint16_t>(s.code), 0); break;
    }
    // Checks the setup before the conversion: the payload is passed together with s.code, so a
    // value that holds another code would be misread. For a host object v was left untouched and
    // still has code 0.
    EXPECT_EQ(v.Code(), s.code == 13 ? 0 : s.code) << "source " << s.code;
    alignas(8) unsigned char buffer[20];
    // The fill makes untouched bytes visible. A failed conversion must write zeros over all 20
    // bytes, and a short result cannot pass by finding zeros already there.
    std::memset(buffer, 0xCC, sizeof buffer);
    // Both entry points must give the same status and result for a case, as the table has a single
    // expectation for the two modes.
    int32_t status = mode == 0 ? host::HostConvert(payload, s.code, buffer, to)
                               : host::HostConvertEx(payload, s.code, buffer, to, 1);
    std::string out;
    // A status below 100 means that the buffer holds a value, including status 1, where the value
    // is the nearest bound. From 100 on there is nothing to describe.
    if (status < 100) out = Describe(buffer, to);
    else
      for (unsigned char b : buffer) EXPECT_EQ(b, 0) << "a failed conversion leaves an empty buffer";
    // Also called after a failure, where it gets the zeroed buffer and must find nothing to
    // release.
    host::HostEndConversion(buffer, to);
    if (s.code == 13) {
      // Freed only now because the conversion reads the object through the payload. The pointer is
      // taken back from there, as the variable of the switch case is out of scope.
      void* object;
      std::memcpy(&object, object_payload, sizeof object);
      m_host.HandleFactory()->FreeObject(object);
    }
    return {status, out};
  }

 private:
  host::Host& m_host;
};

// Runs each row of the table through both entry points and finally checks that no result is left
// unreleased.
TEST(HostConversion, EverySourceIntoTheCodesComponentsAskFor) {
  host::Host h;  // the string heap of the results
  struct Case {
    Src from;
    int to;
    // 0 is a conversion, 1 an overflow answered with the nearest bound, 105 a refusal. Dropped
    // fractions are not overflow: the real is truncated before the range check, so 2147483647.9
    // into code 8 gives 2147483647 with 0, while 2147483648.0 gives the same number with 1.
    // Likewise -0.5 into the unsigned code 4 gives 0 with status 0, but -1.5 becomes -1 and gives
    // 0 with status 1.
    int32_t status;
    // What Describe prints, empty for a refusal. The currency bound 604462909807314587.353087 is
    // 2^79 - 1 millionths, the largest signed number in ten bytes. Digits past the sixth decimal
    // are cut, so "12.3456789" gives 12.345678 with status 0, whereas one millionth above the
    // bound gives status 1.
    const char* result;
  } cases[] = {
      // Integers, booleans and their ranges; overflow answers 1 with the bound.
      {I(8, 42), 12, 0, "42"},
      {I(8, -7), 18, 0, "-7"},
      {I(8, 5), 19, 0, "5"},
      {I(8, 0), 1, 0, "0"},
      {I(8, -5), 1, 0, "1"},
      {I(8, 7), 10, 0, "7"},
      {I(8, 7), 11, 0, "7"},
      {I(8, -1), 4, 1, "0"},
      {I(8, -1), 2, 1, "0"},
      {I(8, -1), 5, 1, "0"},
      {I(8, 300), 2, 1, "255"},
      {I(8, 300), 6, 1, "127"},
      {I(8, -300), 7, 0, "-300"},
      {I(8, 1234), 27, 0, "1234"},
      {I(9, 2147483647), 8, 0, "2147483647"},
      {I(9, 2147483648), 8, 1, "2147483647"},
      {I(9, -2147483648LL), 8, 0, "-2147483648"},
      {I(9, -2147483649LL), 8, 1, "-2147483648"},
      {I(9, INT64_MAX), 10, 1, "604462909807314587.353087"},
      {I(9, INT64_MIN), 10, 1, "-604462909807314587.353087"},
      {I(9, INT64_MAX), 18, 0, "9223372036854775807"},
      {I(5, -1), 8, 1, "2147483647"},  // 2^64 - 1
      {I(5, -1), 9, 1, "9223372036854775807"},
      {I(5, -1), 12, 0, "18446744073709551616"},
      {I(5, -1), 18, 0, "18446744073709551615"},
      {I(4, 4294967295), 8, 1, "2147483647"},
      {I(4, 4294967295), 14, 1, "2147483647"},
      {I(2, 255), 6, 1, "127"},
      {I(3, 65535), 7, 1, "32767"},
      {I(6, -128), 8, 0, "-128"},
      {I(7, -2), 12, 0, "-2"},
      {I(14, -1), 8, 0, "-1"},
      {I(15, 5), 8, 0, "5"},
      {I(15, -9), 18, 0, "-9"},
      {I(1, 1), 8, 0, "1"},
      {I(1, 7), 1, 0, "1"},
      {I(1, 1), 18, 0, "1"},
      {I(1, 0), 12, 0, "0"},
      {I(1, 1), 10, 0, "1"},
      // Reals: truncation toward zero, NaN is no integer, infinities overflow.
      {R(12, 2.75), 8, 0, "2"},
      {R(12, -2.75), 8, 0, "-2"},
      {R(12, 3e10), 8, 1, "2147483647"},
      {R(12, 2147483647.9), 8, 0, "2147483647"},
      {R(12, 2147483648.0), 8, 1, "2147483647"},
      {R(12, -2147483648.9), 8, 0, "-2147483648"},
      {R(12, -2147483649.0), 8, 1, "-2147483648"},
      {R(12, kNaN), 8, 105, ""},
      {R(12, kNaN), 1, 105, ""},
      {R(12, kNaN), 10, 105, ""},
      {R(12, kInf), 8, 1, "2147483647"},
      {R(12, -kInf), 8, 1, "-2147483648"},
      {R(12, kInf), 11, 0, "inf"},
      {R(12, kNaN), 18, 0, "nan"},
      {R(12, -kInf), 19, 0, "-inf"},
      {R(12, -0.5), 4, 0, "0"},
      {R(12, -1.5), 4, 1, "0"},
      {R(12, 1e20), 9, 1, "9223372036854775807"},
      {R(12, 0.1), 18, 0, "0.1"},
      {R(12, 1e20), 18, 0, "1e+20"},
      {R(12, 0.1), 1, 0, "1"},
      {R(12, 0.0), 1, 0, "0"},
      {R(12, 1.5), 10, 0, "1.5"},
      {R(12, 1e-7), 10, 0, "0"},
      {R(12, 1e300), 10, 1, "604462909807314587.353087"},
      {R(12, -1e300), 10, 1, "-604462909807314587.353087"},
      {R(12, 1e300), 11, 1, "3.4028235e+38"},
      {R(12, -1e300), 11, 1, "-3.4028235e+38"},
      {R(12, 2.5), 27, 0, "2"},
      {R(11, 0.1), 18, 0, "0.1"},
      {R(11, 0.1), 12, 0, "0.10000000149011612"},
      {R(11, -3.5), 8, 0, "-3"},
      // Currency: exact integer part, bounds.
      {T(10, u"604462909807314587.353087"), 18, 0, "604462909807314587.353087"},
      {T(10, u"604462909807314587.353087"), 12, 0, "604462909807314560"},
      {T(10, u"604462909807314587.353087"), 8, 1, "2147483647"},
      {T(10, u"604462909807314587.353087"), 9, 0, "604462909807314587"},
      {T(10, u"-1.5"), 8, 0, "-1"},
      {T(10, u"-1.5"), 4, 1, "0"},
      {T(10, u"-1.5"), 19, 0, "-1.5"},
      {T(10, u"-1.5"), 11, 0, "-1.5"},
      {T(10, u"-1.5"), 1, 0, "1"},
      {T(10, u"0"), 1, 0, "0"},
      {T(10, u"3"), 27, 105, ""},
      // Texts read in the C locale.
      {T(18, u" 12 "), 8, 0, "12"},
      {T(18, u"+12"), 8, 0, "12"},
      {T(18, u"1,5"), 12, 105, ""},
      {T(18, u"1.5"), 12, 0, "1.5"},
      {T(18, u"1.5"), 8, 0, "1"},
      {T(18, u"1.5"), 10, 0, "1.5"},
      {T(18, u"-.5"), 12, 0, "-0.5"},
      {T(18, u"1e3"), 8, 0, "1000"},
      {T(18, u"1e3"), 10, 0, "1000"},
      {T(18, u"0x10"), 8, 105, ""},
      {T(18, u"inf"), 12, 105, ""},
      {T(18, u"1e"), 12, 105, ""},
      {T(18, u"."), 12, 105, ""},
      {T(18, u"2147483648"), 8, 1, "2147483647"},
      {T(18, u"-2147483649"), 8, 1, "-2147483648"},
      {T(18, u"99999999999999999999999999999999999999999"), 9, 1, "9223372036854775807"},
      {T(18, u"99999999999999999999999999999999999999999"), 12, 0, "1e+41"},
      {T(18, u"1e999"), 12, 1, "1.7976931348623157e+308"},
      {T(18, u"-1e999"), 8, 1, "-2147483648"},
      {T(18, u"1e-999"), 12, 0, "0"},
      {T(18, u"-1"), 2, 1, "0"},
      {T(18, u"12.3456789"), 10, 0, "12.345678"},
      {T(18, u"604462909807314587.353088"), 10, 1, "604462909807314587.353087"},
      {T(18, u"1"), 1, 0, "1"},
      {T(18, u"0"), 1, 0, "0"},
      {T(18, u"vrai"), 1, 105, ""},
      {T(18, u"25"), 27, 0, "25"},
      {T(19, u"abc"), 8, 105, ""},
      {T(19, u""), 8, 105, ""},
      {T(19, u"-3"), 8, 0, "-3"},
      {T(19, u"L\u00e9a"), 18, 0, "L\u00e9a"},
      {T(18, u"L\u00e9a"), 19, 0, "L\u00e9a"},
      {T(18, u"L\u00e9a"), 16, 0, "L\u00e9a"},
      {T(16, u"x"), 18, 0, "x"},
      {T(18, u""), 18, 0, ""},
      {T(18, u"\u00e9"), 17, 0, "\u00e9"},
      {T(18, u"ab"), 17, 105, ""},
      {T(17, u"z"), 18, 0, "z"},
      {T(17, u"5"), 8, 0, "5"},
      // Buffers and memory blocks as code page 1252 bytes.
      {T(18, u"\u20acuro"), 28, 0, "80 75 72 6F"},
      {T(18, u"\u03a9"), 28, 105, ""},
      {T(18, u""), 28, 0, ""},
      {T(28, u"\u00e9t\u00e9"), 18, 0, "\u00e9t\u00e9"},
      {T(28, u"\x80"), 19, 0, "\u20ac"},
      {T(28, u"12"), 8, 105, ""},
      {T(29, u"abc"), 19, 0, "abc"},
      {T(29, u"abc"), 28, 0, "61 62 63"},
      {T(19, u"abc"), 29, 105, ""},
      // Dates, times and date-times in their digit forms.
      {T(24, u"20261218"), 18, 0, "20261218"},
      {T(24, u"20261218"), 26, 0, "18/12/2026 0"},
      {T(24, u"20261218"), 8, 105, ""},
      {T(24, u"20261218"), 25, 105, ""},
      {T(24, u""), 19, 0, ""},
      {T(24, u""), 26, 0, "0/0/0 0"},
      {T(18, u"20240229"), 24, 0, "20240229"},
      {T(18, u"20230229"), 24, 105, ""},
      {T(18, u"2024022"), 24, 105, ""},
      {T(18, u"20241301"), 24, 105, ""},
      {T(18, u""), 24, 0, ""},
      {T(25, u"235959999"), 18, 0, "235959999"},
      {T(25, u"235959999"), 26, 0, "0/0/0 86399999"},
      {T(25, u"235959999"), 12, 105, ""},
      {T(18, u"1230"), 25, 0, "123000000"},
      {T(18, u"123456"), 25, 0, "123456000"},
      {T(18, u"2400"), 25, 105, ""},
      {T(18, u"12:30"), 25, 105, ""},
      {{26, 20261218, 45296700, u""}, 18, 0, "20261218123456700"},
      {{26, 20261218, 45296700, u""}, 24, 0, "20261218"},
      {{26, 20261218, 45296700, u""}, 25, 0, "123456700"},
      {{26, 20261218, 45296700, u""}, 12, 105, ""},
      {{26, 0, 0, u""}, 18, 0, ""},
      {T(18, u"20261218123456700"), 26, 0, "18/12/2026 45296700"},
      {T(18, u"20261218123456"), 26, 0, "18/12/2026 45296000"},
      {T(18, u"20261218"), 26, 0, "18/12/2026 0"},
      {T(18, u"2026121812"), 26, 105, ""},
      // Durations: milliseconds.
      {I(27, 90061001), 8, 0, "90061001"},
      {I(27, 90061001), 18, 0, "90061001"},
      {I(27, 5000000000LL), 8, 1, "2147483647"},
      {I(27, -5), 12, 105, ""},
      {I(27, 5), 1, 105, ""},
      // Host objects: only whether they hold something.
      {I(13, 1), 1, 0, "1"},
      {I(13, 0), 1, 0, "0"},
      {I(13, 1), 8, 105, ""},
      {I(13, 1), 18, 105, ""},
      // Nothing to convert, nothing to convert to.
      {I(0, 0), 8, 105, ""},
      {I(0, 0), 18, 105, ""},
      {I(8, 1), 0, 105, ""},
      {I(8, 1), 13, 105, ""},
      {I(8, 1), 31, 105, ""},
      {I(8, 1), 83, 105, ""},
  };
  Converter convert(h);
  for (const Case& k : cases) {
    for (int mode : {0, 1}) {
      auto [status, result] = convert.Run(k.from, k.to, mode);
      // The label names the source code, its three possible values and the target code, since a
      // failure inside the loop would otherwise not tell which row it came from.
      std::string label = std::to_string(k.from.code) + " " + std::to_string(k.from.i) + " " +
                          Num(k.from.d) + " \"" + UTF8(k.from.t) + "\" -> " + std::to_string(k.to);
      EXPECT_EQ(status, k.status) << label;
      EXPECT_EQ(result, k.result) << label;
    }
  }
  // Each run released its own result, failed ones included, so a count above 0 means that some
  // target code is not released properly.
  EXPECT_EQ(host::LiveConversionResults(), 0);
}

// Converts into results that own storage, releases them and compares the heap with its state at
// the start.
TEST(HostConversion, FinConversionReleasesWhatTheResultOwns) {
  host::Host h;
  // The heap is flushed before this first count and again before each later comparison, so that
  // both counts are taken in the same state.
  h.StringHeap()->Flush();
  long blocks = LiveStringBlocks();
  struct Case {
    int32_t code;
    // Points to the place where the value is stored, not to the value's text: for code 18 it is
    // the address of the pointer variable, hence &wide below.
    const void* payload;
    int to;
  };
  int32_t number = -12345;
  const char16_t* wide = u"une ligne de texte assez longue pour un bloc moyen";
  // Six of the seven rows produce a text, a string handle or a buffer handle, and the last
  // produces a double. The array of buffers below has one entry per row, so a new row needs a
  // larger array and another count of live results.
  Case cases[] = {{8, &number, 18}, {8, &number, 19}, {8, &number, 16}, {18, &wide, 28},
                  {18, &wide, 19}, {18, &wide, 18}, {8, &number, 12}};
  alignas(8) unsigned char buffers[7][20];
  // The rounds reuse the same buffers, so a release that leaves something behind would show as a
  // count that no longer returns to its start.
  for (int round = 0; round < 3; ++round) {
    int i = 0;
    for (const Case& k : cases)
      ASSERT_EQ(host::HostConvert(const_cast<void*>(k.payload), k.code, buffers[i++], k.to), 0);
    EXPECT_EQ(host::LiveConversionResults(), 6);  // the double owns nothing
    // Proves that the conversions did take blocks from the heap; without this the equality after
    // the release could hold for no reason.
    EXPECT_GT(LiveStringBlocks(), blocks);
    i = 0;
    // The release needs the same target code as the conversion, since the code passed here tells
    // what kind of result the buffer holds.
    for (const Case& k : cases) EXPECT_EQ(host::HostEndConversion(buffers[i++], k.to), 0);
    EXPECT_EQ(host::LiveConversionResults(), 0);
    h.StringHeap()->Flush();
    EXPECT_EQ(LiveStringBlocks(), blocks);
    // A released buffer is empty: releasing it again frees nothing twice.
    for (auto& b : buffers)
      for (unsigned char c : b) EXPECT_EQ(c, 0);
    // A second release of an emptied text result must still answer 0.
    EXPECT_EQ(host::HostEndConversion(buffers[0], 18), 0);
  }
}

// The object class of the framework over the host's factory: every slot it
// calls on the factory and on the objects.
TEST(HostConversion, ObjectValuesOverTheHostFactory) {
  host::Host h;
  auto* factory = static_cast<host::HostHandleFactory*>(h.HandleFactory());
  // Puts the host's factory into the global module state and restores the former one on
  // destruction, also when an ASSERT leaves the test early. It is declared after the host, so it
  // is destroyed first and the global does not keep a pointer to a factory whose host is gone.
  struct Bound {
    explicit Bound(IXHandleFactory* f) : saved(gModuleState.handleFactory) { gModuleState.handleFactory = f; }
    ~Bound() { gModuleState.handleFactory = saved; }
    IXHandleFactory* saved;
  } bound(factory);
  {
    // Only its address matters: the object stores the pointer and not the four bytes behind it, as
    // the comparison with &data shows below.
    int data = 0;
    CXValue v;
    v.Retype(kHostTypeObject, 0);  // factory slot 0
    ASSERT_EQ(v.Code(), kHostTypeObject);
    EXPECT_EQ(v.Storage()->IsNotNegative(), 0);  // object slot 23: nothing held
    v.Storage()->AssignData(&data, 4);             // object slot 6
    EXPECT_EQ(v.Storage()->IsNotNegative(), 1);
    unsigned char out[18] = {};
    EXPECT_EQ(v.Storage()->CopyData(out), 0);  // object slot 5, within the 18 bytes announced
    void* held;
    std::memcpy(&held, out, sizeof held);
    EXPECT_EQ(held, &data);
    // The copy owns a separate object, hence two live ones, but takes over the held pointer and so
    // counts as holding something too.
    CXValue copy(v);  // a new object, then slot 9 from the source's
    EXPECT_EQ(factory->LiveObjects(), 2);
    EXPECT_EQ(copy.Storage()->IsNotNegative(), 1);
    // An object the factory did not make is refused, not read.
    struct Foreign final : IXObjectHandle {
      // The answers of this class are all 0, so the 105 expected below can only come from the
      // receiving side.
      int32_t GetData(void*) override { return 0; }
      int32_t SetData(const void*) override { return 0; }
      int32_t CopyFrom(IXObjectHandle*) override { return 0; }
      int32_t IsNull() override { return 0; }
    } foreign;
    EXPECT_EQ(copy.Storage()->Assign(&foreign), 105);
    // The foreign object lives on the stack, so an attempt to delete it would corrupt memory. The
    // factory has to recognise the objects it made itself.
    factory->FreeObject(&foreign);  // ignored
    copy.SetObject(nullptr);        // a null object clears
    EXPECT_EQ(copy.Storage()->IsNotNegative(), 0);
    // A host object converts to a boolean only.
    alignas(8) unsigned char buffer[20];
    // This goes through v, which still holds its pointer: clearing the copy just before must not
    // have reached the source's object.
    EXPECT_EQ(host::HostConvert(v.Storage()->Payload(), kHostTypeObject, buffer, 1), 0);
    // The lowest byte of the 32-bit boolean on a little-endian platform, enough to tell 1 from 0.
    EXPECT_EQ(buffer[0], 1);
  }
  // Both values went out of scope with the block above, while the factory was still bound, and
  // gave back their objects. The ignored request to free the foreign object must not have changed
  // the count either.
  EXPECT_EQ(factory->LiveObjects(), 0);  // slot 1 for each
}

}  // namespace
