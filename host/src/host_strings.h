// CXString handles on the host's side, made by the host's string heap.
#pragma once

#include <string>

namespace host {

// A new handle holding the text (null for an empty text or out of memory).
void* MakeStringHandle(const std::u16string& text);
void ShareStringHandle(void* handle);
void ReleaseStringHandle(void* handle);
std::u16string ReadStringHandle(const void* handle);

}  // namespace host
