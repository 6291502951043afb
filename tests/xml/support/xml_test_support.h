// Helpers shared by the XML component's tests.
#pragma once

#include <string>

// Calls slot k of an object through its raw table, as another library does.
template <class R, class... A>
R Slot(void* object, int k, A... args) {
  void** table = *static_cast<void***>(object);
  return reinterpret_cast<R (*)(void*, A...)>(table[k])(object, args...);
}

// A UTF-8 literal as the tree's text, and a tree text (null shown) as a
// string.
inline const unsigned char* U(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
inline std::string S(const void* s) { return s ? static_cast<const char*>(s) : "<null>"; }

// Makes a process string heap when there is none (a host stand-in that was
// destroyed takes its heap with it).
void EnsureProcessStringHeap();

// The bytes of a string, for comparisons that show every byte.
inline std::string Bytes(const unsigned char* data, int count) {
  return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
}
