// Storage class of CXValue for host objects (code 13). The payload holds an
// IXObjectHandle that the host's handle factory made for this value; the
// value forwards its slots to it and gives it back to the factory when it
// is released. A library whose host bound no factory (the chart component)
// has no code 13: such values end empty.
#pragma once

#include "framework/value.h"

class IXObjectHandle;

class CXObjectStorage final : public CXValueStorage {
 public:
  // Gives the object back to the factory.
  void DeletingDestructor(unsigned flags) override;
  // The target gets its own new object, made a copy of this one (its slot 9).
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // pointer width
  int GetStorageAddress(void** address) override;  // the payload
  int GetStorage(void* buffer) override;           // the object pointer; no reference added
  int GetDataSize(uint32_t* size) override;        // 18
  int GetDataAddress(void** address) override { return kValueNoConversion; }
  // The object's slot 5 with the buffer; answers 0 whatever it answers.
  int CopyData(void* buffer) override;
  // The object's slot 6 with the data (the size is not passed on).
  int AssignData(const void* data, uint32_t size) override;
  // The object's slot 9 with the native value (another host object).
  int Assign(const void* native) override;
  // 1 when the object's slot 23 answers 0.
  int IsNotNegative() override;
  // A text is not a host object: refused. Slots 21 to 24 forward here.
  int AssignAnsi(const char* text, uint32_t length) override { return kValueNoConversion; }
  int AssignAnsiZ(const char* text) override { return kValueNoConversion; }
  int AssignWide(const char16_t* text, uint32_t length) override { return kValueNoConversion; }
  int AssignWideZ(const char16_t* text) override { return kValueNoConversion; }

  // A new object from the factory; false (value emptied) when there is no
  // factory or it made no object.
  bool Init();
  IXObjectHandle* Object() const;

 private:
  void Store(IXObjectHandle* object);
};
