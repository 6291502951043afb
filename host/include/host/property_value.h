// The host's carrier of one property value, handed to a series' property
// slots. A getter stores its answer with slots 4-7; a setter reads the
// value with slot 1 as the type code it needs, converted by the host's
// rules (host_conversion.h): codes 1, 4 and 8 give a 32-bit word, code 18 a
// borrowed wide text that stays valid until the next read or store. A read
// that does not convert exactly (no such conversion, or a number outside
// the code's range) answers 0 and writes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "framework/host_interfaces.h"
#include "host/host_value.h"

namespace host {

class HostPropertyValue final : public IXPropertyValue {
 public:
  HostPropertyValue() = default;
  explicit HostPropertyValue(HostValue value) : m_value(std::move(value)) {}

  int32_t ReadAs(int32_t type_code, void* out) override;   // 1
  void SetInteger(int32_t value) override;                 // 4
  void SetText(const WCHAR* text) override;                // 5
  void SetBoolean(int32_t value) override;                 // 6
  void SetDouble(double value) override;                   // 7

  // What the last store left, or what a setter will read.
  const HostValue& Value() const { return m_value; }
  void Assign(HostValue value) { m_value = std::move(value); }

 private:
  HostValue m_value;
  // The text handed out by the last read as code 18.
  std::u16string m_readText;
};

}  // namespace host
