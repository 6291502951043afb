// Storage classes of CXValue for bytes: a shared CXBuffer handle and a
// borrowed memory block.
#pragma once

#include "framework/value.h"
#include "platform/types.h"

// Code 28: one CXBuffer handle holding a reference; null is empty. Text is
// taken as raw bytes, whatever its encoding.
class CXBufferStorage final : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override;
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // pointer width
  int GetStorageAddress(void** address) override;  // the payload
  // (address of the caller's handle): the caller's handle shares this one.
  int GetStorage(void* buffer) override;
  int GetDataSize(uint32_t* size) override;     // L bytes
  int GetDataAddress(void** address) override;  // the bytes (null when empty)
  int CopyData(void* buffer) override;          // L bytes
  // (data, size in bytes): CXBuffer::Assign; answers its status.
  int AssignData(const void* data, uint32_t size) override;
  // (address of a handle): shares that handle.
  int Assign(const void* native) override;
  int GetRawSize(uint32_t* size) override;
  int CopyRawData(void* buffer) override;
  // (pointer, length): AssignData with the same arguments.
  int AssignAnsi(const char* text, uint32_t length) override;
  int AssignWide(const char16_t* text, uint32_t length) override;

  bool Init();

 private:
  const BYTE* Data() const;
  uint32_t Length() const;
};

// Code 29: a data pointer and a length in bytes; the memory belongs to the
// caller and is never freed by the value.
class CXMemoryStorage final : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override { ReinstallBase(); }
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // the pointer and the length word
  int GetStorageAddress(void** address) override;  // the payload
  int GetStorage(void* buffer) override;           // the pointer and the length word
  int GetDataSize(uint32_t* size) override;        // the length
  int GetDataAddress(void** address) override;     // the pointer
  int CopyData(void* buffer) override;             // length bytes from the pointer
  int AssignData(const void* data, uint32_t size) override;  // (pointer, length)
  int Assign(const void* native) override;                   // (pointer, 0)
  int GetRawSize(uint32_t* size) override;
  int CopyRawData(void* buffer) override;
  int AssignAnsi(const char* text, uint32_t length) override;
  int AssignWide(const char16_t* text, uint32_t length) override;

  bool Init();

  void* Pointer() const;
  uint32_t Length() const;

 private:
  void Store(const void* pointer, uint32_t length);
};
