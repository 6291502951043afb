// Storage classes of CXValue for reference-counted objects (codes 30, 50 and
// 65; 65 is the chart component's font objects). The payload holds one
// reference to an object with the CXRefCounted layout. The three classes
// differ only in their code.
#pragma once

#include "framework/value.h"

class CXRefCounted;

class CXOpaqueStorage : public CXValueStorage {
 public:
  // Releases the held object.
  void DeletingDestructor(unsigned flags) override;
  int GetStorageSize(uint32_t* size) override;  // pointer width
  int GetStorageAddress(void** address) override;
  int GetStorage(void* buffer) override;  // the pointer; no reference for the caller
  int GetDataSize(uint32_t* size) override;
  int GetDataAddress(void** address) override;
  int CopyData(void* buffer) override;
  // (object): takes a reference to the new object, then releases the one
  // held before.
  int Assign(const void* native) override;
  int GetRawSize(uint32_t* size) override;
  int CopyRawData(void* buffer) override;
  // A text is not an object: refused. Slots 21 to 24 forward here.
  int AssignAnsi(const char* text, uint32_t length) override { return kValueNoConversion; }
  int AssignAnsiZ(const char* text) override { return kValueNoConversion; }
  int AssignWide(const char16_t* text, uint32_t length) override { return kValueNoConversion; }
  int AssignWideZ(const char16_t* text) override { return kValueNoConversion; }

  bool Init();
  CXRefCounted* Object() const;

 protected:
  void CopyObjectTo(CXValue* target, void (CXValue::*setter)(void*));
};

class CXOpaque30Storage final : public CXOpaqueStorage {
 public:
  void CopyTo(CXValue* target) override { CopyObjectTo(target, &CXValue::SetOpaque30); }
};
class CXOpaque50Storage final : public CXOpaqueStorage {
 public:
  void CopyTo(CXValue* target) override { CopyObjectTo(target, &CXValue::SetOpaque50); }
};
class CXOpaque65Storage final : public CXOpaqueStorage {
 public:
  void CopyTo(CXValue* target) override { CopyObjectTo(target, &CXValue::SetOpaque65); }
};
