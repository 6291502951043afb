/*
 * Holds one property value and converts it when it is read, to the type the reader asks for. The
 * setters replace the stored value whole; ReadAs lays it out as a raw payload with a type code,
 * runs the host conversion and copies out a 32-bit word or a text pointer.
 */
#include "host/property_value.h"

#include <cstring>

#include "framework/value.h"
#include "host/host_conversion.h"

namespace host {

namespace {

// The value's payload as the conversions read it, with its type code; false
// for kinds a property never holds.
bool PayloadOf(const HostValue& value, unsigned char (&payload)[sizeof(double)], int32_t* code) {
  // Booleans and integers fill only four of the eight bytes; the rest must not be left undefined.
  std::memset(payload, 0, sizeof payload);
  switch (value.kind) {
    case HostValue::Kind::kBoolean: {
      const uint32_t word = value.boolean ? 1 : 0;
      std::memcpy(payload, &word, sizeof word);
      *code = kHostTypeBoolean;
      return true;
    }
    case HostValue::Kind::kInteger:
      std::memcpy(payload, &value.integer, sizeof value.integer);
      *code = kHostTypeInt32;
      return true;
    case HostValue::Kind::kReal:
      std::memcpy(payload, &value.real, sizeof value.real);
      *code = kHostTypeDouble;
      return true;
    case HostValue::Kind::kText: {
      // The payload carries the text's address, not its characters, so m_value must stay unchanged
      // until the conversion is done.
      const char16_t* text = value.TextData();
      std::memcpy(payload, &text, sizeof text);
      *code = kHostTypeWideText;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int32_t HostPropertyValue::ReadAs(int32_t type_code, void* out) {
  if (out == nullptr) return 0;
  const bool word_code =
      type_code == kHostTypeBoolean || type_code == kHostTypeUInt32 || type_code == kHostTypeInt32;
  // A real can be stored, but it is read back only as a word or as text.
  if (!word_code && type_code != kHostTypeWideText) return 0;
  unsigned char payload[sizeof(double)];
  int32_t code = 0;
  if (!PayloadOf(m_value, payload, &code)) return 0;
  alignas(8) unsigned char buffer[kHostConversionBufferSize];
  const int32_t status = HostConvert(payload, code, buffer, type_code);
  if (status != 0) {
    HostEndConversion(buffer, type_code);
    return 0;
  }
  if (word_code) {
    std::memcpy(out, buffer, sizeof(uint32_t));
  } else {
    const char16_t* text = nullptr;
    std::memcpy(&text, buffer, sizeof text);
    // The copy is made before HostEndConversion ends the buffer. The caller gets a pointer into
    // m_readText, which it does not own and which the next text read may invalidate.
    m_readText = text != nullptr ? text : u"";
    const WCHAR* borrowed = m_readText.c_str();
    std::memcpy(out, &borrowed, sizeof borrowed);
  }
  HostEndConversion(buffer, type_code);
  return 1;
}

void HostPropertyValue::SetInteger(int32_t value) { m_value = HostValue::Integer(value); }

void HostPropertyValue::SetText(const WCHAR* text) {
  m_value = HostValue::Text(text != nullptr ? text : u"");
}

void HostPropertyValue::SetBoolean(int32_t value) { m_value = HostValue::Boolean(value != 0); }

void HostPropertyValue::SetDouble(double value) { m_value = HostValue::Real(value); }

}  // namespace host
