// Calls a virtual slot of an object by its number, through the object's raw
// table: the way the host and the components reach objects of another
// library whose classes they do not share.
#pragma once

inline void* SlotAddress(const void* object, int slot) {
  void* const* table = *static_cast<void* const* const*>(object);
  return table[slot];
}

template <class R, class... A>
R CallSlot(void* object, int slot, A... args) {
  using Fn = R (*)(void*, A...);
  return reinterpret_cast<Fn>(SlotAddress(object, slot))(object, args...);
}
