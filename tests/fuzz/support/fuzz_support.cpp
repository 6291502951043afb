/*
 * Supplies the fuzz targets with one running XML component and turns raw input into fields and
 * texts. Input is a cursor whose reads each consume from the front, so a target must read its
 * fields in a fixed order. The component is shared by successive inputs, which is why a target
 * that left documents behind calls CloseAllDocuments before it returns.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/text.h"

namespace fuzz {

host::Component& XMLComponent() {
  // Made once and never destroyed: the process ends when fuzzing does, and
  // unloading while libFuzzer's own exit runs gains nothing.
  static host::Component* component = [] {
    auto* h = new host::Host();
    std::unique_ptr<host::Component> loaded = h->Load(std::string(QUILL_XML_COMPONENT));
    // The order matters: bind, make the proxy, then start, each tried only if the step before
    // succeeded. A failure aborts, since no target could run.
    if (loaded == nullptr || loaded->Bind() != 1 || !loaded->MakeProxy() || loaded->Start() != 1)
      std::abort();
    return loaded.release();
  }();
  return *component;
}

void CloseAllDocuments() {
  host::Component& component = XMLComponent();
  component.Stop();
  if (component.Start() != 1) std::abort();
}

uint8_t Input::Byte() {
  // The cursor stays put at the end, so a short input still yields a value for every field.
  if (m_size == 0) return 0;
  --m_size;
  return *m_data++;
}

uint32_t Input::Word() {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(Byte()) << (8 * i);
  return word;
}

std::string Input::Until(uint8_t separator) {
  const void* found = std::memchr(m_data, separator, m_size);
  size_t length = found != nullptr ? static_cast<const uint8_t*>(found) - m_data : m_size;
  std::string bytes(reinterpret_cast<const char*>(m_data), length);
  // The separator is skipped too: "ab", FF, "cd" returns "ab" and leaves "cd".
  size_t taken = found != nullptr ? length + 1 : length;
  m_data += taken;
  m_size -= taken;
  return bytes;
}

std::string Input::Rest() {
  std::string bytes(reinterpret_cast<const char*>(m_data), m_size);
  m_data += m_size;
  m_size = 0;
  return bytes;
}

std::u16string TextFromBytes(const std::string& bytes) {
  if (bytes.size() < 2) return {};
  const char* text = bytes.data() + 1;
  size_t length = bytes.size() - 1;
  if (bytes[0] & 1) {
    // An odd last byte has no partner and is dropped: 5 bytes make 2 units.
    std::u16string units(length / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<uint8_t>(text[2 * i]) |
                                       static_cast<uint8_t>(text[2 * i + 1]) << 8);
    return units;
  }
  // The first call only measures. With an explicit length no terminator is counted, so n is
  // exactly the text's size and embedded zeros survive.
  int n = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0);
  if (n <= 0) return {};
  std::u16string units(n, u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(length), units.data(), n);
  return units;
}

}  // namespace fuzz
