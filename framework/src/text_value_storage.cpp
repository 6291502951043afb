/*
 * Implements the storage side of values that hold text in three forms: one character kept in the
 * payload, a pointer to an owned wide string, and a shared CXString handle. The getters report
 * sizes, addresses and copies of what the payload holds, and the two pointer forms answer with a
 * shared empty text when it is null. Owned text is changed by building a new malloc block and
 * swapping it in through Replace, whereas the handle form leaves reference handling to CXString.
 * CopyTo passes the content to the target's matching setter and then copies the flags.
 */
#include "framework/text_value_storage.h"

#include <cstdlib>
#include <cstring>

#include "framework/string.h"
#include "framework/text_functions.h"
#include "framework/text_routines.h"
#include "framework/wide_text.h"
#include "platform/text.h"
#include "stored_handle.h"

namespace {

// Stands in for a null pointer, so that readers of an empty value still get a terminated text.
const char16_t kEmptyText[1] = {0};

uint32_t AnsiLength(const char* text) { return text ? static_cast<uint32_t>(std::strlen(text)) : 0; }

}  // namespace

// ---- one character ----

bool CXCharStorage::Init() {
  // Clears two units though the character takes one. Later assignments write only the first 2
  // bytes, so the second unit stays 0 and terminates the text that GetText returns.
  std::memset(Payload(), 0, 4);
  return true;
}

void CXCharStorage::CopyTo(CXValue* target) {
  // When either check answers true, there is nothing left to do here, flags included.
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  char16_t c;
  std::memcpy(&c, Payload(), 2);
  target->SetChar(c);
  CopyFlagsTo(target);
}

int CXCharStorage::GetStorageSize(uint32_t* size) {
  *size = 2;
  return kValueDone;
}
int CXCharStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXCharStorage::GetStorage(void* buffer) {
  std::memcpy(buffer, Payload(), 2);
  return kValueDone;
}
int CXCharStorage::GetDataSize(uint32_t* size) { return GetStorageSize(size); }
int CXCharStorage::GetDataAddress(void** address) { return GetStorageAddress(address); }
int CXCharStorage::CopyData(void* buffer) { return GetStorage(buffer); }
int CXCharStorage::Assign(const void* native) {
  // Null keeps the old character. The source may be this payload itself, so memmove is used.
  if (native != nullptr) std::memmove(Payload(), native, 2);
  return kValueDone;
}
int CXCharStorage::GetText(const char16_t** text) {
  *text = reinterpret_cast<const char16_t*>(Payload());
  return kValueDone;
}
int CXCharStorage::GetTextLength(uint32_t* length) {
  *length = 1;
  return kValueDone;
}
int CXCharStorage::GetRawSize(uint32_t* size) { return GetStorageSize(size); }
int CXCharStorage::CopyRawData(void* buffer) { return GetStorage(buffer); }

// An empty text still passes length 1, so its terminator is converted and the character becomes 0.
int CXCharStorage::AssignAnsiZ(const char* text) { return AssignAnsiCP(1252, text, text ? 1 : 0); }

int CXCharStorage::AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) {
  if (text == nullptr || length == 0) return kValueDone;
  WCHAR c;
  // Only the first byte is converted, whatever the length. If it does not give exactly one unit,
  // the old character stays.
  if (MultiByteToWideChar(code_page, 0, text, 1, &c, 1) == 1) std::memcpy(Payload(), &c, 2);
  return kValueDone;
}

int CXCharStorage::AssignAnsiZCP(uint32_t code_page, const char* text) {
  return AssignAnsiCP(code_page, text, text ? 1 : 0);
}

// ---- owned wide text ----

bool CXWideTextStorage::Init() {
  // Sets the pointer without freeing anything, so it must run before the payload holds a text.
  StoreString(nullptr);
  return true;
}

char16_t* CXWideTextStorage::String() const { return static_cast<char16_t*>(LoadStoredHandle(Payload())); }
void CXWideTextStorage::StoreString(char16_t* text) { StoreStoredHandle(Payload(), text); }

// Takes ownership of the replacement, which must be null or come from malloc, as FreeMemory will
// release it. It must be complete before the call, since its source may lie in the text freed
// here.
void CXWideTextStorage::Replace(char16_t* replacement) {
  FreeMemory(String());
  StoreString(replacement);
}

void CXWideTextStorage::DeletingDestructor(unsigned flags) {
  FreeText();
  ReinstallBase();
}

void CXWideTextStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetWideText(String());
  CopyFlagsTo(target);
}

int CXWideTextStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*);
  return kValueDone;
}
int CXWideTextStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXWideTextStorage::GetStorage(void* buffer) {
  // The buffer receives a pointer, not the characters. The text still belongs to this storage and
  // is valid only until it is replaced or freed.
  const char16_t* text = String() ? String() : kEmptyText;
  std::memcpy(buffer, &text, sizeof text);
  return kValueDone;
}
int CXWideTextStorage::GetDataSize(uint32_t* size) {
  *size = static_cast<uint32_t>((WideLength(String()) + 1) * 2);
  return kValueDone;
}
int CXWideTextStorage::GetDataAddress(void** address) {
  *address = String() ? String() : const_cast<char16_t*>(kEmptyText);
  return kValueDone;
}
int CXWideTextStorage::CopyData(void* buffer) {
  const char16_t* text = String() ? String() : kEmptyText;
  // The buffer needs the number of bytes that GetDataSize reports, terminator included.
  std::memcpy(buffer, text, (WideLength(text) + 1) * 2);
  return kValueDone;
}
int CXWideTextStorage::AssignData(const void* data, uint32_t size) {
  const char16_t* text = static_cast<const char16_t*>(data);
  // The size counts units, not bytes. Empty text is kept as null with no block. A failed
  // allocation also gives null, so the value then reads as empty although the result is still
  // kValueDone.
  char16_t* copy = (text == nullptr || text[0] == 0) ? nullptr : DuplicateTextN(static_cast<int>(size), text);
  Replace(copy);
  return kValueDone;
}
int CXWideTextStorage::Assign(const void* native) {
  const char16_t* text = static_cast<const char16_t*>(native);
  char16_t* copy = (text == nullptr || text[0] == 0) ? nullptr : DuplicateText(text);
  Replace(copy);
  return kValueDone;
}
int CXWideTextStorage::GetText(const char16_t** text) {
  *text = String() ? String() : kEmptyText;
  return kValueDone;
}
int CXWideTextStorage::GetTextLength(uint32_t* length) {
  *length = static_cast<uint32_t>(WideLength(String()));
  return kValueDone;
}
int CXWideTextStorage::GetRawSize(uint32_t* size) {
  *size = static_cast<uint32_t>(WideLength(String()) * 2);
  return kValueDone;
}
int CXWideTextStorage::CopyRawData(void* buffer) {
  // Writes no terminator, and leaves the buffer untouched when there is no text.
  if (String() != nullptr) std::memcpy(buffer, String(), WideLength(String()) * 2);
  return kValueDone;
}
int CXWideTextStorage::AssignAnsi(const char* text, uint32_t length) { return AssignAnsiCP(1252, text, length); }
int CXWideTextStorage::AssignAnsiZ(const char* text) { return AssignAnsi(text, AnsiLength(text)); }
int CXWideTextStorage::AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) {
  // Converted before the old string goes: the text may lie in it.
  char16_t* copy = nullptr;
  if (text != nullptr && length != 0) copy = DuplicateAnsiAsWide(text, static_cast<int>(length), code_page);
  Replace(copy);
  return kValueDone;
}
int CXWideTextStorage::AssignAnsiZCP(uint32_t code_page, const char* text) {
  return AssignAnsiCP(code_page, text, AnsiLength(text));
}
int CXWideTextStorage::AssignDataEx(const void* data, uint32_t size, uint32_t flags) {
  // Bit 0 asks for a block of the full size even when the source is null or empty; without it,
  // AssignData stores null for those.
  if ((flags & 1) == 0) return AssignData(data, size);
  const char16_t* source = static_cast<const char16_t*>(data);
  char16_t* text = AllocText(static_cast<int>(size));
  if (text != nullptr) {
    // AllocText does not clear its block, so this makes it a valid empty text when there is no
    // source to copy.
    text[0] = 0;
    if (source != nullptr) {
      uint32_t i = 0;
      for (; i < size && source[i] != 0; ++i) text[i] = source[i];
      // Units after the source's end are zeroed: "ab" with size 4 is stored as a, b, 0, 0 and the
      // terminator.
      for (; i < size; ++i) text[i] = 0;
      text[size] = 0;
    }
  }
  Replace(text);
  return kValueDone;
}
int CXWideTextStorage::AssignWideN(const char16_t* text, uint32_t n) {
  StoreString((text == nullptr || text[0] == 0) ? nullptr : DuplicateTextN(static_cast<int>(n), text));
  return kValueDone;
}
int CXWideTextStorage::AssignWideDup(const char16_t* text) {
  StoreString((text == nullptr || text[0] == 0) ? nullptr : DuplicateText(text));
  return kValueDone;
}
int CXWideTextStorage::FreeText() {
  FreeMemory(String());
  // With the pointer cleared, a second call or the destructor has nothing left to free.
  StoreString(nullptr);
  return kValueDone;
}

