/*
 * Implements two kinds of value storage for bytes: one keeps a buffer handle in the payload, the
 * other a plain pointer followed by a 32-bit length. Init has to run first, because the accessors
 * read the payload without any other sign that it is filled. The size, address and copy queries
 * are built on those accessors, and the text assignments go through AssignData. Copying to another
 * value uses the target's own setter and then carries the flags over.
 */
#include "framework/buffer_value_storage.h"

#include <cstring>

#include "framework/buffer.h"
#include "stored_handle.h"

// ---- shared byte buffer ----

bool CXBufferStorage::Init() {
  StoreStoredHandle(Payload(), nullptr);
  return true;
}

const BYTE* CXBufferStorage::Data() const { return static_cast<const BYTE*>(LoadStoredHandle(Payload())); }
// A null handle has no block in front of it to read a length from, so it is tested first and
// counts as length 0.
uint32_t CXBufferStorage::Length() const { return Data() ? StringBlockOf(Data())->length : 0; }

void CXBufferStorage::DeletingDestructor(unsigned flags) {
  // The handle is released while the payload still holds it, then the payload is nulled so that no
  // released handle stays behind.
  CXBuffer::ReleaseData(Data());
  StoreStoredHandle(Payload(), nullptr);
  ReinstallBase();
}

void CXBufferStorage::CopyTo(CXValue* target) {
  // Stops when the target is this very value, or when the helper has already made the copy by way
  // of a temporary.
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetBuffer(reinterpret_cast<const CXBuffer*>(Payload()));
  CopyFlagsTo(target);
}

int CXBufferStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*);
  return kValueDone;
}
int CXBufferStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXBufferStorage::GetStorage(void* buffer) {
  StoredHandle<CXBuffer> out(buffer);
  // The caller's slot receives the handle through AssignHandle, not as a raw copy of the pointer
  // bytes.
  out->AssignHandle(Data(), -1);
  return kValueDone;
}
int CXBufferStorage::GetDataSize(uint32_t* size) {
  *size = Length();
  return kValueDone;
}
int CXBufferStorage::GetDataAddress(void** address) {
  *address = const_cast<BYTE*>(Data());
  return kValueDone;
}
int CXBufferStorage::CopyData(void* buffer) {
  // The caller must provide at least Length() bytes. An empty handle leaves the buffer untouched
  // and still answers done.
  if (Data() != nullptr) std::memcpy(buffer, Data(), Length());
  return kValueDone;
}
int CXBufferStorage::AssignData(const void* data, uint32_t size) {
  // Checked while size is still unsigned, before the cast to a signed length below.
  if (size >= kMaxHandleLength) return kStringStatusTooLong;
  StoredHandle<CXBuffer> handle(Payload());
  return handle->Assign(static_cast<const BYTE*>(data), static_cast<int32_t>(size));
}
int CXBufferStorage::Assign(const void* native) {
  // native is the address of a stored handle, not of the bytes; null assigns a null handle.
  const BYTE* source = native ? static_cast<const BYTE*>(LoadStoredHandle(native)) : nullptr;
  StoredHandle<CXBuffer> handle(Payload());
  handle->AssignHandle(source, -1);
  return kValueDone;
}
int CXBufferStorage::GetRawSize(uint32_t* size) { return GetDataSize(size); }
int CXBufferStorage::CopyRawData(void* buffer) { return CopyData(buffer); }
int CXBufferStorage::AssignAnsi(const char* text, uint32_t length) { return AssignData(text, length); }
int CXBufferStorage::AssignWide(const char16_t* text, uint32_t length) { return AssignData(text, length); }

// ---- borrowed memory ----

bool CXMemoryStorage::Init() {
  Store(nullptr, 0);
  return true;
}

void* CXMemoryStorage::Pointer() const { return LoadStoredHandle(Payload()); }
uint32_t CXMemoryStorage::Length() const {
  uint32_t length;
  // The length lies directly behind the pointer, at offset 4 or 8 depending on the pointer size.
  // It is copied bytewise, so the payload needs no particular alignment.
  std::memcpy(&length, Payload() + sizeof(void*), 4);
  return length;
}
void CXMemoryStorage::Store(const void* pointer, uint32_t length) {
  StoreStoredHandle(Payload(), pointer);
  std::memcpy(Payload() + sizeof(void*), &length, 4);
}

void CXMemoryStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetMemory(Pointer(), Length());
  CopyFlagsTo(target);
}

int CXMemoryStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*) + 4;
  return kValueDone;
}
int CXMemoryStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXMemoryStorage::GetStorage(void* buffer) {
  std::memcpy(buffer, Payload(), sizeof(void*) + 4);
  return kValueDone;
}
int CXMemoryStorage::GetDataSize(uint32_t* size) {
  *size = Length();
  return kValueDone;
}
int CXMemoryStorage::GetDataAddress(void** address) {
  *address = Pointer();
  return kValueDone;
}
int CXMemoryStorage::CopyData(void* buffer) {
  if (Pointer() != nullptr) std::memcpy(buffer, Pointer(), Length());
  return kValueDone;
}
int CXMemoryStorage::AssignData(const void* data, uint32_t size) {
  // Only the address and size are kept, so the memory must outlive every use of this value.
  Store(data, size);
  return kValueDone;
}
int CXMemoryStorage::Assign(const void* native) {
  // native itself becomes the pointer. Its size is unknown here, so the length is 0 and CopyData
  // copies nothing.
  Store(native, 0);
  return kValueDone;
}
int CXMemoryStorage::GetRawSize(uint32_t* size) { return GetDataSize(size); }
int CXMemoryStorage::CopyRawData(void* buffer) { return CopyData(buffer); }
int CXMemoryStorage::AssignAnsi(const char* text, uint32_t length) { return AssignData(text, length); }
int CXMemoryStorage::AssignWide(const char16_t* text, uint32_t length) { return AssignData(text, length); }
