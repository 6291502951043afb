// What the fuzz targets share: the XML component loaded once for the process
// through the host stand-in, host texts made from fuzzed bytes, and a reader
// of fixed-size fields at the front of an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace fuzz {

using host::HostValue;

inline HostValue T(std::u16string text) { return HostValue::Text(std::move(text)); }
inline HostValue N(int32_t n) { return HostValue::Integer(n); }
inline HostValue B(bool b) { return HostValue::Boolean(b); }

// The XML component, loaded, bound and started on first use; it stays for
// the whole process.
host::Component& XMLComponent();
// Ends every document the last input left: the component's last stop
// deletes them, and it is started again at once.
void CloseAllDocuments();

// Reads an input from the front: fixed-size fields, then the rest.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  // The next byte, or 0 past the end.
  uint8_t Byte();
  // The next four bytes as a little-endian number (0 past the end).
  uint32_t Word();
  // The bytes up to the next separator byte (taken out, not returned), or
  // up to the end.
  std::string Until(uint8_t separator);
  // Whatever is left.
  std::string Rest();
  bool IsEmpty() const { return m_size == 0; }

 private:
  const uint8_t* m_data;
  size_t m_size;
};

// Host text from fuzzed bytes: the first byte chooses how the others read,
// as UTF-8 (even; byte sequences without a character become U+FFFD) or as
// UTF-16 little-endian units (odd; lone surrogates included).
std::u16string TextFromBytes(const std::string& bytes);

}  // namespace fuzz