// ---- shared string handle ----

bool CXStringStorage::Init() {
  StoreStoredHandle(Payload(), nullptr);
  return true;
}

// The payload points at the characters themselves, and StringBlockOf gets from them to the block
// that holds the length. Null is the empty string.
const char16_t* CXStringStorage::Data() const { return static_cast<const char16_t*>(LoadStoredHandle(Payload())); }
uint32_t CXStringStorage::Length() const { return Data() ? StringBlockOf(Data())->length : 0; }

void CXStringStorage::DeletingDestructor(unsigned flags) {
  CXString::ReleaseData(Data());
  // Cleared after the release, so the payload no longer refers to data this storage has given up.
  StoreStoredHandle(Payload(), nullptr);
  ReinstallBase();
}

void CXStringStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  // The payload is read as a CXString in place, so the setter receives the handle itself rather
  // than bare characters.
  const CXString* handle = reinterpret_cast<const CXString*>(Payload());
  // Two type words share this storage; the one stored here picks the setter.
  if (TypeWord() == kHostTypeStringSecond)
    target->SetStringType16(handle);
  else
    target->SetString(handle);
  CopyFlagsTo(target);
}

int CXStringStorage::GetStorageSize(uint32_t* size) {
  *size = sizeof(void*);
  return kValueDone;
}
int CXStringStorage::GetStorageAddress(void** address) {
  *address = Payload();
  return kValueDone;
}
int CXStringStorage::GetStorage(void* buffer) {
  StoredHandle<CXString> out(buffer);
  // Goes through AssignHandle instead of copying the pointer's bytes, so that CXString handles the
  // sharing.
  out->AssignHandle(Data(), -1);
  return kValueDone;
}
int CXStringStorage::GetDataSize(uint32_t* size) {
  *size = (Length() + 1) * 2;
  return kValueDone;
}
int CXStringStorage::GetDataAddress(void** address) {
  *address = const_cast<char16_t*>(Data() ? Data() : kEmptyText);
  return kValueDone;
}
int CXStringStorage::CopyData(void* buffer) {
  // Widened to size_t first, so that adding the terminator and doubling are not done in 32 bits.
  std::memcpy(buffer, Data() ? Data() : kEmptyText, (size_t{Length()} + 1) * 2);
  return kValueDone;
}
int CXStringStorage::AssignData(const void* data, uint32_t size) {
  StoredHandle<CXString> handle(Payload());
  // Passes on the status from CXString, so unlike the owned text's AssignData it can report a
  // failure.
  return handle->Assign(static_cast<const WCHAR*>(data), static_cast<int32_t>(size));
}
int CXStringStorage::Assign(const void* native) {
  // The native value is the address of a stored handle, not of characters, so it is loaded once
  // more. Null native data assigns a null source.
  const WCHAR* source = native ? static_cast<const WCHAR*>(LoadStoredHandle(native)) : nullptr;
  StoredHandle<CXString> handle(Payload());
  handle->AssignHandle(source, -1);
  return kValueDone;
}
int CXStringStorage::GetText(const char16_t** text) {
  *text = Data() ? Data() : kEmptyText;
  return kValueDone;
}
int CXStringStorage::GetTextLength(uint32_t* length) {
  *length = static_cast<uint32_t>(WideLengthBounded(Data(), Length()));
  return kValueDone;
}
int CXStringStorage::GetRawSize(uint32_t* size) {
  *size = Length() * 2;
  return kValueDone;
}
int CXStringStorage::CopyRawData(void* buffer) {
  if (Data() != nullptr) std::memcpy(buffer, Data(), size_t{Length()} * 2);
  return kValueDone;
}
int CXStringStorage::AssignAnsi(const char* text, uint32_t length) { return AssignAnsiCP(1252, text, length); }
int CXStringStorage::AssignAnsiZ(const char* text) { return AssignAnsiZCP(1252, text); }
int CXStringStorage::AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length) {
  // Checked before the length is narrowed to a signed value and before the handle is touched, so a
  // refused text leaves the old one in place.
  if (length >= kMaxHandleLength) return kStringStatusTooLong;
  StoredHandle<CXString> handle(Payload());
  return handle->AssignAnsi(text, static_cast<int32_t>(length), code_page, 0, 0);
}
int CXStringStorage::AssignAnsiZCP(uint32_t code_page, const char* text) {
  // Null text counts as length 0 and still goes on to the handle's AssignAnsi.
  return AssignAnsiCP(code_page, text, AnsiLength(text));
}
