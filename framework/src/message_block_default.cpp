// The empty message block of a library built without a message table. A
// component's generated block replaces it at link time.
#include "framework/message_block.h"

extern const MessageBlock gMessageBlock __attribute__((weak)) = {nullptr, 0, nullptr, 0, nullptr, nullptr};
