/*
 * Keeps one object handle in the value's payload, created and freed through the module's handle
 * factory. Init must run first, since the other methods read the payload as a handle. The storage
 * queries deal in the handle itself, while data and assignment calls are passed on to the object.
 */
#include "framework/object_value_storage.h"

#include <cstring>

#include "framework/host_interfaces.h"
#include "framework/module_state.h"
#include "framework/string_block.h"

IXObjectHandle* CXObjectStorage::Object() const {
  return static_cast<IXObjectHandle*>(LoadStoredHandle(Payload()));
}

void CXObjectStorage::Store(IXObjectHandle* object) { StoreStoredHandle(Payload(), object); }

bool CXObjectStorage::Init() {
  // Store null first, so that a missing factory or a failed creation leaves a payload the other
  // methods recognise as having no object.
  Store(nullptr);
  IXHandleFactory* factory = gModuleState.handleFactory;
  if (factory == nullptr) return false;
  IXObjectHandle* object = static_cast<IXObjectHandle*>(factory->CreateObject(0));
  if (object == nullptr) return false;
  Store(object);
  return true;
}

// The object goes back to the factory that made it, and the payload is cleared before the base is
// reinstalled.
void CXObjectStorage::DeletingDestructor(unsigned flags) {
  IXObjectHandle* object = Object();
  if (object != nullptr && gModuleState.handleFactory != nullptr) gModuleState.handleFactory->FreeObject(object);
  Store(nullptr);
  ReinstallBase();
}

void CXObjectStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetObject(Object());
  CopyFlagsTo(target);
}

int CXObjectStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*);
  return kValueDone;
}
int CXObjectStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
// The buffer gets the pointer, not the object's contents; CopyData fetches those.
int CXObjectStorage::GetStorage(void* buffer) {
  std::memcpy(buffer, Payload(), sizeof(void*));
  return kValueDone;
}
int CXObjectStorage::GetDataSize(uint32_t* size) {
  *size = 18;
  return kValueDone;
}
int CXObjectStorage::CopyData(void* buffer) {
  if (Object() != nullptr) Object()->GetData(buffer);
  return kValueDone;
}
// Assignment does not create an object: if Init left none, it is refused with kValueNoConversion.
int CXObjectStorage::AssignData(const void* data, uint32_t size) {
  if (Object() == nullptr) return kValueNoConversion;
  return Object()->SetData(data);
}
// The native pointer must be another object handle. Its contents are copied into the existing
// object, and the payload keeps its own handle.
int CXObjectStorage::Assign(const void* native) {
  if (Object() == nullptr) return kValueNoConversion;
  return Object()->CopyFrom(static_cast<IXObjectHandle*>(const_cast<void*>(native)));
}
int CXObjectStorage::IsNotNegative() {
  if (Object() == nullptr) return 1;
  return Object()->IsNull() == 0 ? 1 : 0;
}
