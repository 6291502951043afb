/*
 * Holds one counted reference to an object in the value's payload. Init starts it at null, Assign
 * exchanges it and DeletingDestructor gives it up. Size, address, data and raw queries all
 * describe the stored pointer, not what the object contains.
 */
#include "framework/opaque_value_storage.h"

#include <cstring>

#include "framework/ref_counted.h"
#include "framework/string_block.h"

bool CXOpaqueStorage::Init() {
  StoreStoredHandle(Payload(), nullptr);
  return true;
}

CXRefCounted* CXOpaqueStorage::Object() const { return static_cast<CXRefCounted*>(LoadStoredHandle(Payload())); }

void CXOpaqueStorage::DeletingDestructor(unsigned flags) {
  CXRefCounted* object = Object();
  // Clear the payload before releasing, so that it does not hold a dangling pointer if the release
  // destroys the object.
  StoreStoredHandle(Payload(), nullptr);
  if (object != nullptr) object->Release();
  ReinstallBase();
}

// One copy routine serves different kinds of object: the caller picks the CXValue setter that
// receives the pointer.
void CXOpaqueStorage::CopyObjectTo(CXValue* target, void (CXValue::*setter)(void*)) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  (target->*setter)(Object());
  CopyFlagsTo(target);
}

int CXOpaqueStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*);
  return kValueDone;
}
int CXOpaqueStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXOpaqueStorage::GetStorage(void* buffer) {
  std::memcpy(buffer, Payload(), sizeof(void*));
  return kValueDone;
}
int CXOpaqueStorage::GetDataSize(uint32_t* size) { return GetStorageSize(size); }
int CXOpaqueStorage::GetDataAddress(void** address) { return GetStorageAddress(address); }
int CXOpaqueStorage::CopyData(void* buffer) { return GetStorage(buffer); }
int CXOpaqueStorage::GetRawSize(uint32_t* size) { return GetStorageSize(size); }
int CXOpaqueStorage::CopyRawData(void* buffer) { return GetStorage(buffer); }

int CXOpaqueStorage::Assign(const void* native) {
  CXRefCounted* object = static_cast<CXRefCounted*>(const_cast<void*>(native));
  // Take the new reference before dropping the old one. Assigning the object already held, with a
  // count of 1, then goes 1, 2, 1 instead of reaching 0 while still in use.
  if (object != nullptr) object->AddRef();
  CXRefCounted* old = Object();
  StoreStoredHandle(Payload(), object);
  if (old != nullptr) old->Release();
  return kValueDone;
}
