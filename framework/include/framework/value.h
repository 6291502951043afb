// CXValue: the typed value slot exchanged with the host, and CXValueStorage,
// the polymorphic storage object embedded in it.
//
// Layout (32-bit build): reserved word at 0, the storage object at 4 (its
// table pointer), the type word at 8, an unused word at 10, and 20 payload
// bytes at 12; 32 bytes in all. On a 64-bit build the same fields keep their
// order with a pointer-width table pointer. Seen from the storage object the
// type word follows its table pointer and the payload follows the type word
// and the unused word. The host calls the storage's slots directly, so the
// order and arguments of the virtual functions below are fixed.
//
// The storage class of a value is chosen by the low byte of its type word
// (HostTypeCode) and changed in place by CXValue::Retype.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "framework/currency.h"

class CXValue;
class CXString;
class CXBuffer;
class IXObjectHandle;

// Host type codes that select a storage class.
enum HostTypeCode : uint8_t {
  kHostTypeEmpty = 0,
  kHostTypeBoolean = 1,
  kHostTypeUInt8 = 2,
  kHostTypeUInt16 = 3,
  kHostTypeUInt32 = 4,
  kHostTypeUInt64 = 5,
  kHostTypeInt8 = 6,
  kHostTypeInt16 = 7,
  kHostTypeInt32 = 8,
  kHostTypeInt64 = 9,
  kHostTypeCurrency = 10,
  kHostTypeFloat = 11,
  kHostTypeDouble = 12,
  kHostTypeObject = 13,
  kHostTypeIntType14 = 14,
  kHostTypeInt32Second = 15,
  kHostTypeStringSecond = 16,
  kHostTypeChar = 17,
  kHostTypeWideText = 18,
  kHostTypeString = 19,
  kHostTypeDate = 24,
  kHostTypeTime = 25,
  kHostTypeDateTime = 26,
  kHostTypeDuration = 27,
  kHostTypeBuffer = 28,
  kHostTypeMemory = 29,
  kHostTypeOpaque30 = 30,
  kHostTypeWholeValue = 31,  // parameter and result type only; never held
  kHostTypeOpaque50 = 50,
  kHostTypeControl = 57,     // parameter type only; never held
  kHostTypeOpaque65 = 65,
  kHostTypeValueArray = 83,
};

// Type word bits beside the code.
constexpr uint16_t kValueNullFlag = 0x100;     // the value is absent
constexpr uint16_t kValueCarriedFlag = 0x400;  // kept across copies and conversions

// Statuses of the storage slots.
constexpr int kValueDone = 0;
constexpr int kValueNotSupported = 102;
constexpr int kValueNoConversion = 105;

// Size of the payload area of a value.
constexpr size_t kValuePayloadSize = 20;

class CXValueStorage {
 public:
  // The fields after the table pointer, kept across a change of class.
  struct Fields {
    uint16_t type;
    uint16_t unused;
    unsigned char payload[kValuePayloadSize];
  };

  // slot 0: releases what the storage owns and reinstalls the base class;
  // never frees memory (the storage lives inside its CXValue). The flag word
  // is ignored.
  virtual void DeletingDestructor(unsigned flags);
  // slot 1: copies this value into target (see each class).
  virtual void CopyTo(CXValue* target);
  // slots 2-7: size and address of the stored form and of the data.
  virtual int GetStorageSize(uint32_t* size);
  virtual int GetStorageAddress(void** address);
  virtual int GetStorage(void* buffer);
  virtual int GetDataSize(uint32_t* size);
  virtual int GetDataAddress(void** address);
  virtual int CopyData(void* buffer);
  // slot 8: data and its size; slot 9: the native form of the class.
  virtual int AssignData(const void* data, uint32_t size);
  virtual int Assign(const void* native);
  // slots 10, 11: the value as UTF-16 text.
  virtual int GetText(const char16_t** text);
  virtual int GetTextLength(uint32_t* length);
  // slot 12: 0 or 1.
  virtual int IsNotNegative();
  // slots 13, 14: the data without a text terminator.
  virtual int GetRawSize(uint32_t* size);
  virtual int CopyRawData(void* buffer);
  // slots 15, 16: 0, 1 on overflow, or 105.
  virtual int Increment();
  virtual int Decrement();
  // slots 17-25: assigning from text and data.
  virtual int AssignAnsi(const char* text, uint32_t length);
  virtual int AssignAnsiZ(const char* text);
  virtual int AssignWide(const char16_t* text, uint32_t length);
  virtual int AssignWideZ(const char16_t* text);
  virtual int AssignAnsiCP(uint32_t code_page, const char* text, uint32_t length);
  virtual int AssignAnsiZCP(uint32_t code_page, const char* text);
  virtual int AssignWideEx(uint32_t option, const char16_t* text, uint32_t length);
  virtual int AssignWideZEx(uint32_t option, const char16_t* text);
  virtual int AssignDataEx(const void* data, uint32_t size, uint32_t flags);

  uint16_t TypeWord() const { return m_fields.type; }
  void SetTypeWord(uint16_t type) { m_fields.type = type; }
  unsigned char* Payload() { return m_fields.payload; }
  const unsigned char* Payload() const { return m_fields.payload; }

