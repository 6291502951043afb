// Calls a virtual slot of an object by its number, through the object's raw
// table, the way the host reaches component objects.
#pragma once

#include "framework/slot_call.h"

namespace host {

using ::CallSlot;
using ::SlotAddress;

}  // namespace host
