// Helpers shared by the XML component's tests.
#pragma once

#include <string>

// Makes a process string heap when there is none (a host stand-in that was
// destroyed takes its heap with it).
void EnsureProcessStringHeap();

// The bytes of a string, for comparisons that show every byte.
inline std::string Bytes(const unsigned char* data, int count) {
  return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(count));
}
