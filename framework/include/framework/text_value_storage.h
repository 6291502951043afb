// Storage classes of CXValue that hold text: one UTF-16 character, a
// terminated wide text owned by the value, and a shared CXString handle.
// These are the classes that take 8-bit text in a code page.
#pragma once

#include "framework/value.h"

// Code 17: the character and a zero unit after it, so that the payload reads
// as a one-character text.
class CXCharStorage final : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override { ReinstallBase(); }
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // 2
  int GetStorageAddress(void** address) override;  // the payload
  int GetStorage(void* buffer) override;           // the 2-byte character
  int GetDataSize(uint32_t* size) override;        // 2
  int GetDataAddress(void** address) override;
  int CopyData(void* buffer) override;
  int Assign(const void* native) override;  // a 16-bit unit read from the address
  int GetText(const char16_t** text) override;
  int GetTextLength(uint32_t* length) override;  // 1
  int GetRawSize(uint32_t* size) override;
  int CopyRawData(void* buffer) override;
  // One byte of the text converted from code page 1252 (slot 22's and 21's
  // own code page); a byte that does not convert on its own leaves the
  // character unchanged.
  int AssignAnsiZ(const char* text) override;
  int AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) override;
  int AssignAnsiZCP(uint32_t code_page, const char* text) override;
  bool Init();
};

// Code 18: a terminated UTF-16 string allocated with malloc and owned by the
// value; a null pointer reads as the empty text. Adds slots 26 to 28.
class CXWideTextStorage final : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override;
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // pointer width
  int GetStorageAddress(void** address) override;  // the payload
  int GetStorage(void* buffer) override;           // the string pointer (or the empty text)
  int GetDataSize(uint32_t* size) override;        // (length + 1) x 2
  int GetDataAddress(void** address) override;     // the string (or the empty text)
  int CopyData(void* buffer) override;             // the characters and the terminator
  // (data, size in characters): a new copy of at most size characters.
  int AssignData(const void* data, uint32_t size) override;
  // (text): a new copy of the whole text.
  int Assign(const void* native) override;
  int GetText(const char16_t** text) override;
  int GetTextLength(uint32_t* length) override;
  int GetRawSize(uint32_t* size) override;  // length x 2
  int CopyRawData(void* buffer) override;   // the characters, no terminator
  // 8-bit text converted from code page 1252, or the given code page.
  int AssignAnsi(const char* text, uint32_t length) override;
  int AssignAnsiZ(const char* text) override;
  int AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) override;
  int AssignAnsiZCP(uint32_t code_page, const char* text) override;
  // Flag bit 0 clear: as AssignData. Set: a text of room n always exists,
  // holding at most n characters of source (empty for a null source).
  int AssignDataEx(const void* data, uint32_t size, uint32_t flags) override;
  // slot 26: stores a new copy of at most n characters (null for a null or
  // empty text); the previous string is not freed.
  virtual int AssignWideN(const char16_t* text, uint32_t n);
  // slot 27: stores a new copy of the whole text (null for a null or empty
  // text); the previous string is not freed.
  virtual int AssignWideDup(const char16_t* text);
  // slot 28: frees the string and stores null.
  virtual int FreeText();

  bool Init();

 private:
  char16_t* String() const;
  void StoreString(char16_t* text);
  // Frees the current string and stores replacement (which the caller made
  // before, so that it may have been copied from the current string).
  void Replace(char16_t* replacement);
};

// Codes 16 and 19: one CXString handle holding a reference; null is empty.
// A copy of a type word 16 keeps 16; any other word copies as 19.
class CXStringStorage final : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override;
  void CopyTo(CXValue* target) override;
  int GetStorageSize(uint32_t* size) override;     // pointer width
  int GetStorageAddress(void** address) override;  // the payload
  // (address of the caller's handle): the caller's handle shares this one.
  int GetStorage(void* buffer) override;
  int GetDataSize(uint32_t* size) override;     // (L + 1) x 2
  int GetDataAddress(void** address) override;  // the characters (or the empty text)
  int CopyData(void* buffer) override;          // the characters and the terminator
  // (data, n characters): CXString::Assign; answers its status.
  int AssignData(const void* data, uint32_t size) override;
  // (address of a handle): shares that handle.
  int Assign(const void* native) override;
  int GetText(const char16_t** text) override;
  int GetTextLength(uint32_t* length) override;  // characters before the first zero unit
  int GetRawSize(uint32_t* size) override;       // L x 2
  int CopyRawData(void* buffer) override;        // the characters, no terminator
  // 8-bit text converted from code page 1252, or the given code page;
  // answers the handle's status. A null terminated text empties the value.
  int AssignAnsi(const char* text, uint32_t length) override;
  int AssignAnsiZ(const char* text) override;
  int AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) override;
  int AssignAnsiZCP(uint32_t code_page, const char* text) override;

  bool Init();

 private:
  const char16_t* Data() const;
  uint32_t Length() const;
};
