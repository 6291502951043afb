/*
 * Supplies default answers for the storage slots and the copy helpers that the storage classes
 * share. The assigning slots call one another from the most specific to the plainest, so a class
 * that overrides one also serves those that forward to it. CopyTo first lets
 * CopiedThroughTemporary handle a source that lives inside its own target, then replaces the
 * target's content and adds the flags.
 */
#include "framework/value.h"

#include "framework/value_array_storage.h"

// The base class serves the empty value and every code without a class of
// its own: it holds nothing and forwards the assigning slots towards Assign.

void CXValueStorage::DeletingDestructor(unsigned flags) { ReinstallBase(); }

void CXValueStorage::CopyTo(CXValue* target) {
  // An empty value copies as an empty value: the target drops what it held
  // and takes the flags.
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  // Clear zeroes the type word, so the flags can only be added after it.
  target->Clear();
  CopyFlagsTo(target);
}

int CXValueStorage::GetStorageSize(uint32_t* size) { return kValueNotSupported; }
int CXValueStorage::GetStorageAddress(void** address) { return kValueNotSupported; }
int CXValueStorage::GetStorage(void* buffer) { return kValueNotSupported; }
int CXValueStorage::GetDataSize(uint32_t* size) { return kValueNotSupported; }
int CXValueStorage::GetDataAddress(void** address) { return kValueNotSupported; }
int CXValueStorage::CopyData(void* buffer) { return kValueNotSupported; }
int CXValueStorage::AssignData(const void* data, uint32_t size) { return Assign(data); }
// Reports success and stores nothing: an empty value accepts what it is given and drops it.
int CXValueStorage::Assign(const void* native) { return kValueDone; }
int CXValueStorage::GetText(const char16_t** text) { return kValueNoConversion; }
int CXValueStorage::GetTextLength(uint32_t* length) { return kValueNoConversion; }
int CXValueStorage::IsNotNegative() { return 1; }
int CXValueStorage::GetRawSize(uint32_t* size) { return GetDataSize(size); }
int CXValueStorage::CopyRawData(void* buffer) { return CopyData(buffer); }
int CXValueStorage::Increment() { return kValueNoConversion; }
int CXValueStorage::Decrement() { return kValueNoConversion; }
// The length is dropped at this step, so a class that needs it has to override this slot.
int CXValueStorage::AssignAnsi(const char* text, uint32_t length) { return AssignAnsiZ(text); }
int CXValueStorage::AssignAnsiZ(const char* text) { return Assign(text); }
int CXValueStorage::AssignWide(const char16_t* text, uint32_t length) { return AssignWideZ(text); }
int CXValueStorage::AssignWideZ(const char16_t* text) { return Assign(text); }
// The code page is dropped here. The chain runs on through AssignAnsi and AssignAnsiZ to Assign.
int CXValueStorage::AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) {
  return AssignAnsi(text, length);
}
int CXValueStorage::AssignAnsiZCP(uint32_t code_page, const char* text) { return AssignAnsiZ(text); }
int CXValueStorage::AssignWideEx(uint32_t option, const char16_t* text, uint32_t length) {
  return AssignWide(text, length);
}
int CXValueStorage::AssignWideZEx(uint32_t option, const char16_t* text) { return AssignWideZ(text); }
int CXValueStorage::AssignDataEx(const void* data, uint32_t size, uint32_t flags) {
  return AssignData(data, size);
}

namespace {

// True when storage lives in one of the values of value's array, or deeper.
bool HoldsStorage(const CXValue* value, const CXValueStorage* storage) {
  if (value->Code() != kHostTypeValueArray) return false;
  const auto* array = static_cast<const CXValueArrayStorage*>(value->Storage());
  const CXValue* elements = array->Array();
  if (elements == nullptr) return false;
  for (uint32_t i = 0; i < array->Count(); ++i) {
    // Storage objects are compared by address, as they lie inside the elements. The recursion
    // finds a source held in an array within an array.
    if (elements[i].Storage() == storage || HoldsStorage(&elements[i], storage)) return true;
  }
  return false;
}

}  // namespace

// Replacing the target's array would destroy this storage in the middle of its own copy. The local
// copy lies outside the target, so it can safely outlive that array. True tells the caller that
// the copy is already done.
bool CXValueStorage::CopiedThroughTemporary(CXValue* target) {
  if (!HoldsStorage(target, this)) return false;
  CXValue copy;
  CopyTo(&copy);
  copy.Storage()->CopyTo(target);
  return true;
}

// Sets flags but does not clear them, so a caller must first leave the target with a bare type
// word.
void CXValueStorage::CopyFlagsTo(CXValue* target) const {
  if (TypeWord() & kValueNullFlag) target->SetNullFlag(1);
  if (TypeWord() & kValueCarriedFlag) target->SetFlag400(1);
}
