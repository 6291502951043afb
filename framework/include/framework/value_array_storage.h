// Storage class of CXValue for an owned array of values (code 83), filled
// by the host. The payload holds the array, allocated with malloc, and its
// count; the value owns the array and every value in it.
#pragma once

#include "framework/value.h"

class CXValueArrayStorage final : public CXValueStorage {
 public:
  // Clears every element and frees the array.
  void DeletingDestructor(unsigned flags) override;
  // The target gets its own array holding a copy of every element.
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // the pointer and the count word
  int GetStorageAddress(void** address) override;  // the payload
  int GetStorage(void* buffer) override;           // the pointer and the count word
  int GetDataSize(uint32_t* size) override;        // the count (not bytes)
  int GetDataAddress(void** address) override;     // the array
  int CopyData(void* buffer) override { return kValueNoConversion; }
  // (array, count): adopts the array, releasing the one held before.
  int AssignData(const void* data, uint32_t size) override;
  // (one value): adopts it as an array of one.
  int Assign(const void* native) override;
  int GetRawSize(uint32_t* size) override { return GetDataSize(size); }
  int CopyRawData(void* buffer) override { return kValueNoConversion; }
  // A text is not an array: refused. Slots 21 to 24 forward here.
  int AssignAnsi(const char* text, uint32_t length) override { return kValueNoConversion; }
  int AssignAnsiZ(const char* text) override { return kValueNoConversion; }
  int AssignWide(const char16_t* text, uint32_t length) override { return kValueNoConversion; }
  int AssignWideZ(const char16_t* text) override { return kValueNoConversion; }

  bool Init();

  CXValue* Array() const;
  uint32_t Count() const;

 private:
  void Store(CXValue* array, uint32_t count);
  void ReleaseArray();
};