  // Makes a T over the storage object at place, keeping the type word and
  // payload bytes as they are, and answers it.
  template <class T>
  static T* InstallOver(CXValueStorage* place) {
    Fields saved;
    std::memcpy(&saved, &place->m_fields, sizeof saved);
    T* installed = new (static_cast<void*>(place)) T;
    std::memcpy(&installed->m_fields, &saved, sizeof saved);
    return installed;
  }

  // Payload initialisation of a fresh value of this class; answers false
  // when the value cannot hold this class (it is then emptied).
  bool Init() { return true; }

 protected:
  // The fields are left as they are: a class is installed over a live value.
  CXValueStorage() {}  // NOLINT: no member initialisers on purpose

  // Sets the null and carried flags of the target that this value has.
  void CopyFlagsTo(CXValue* target) const;
  // True when target is the value this storage lives in: copying a value
  // onto itself changes nothing.
  bool IsOwnValue(const CXValue* target) const;
  // When target holds this value inside its array (at any depth), giving
  // target its new content would free this value while it is read: the
  // value is then copied into a temporary first and from there into target,
  // and the answer is true. Otherwise nothing is done and the answer is
  // false.
  bool CopiedThroughTemporary(CXValue* target);
  // The installed object is the base class again after this call.
  void ReinstallBase() { InstallOver<CXValueStorage>(this); }

  Fields m_fields;

  friend class CXValue;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXValueStorage) == 28, "table pointer, type word, unused word, payload");
#endif

class CXValue {
 public:
  // Empty: reserved word 0, type word 0, base class; the payload is not set.
  CXValue();
  // Empty, then the source's CopyTo with this value.
  CXValue(const CXValue& source);
  CXValue& operator=(const CXValue&) = delete;
  ~CXValue();

  CXValueStorage* Storage() { return std::launder(reinterpret_cast<CXValueStorage*>(m_storage)); }
  const CXValueStorage* Storage() const {
    return std::launder(reinterpret_cast<const CXValueStorage*>(m_storage));
  }
  uint16_t TypeWord() const { return Storage()->TypeWord(); }
  uint8_t Code() const { return static_cast<uint8_t>(TypeWord() & 0xFF); }
  bool IsNull() const { return (TypeWord() & kValueNullFlag) != 0; }

  // Releases the storage (slot 0), then type word 0 and the base class. The
  // payload bytes are left as they are.
  void Clear();
  // Installs the class of the type word's low byte (nothing when the word is
  // already the stored one); keep 0 initialises the payload, non-zero lets
  // the new class take the payload bytes as they are. A code without a class
  // leaves an empty value.
  void Retype(uint16_t type, int keep);
  void SetNullFlag(int on);
  uint16_t SetFlag400(int on);

  // Typed setters: Retype with the setter's code, the storage's Assign with
  // the argument in its native form, then the null and carried flags cleared.
  void SetBoolean(uint32_t value);
  void SetUInt8(uint8_t value);
  void SetUInt16(uint16_t value);
  void SetUInt32(uint32_t value);
  void SetUInt64(uint64_t value);
  void SetInt8(int8_t value);
  void SetInt16(int16_t value);
  void SetInt32(int32_t value);
  void SetInt64(int64_t value);
  void SetCurrency(CXCurrency value);
  void SetFloat(float value);
  void SetDouble(double value);
  // Only where the host's handle factory is bound; otherwise the value ends
  // empty.
  void SetObject(IXObjectHandle* object);
  void SetIntType14(uint32_t value);
  void SetStringType16(const CXString* handle);  // shares the handle
  void SetChar(char16_t c);
  void SetWideText(const char16_t* text);  // the value keeps its own copy
  void SetString(const CXString* handle);  // shares the handle
  void SetDate(const char16_t* digits);    // YYYYMMDD
  void SetTime(const char16_t* digits);    // HHMMSSCCC
  void SetDateTime(const void* record);    // 8 bytes
  void SetDuration(const void* record);    // 8 bytes
  void SetBuffer(const CXBuffer* handle);  // shares the handle
  void SetMemory(const void* data, uint32_t length);  // borrowed, not owned
  void SetOpaque30(void* object);                     // takes a reference
  void SetOpaque50(void* object);
  void SetOpaque65(void* object);

  // The storage's Assign in the current class, then both flags cleared.
  void SetNative(const void* native);
  // The value as a signed 32-bit integer for the type words 1, 2, 3, 6, 7, 8
  // and 14 exactly; 105 (out 0) for any other word.
  int GetInt32(int32_t* out) const;
  // Converts the value in place through the host's conversion entry points.
  // Answers 0 or a host result below 100 on success, the host's result of
  // 100 or more on failure (value unchanged), 105 when the host bound no
  // conversion.
  int ConvertTo(uint32_t new_code);

 private:
  template <class T>
  void SetNumber(uint8_t code, T value);
  void FinishSet() { Storage()->SetTypeWord(TypeWord() & ~(kValueNullFlag | kValueCarriedFlag)); }

  uint32_t m_reserved;
  alignas(CXValueStorage) unsigned char m_storage[sizeof(CXValueStorage)];
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXValue) == 32, "values are 32 bytes, arrays of them have a 32-byte stride");
#endif

inline bool CXValueStorage::IsOwnValue(const CXValue* target) const { return target->Storage() == this; }
