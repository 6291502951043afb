// The body of every deleting destructor: the objects that the host or
// another component destroy through a numbered slot (shared objects, proxies)
// declare that slot as an ordinary virtual DeletingDestructor(flags) and
// implement it with DestroyInstance(this, flags), so that their own
// destructor runs.
#pragma once

#include <new>

// Runs T's destructor and, when bit 0 of flags is set, frees the memory that
// `new T` gave.
template <class T>
inline void DestroyInstance(T* object, unsigned flags) {
  object->~T();
  if (flags & 1u) ::operator delete(static_cast<void*>(object));
}
