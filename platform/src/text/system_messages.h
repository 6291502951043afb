// The platform's own texts for its error numbers.
#pragma once

#include "platform/types.h"

namespace platform {

// The text of an error number, ending in "\r\n"; null for a number without one.
const char16_t* SystemMessageText(DWORD id);

}  // namespace platform
