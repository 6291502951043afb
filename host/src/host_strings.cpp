/*
 * Makes, shares, reads and releases the counted string and buffer blocks behind the host's
 * handles. A handle points at the characters, and StringBlockOf finds the header with the count
 * and length. Each Make or Share adds a reference that one Release must drop.
 */
#include "host_strings.h"

#include "framework/buffer.h"
#include "framework/string.h"

#include "host/host_value.h"

namespace host {

void* MakeStringHandle(const std::u16string& text) {
  CXString handle;
  if (handle.AllocCopy(static_cast<uint32_t>(text.size()), text.data(),
                       static_cast<uint32_t>(text.size())) != 0)
    return nullptr;
  // Keep the reference beyond the local handle.
  void* data = handle.Data();
  // This extra count is the caller's one reference.
  if (data != nullptr) ++StringBlockOf(data)->refCount;
  return data;
}

// Either way the caller gets one reference to release, so EndCall can treat shared and new handles
// alike.
void* HandleFor(const HostValue& value) {
  if (value.handle) {
    ShareStringHandle(value.handle.get());
    return value.handle.get();
  }
  return MakeStringHandle(value.text);
}

HostValue HostValue::HandleText(std::u16string t) {
  HostValue v;
  v.kind = Kind::kText;
  // Copies of the value share this one reference through the shared_ptr, which releases it with
  // the last copy. An empty text or a failed allocation falls back to the plain text member.
  if (void* made = t.empty() ? nullptr : MakeStringHandle(t)) {
    v.handle = std::shared_ptr<void>(made, ReleaseStringHandle);
  } else {
    v.text = std::move(t);
  }
  return v;
}

// The view borrows the value's characters, so it must not outlive them; the length comes from the
// block header, not from a terminator.
std::u16string_view HostValue::TextView() const {
  if (!handle) return text;
  return {static_cast<const char16_t*>(handle.get()), StringBlockOf(handle.get())->length};
}

const char16_t* HostValue::TextData() const {
  return handle ? static_cast<const char16_t*>(handle.get()) : text.c_str();
}

void ShareStringHandle(void* handle) {
  if (handle != nullptr) ++StringBlockOf(handle)->refCount;
}

void ReleaseStringHandle(void* handle) { CXString::ReleaseData(handle); }

std::u16string ReadStringHandle(const void* handle) {
  if (handle == nullptr) return {};
  const StringBlockHeader* header = StringBlockOf(handle);
  return std::u16string(static_cast<const char16_t*>(handle), header->length);
}

void* MakeBufferHandle(const void* bytes, size_t count) {
  // Too large a count is refused before it is narrowed to 32 bits.
  if (count == 0 || count >= kMaxHandleLength) return nullptr;
  CXBuffer handle;
  if (handle.AllocCopy(static_cast<uint32_t>(count), static_cast<const BYTE*>(bytes),
                       static_cast<uint32_t>(count)) != 0)
    return nullptr;
  void* data = handle.Data();
  if (data != nullptr) ++StringBlockOf(data)->refCount;
  return data;
}

void ReleaseBufferHandle(void* handle) { CXBuffer::ReleaseData(handle); }

std::string ReadBufferHandle(const void* handle) {
  if (handle == nullptr) return {};
  return std::string(static_cast<const char*>(handle), StringBlockOf(handle)->length);
}

}  // namespace host
