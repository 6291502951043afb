// CXString handles on the host's side, made by the host's string heap.
#pragma once

#include <cstddef>
#include <string>

namespace host {

struct HostValue;

// A new handle holding the text (null for an empty text or out of memory).
void* MakeStringHandle(const std::u16string& text);
// A handle with one reference for the caller over a text value's
// characters: its own handle shared when it has one, else a new copy.
void* HandleFor(const HostValue& value);
void ShareStringHandle(void* handle);
void ReleaseStringHandle(void* handle);
std::u16string ReadStringHandle(const void* handle);

// CXBuffer handles likewise (null for no bytes or out of memory).
void* MakeBufferHandle(const void* bytes, size_t count);
void ReleaseBufferHandle(void* handle);
std::string ReadBufferHandle(const void* handle);

}  // namespace host
