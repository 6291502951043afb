/*
 * Keeps an owned array of values in the payload, as a pointer followed by a 4-byte element count.
 * AssignData adopts an array without copying it, CopyTo builds a deep copy and hands it to the
 * target that way, and ReleaseArray clears the elements and frees the block. An adopted array must
 * therefore come from malloc and hold constructed values.
 */
#include "framework/value_array_storage.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/string_block.h"

bool CXValueArrayStorage::Init() {
  Store(nullptr, 0);
  return true;
}

CXValue* CXValueArrayStorage::Array() const { return static_cast<CXValue*>(LoadStoredHandle(Payload())); }

uint32_t CXValueArrayStorage::Count() const {
  uint32_t count;
  std::memcpy(&count, Payload() + sizeof(void*), 4);
  return count;
}

void CXValueArrayStorage::Store(CXValue* array, uint32_t count) {
  // Keeps the pair consistent, so a loop up to Count() does not run over a null array.
  if (array == nullptr) count = 0;
  StoreStoredHandle(Payload(), array);
  std::memcpy(Payload() + sizeof(void*), &count, 4);
}

void CXValueArrayStorage::ReleaseArray() {
  CXValue* array = Array();
  uint32_t count = Count();
  // The payload is emptied before the elements go, so nothing reached through their Clear finds
  // the array here again.
  Store(nullptr, 0);
  if (array == nullptr) return;
  for (uint32_t i = 0; i < count; ++i) array[i].Clear();
  std::free(array);
}

void CXValueArrayStorage::DeletingDestructor(unsigned flags) {
  ReleaseArray();
  ReinstallBase();
}

void CXValueArrayStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  CXValue* source = Array();
  uint32_t count = Count();
  CXValue* copy = nullptr;
  if (source != nullptr && count != 0) {
    copy = static_cast<CXValue*>(std::malloc(sizeof(CXValue) * count));
    if (copy == nullptr) {
      // Nothing could be copied: the target is left absent.
      target->Clear();
      CopyFlagsTo(target);
      target->SetNullFlag(1);
      return;
    }
    for (uint32_t i = 0; i < count; ++i) {
      new (&copy[i]) CXValue();
      // Each element copies through its own class, so nested arrays are copied in depth. The
      // target is not touched until the copy is complete.
      source[i].Storage()->CopyTo(&copy[i]);
    }
  }
  // Does nothing when the target is already an unflagged array; AssignData then releases the old
  // one.
  target->Retype(kHostTypeValueArray, 0);
  target->Storage()->AssignData(copy, count);
  target->Storage()->SetTypeWord(kHostTypeValueArray);
  CopyFlagsTo(target);
}

int CXValueArrayStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*) + 4;
  return kValueDone;
}
int CXValueArrayStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXValueArrayStorage::GetStorage(void* buffer) {
  std::memcpy(buffer, Payload(), sizeof(void*) + 4);
  return kValueDone;
}
// Counts elements, not bytes: an array of three values gives 3.
int CXValueArrayStorage::GetDataSize(uint32_t* size) {
  *size = Count();
  return kValueDone;
}
int CXValueArrayStorage::GetDataAddress(void** address) {
  *address = Array();
  return kValueDone;
}
int CXValueArrayStorage::AssignData(const void* data, uint32_t size) {
  CXValue* array = static_cast<CXValue*>(const_cast<void*>(data));
  // When the array already held is passed in, only the count changes; releasing it would store a
  // freed pointer.
  if (array != Array()) ReleaseArray();
  Store(array, size);
  return kValueDone;
}
int CXValueArrayStorage::Assign(const void* native) { return AssignData(native, 1); }
