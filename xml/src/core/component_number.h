// The XML component's number: in its descriptor records and as the document
// object answers it to the host.
#pragma once

#include <cstdint>

namespace xml {

constexpr uint8_t kXMLComponentNumber = 4;

}  // namespace xml
