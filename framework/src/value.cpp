/*
 * Gives a value its type and content. A CXValue carries its storage object inside itself: Retype
 * ends the current one and puts the class for the new code in the same place, and later calls
 * reach that class through the storage's virtual slots. The setters that change the type keep one
 * order: save input that may belong to the value itself, Retype, Assign, FinishSet. The low byte
 * of the type word picks the class; flag bits share that word and are lost when Retype writes a
 * new one. ConvertTo lets the host convert the payload and then takes the same path as a setter.
 */
#include "framework/value.h"

#include "framework/buffer.h"
#include "framework/buffer_value_storage.h"
#include "framework/date_value_storage.h"
#include "framework/module_state.h"
#include "framework/numeric_value_storage.h"
#include "framework/object_value_storage.h"
#include "framework/opaque_value_storage.h"
#include "framework/ref_counted.h"
#include "framework/ref_holder.h"
#include "framework/string.h"
#include "framework/text_routines.h"
#include "framework/text_value_storage.h"
#include "framework/value_array_storage.h"
#include "framework/wide_text.h"

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXValueStorage::Fields) == 24, "type word, unused word, 20 payload bytes");
#endif

namespace {

// With keep set, Init is skipped and the payload already in place is taken over as it stands.
// Otherwise Init sets the payload up, and a false from it makes Retype clear the value.
template <class T>
bool Install(CXValueStorage* storage, int keep) {
  T* installed = CXValueStorage::InstallOver<T>(storage);
  return keep != 0 || installed->Init();
}

// Installs the class of code over storage; false when the code has none.
bool InstallClass(CXValueStorage* storage, uint8_t code, int keep) {
  // Two codes may share a class, as the Int32 pair and the string pair do; the type word still
  // tells them apart. A code without a case here leaves Retype with an empty value.
  switch (code) {
    case kHostTypeBoolean: return Install<CXBooleanStorage>(storage, keep);
    case kHostTypeUInt8: return Install<CXUInt8Storage>(storage, keep);
    case kHostTypeUInt16: return Install<CXUInt16Storage>(storage, keep);
    case kHostTypeUInt32: return Install<CXUInt32Storage>(storage, keep);
    case kHostTypeUInt64: return Install<CXUInt64Storage>(storage, keep);
    case kHostTypeInt8: return Install<CXInt8Storage>(storage, keep);
    case kHostTypeInt16: return Install<CXInt16Storage>(storage, keep);
    case kHostTypeInt32:
    case kHostTypeInt32Second: return Install<CXInt32Storage>(storage, keep);
    case kHostTypeInt64: return Install<CXInt64Storage>(storage, keep);
    case kHostTypeCurrency: return Install<CXCurrencyStorage>(storage, keep);
    case kHostTypeFloat: return Install<CXFloatStorage>(storage, keep);
    case kHostTypeDouble: return Install<CXDoubleStorage>(storage, keep);
    case kHostTypeIntType14: return Install<CXIntType14Storage>(storage, keep);
    case kHostTypeObject:
      // Host objects exist only where the host bound its handle factory.
      if (gModuleState.handleFactory == nullptr) return false;
      return Install<CXObjectStorage>(storage, keep);
    case kHostTypeStringSecond:
    case kHostTypeString: return Install<CXStringStorage>(storage, keep);
    case kHostTypeChar: return Install<CXCharStorage>(storage, keep);
    case kHostTypeWideText: return Install<CXWideTextStorage>(storage, keep);
    case kHostTypeBuffer: return Install<CXBufferStorage>(storage, keep);
    case kHostTypeMemory: return Install<CXMemoryStorage>(storage, keep);
    case kHostTypeOpaque30: return Install<CXOpaque30Storage>(storage, keep);
    case kHostTypeOpaque50: return Install<CXOpaque50Storage>(storage, keep);
    case kHostTypeOpaque65: return Install<CXOpaque65Storage>(storage, keep);
    case kHostTypeValueArray: return Install<CXValueArrayStorage>(storage, keep);
    case kHostTypeDate: return Install<CXDateStorage>(storage, keep);
    case kHostTypeTime: return Install<CXTimeStorage>(storage, keep);
    case kHostTypeDateTime: return Install<CXDateTimeStorage>(storage, keep);
    case kHostTypeDuration: return Install<CXDurationStorage>(storage, keep);
    default: return false;
  }
}

}  // namespace

// The asserts pin the 32-bit layout: the storage object begins at 4 and its fields 4 bytes
// further, at 8, so the payload runs from 12 up to 32 (8 + 24).
CXValue::CXValue() : m_reserved(0) {
#if UINTPTR_MAX == 0xFFFFFFFF
  static_assert(offsetof(CXValue, m_storage) == 4, "the storage object follows the reserved word");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXValueStorage, m_fields) == 4, "the type word at 8 of the value");
#pragma GCC diagnostic pop
#endif
  static_assert(offsetof(CXValueStorage::Fields, unused) == 2 &&
                    offsetof(CXValueStorage::Fields, payload) == 4,
                "the unused word at 10 and the payload at 12 of the value");
  // Placement new starts the base class in the value's own bytes, so nothing is allocated and no
  // delete may follow.
  CXValueStorage* storage = new (static_cast<void*>(m_storage)) CXValueStorage;
  storage->SetTypeWord(0);
}

// The delegated constructor first makes this an empty value, because CopyTo clears or retypes its
// target and needs a live storage object there. The cast is needed as CopyTo is not const.
CXValue::CXValue(const CXValue& source) : CXValue() {
  const_cast<CXValue&>(source).Storage()->CopyTo(this);
}

CXValue::~CXValue() { Storage()->DeletingDestructor(1); }

void CXValue::Clear() {
  // The old class must release its payload first: once the base class is installed, nothing knows
  // what the payload meant.
  Storage()->DeletingDestructor(1);
  CXValueStorage* storage = CXValueStorage::InstallOver<CXValueStorage>(Storage());
  storage->SetTypeWord(0);
}

void CXValue::Retype(uint16_t type, int keep) {
  // The whole word is compared, flags included. An equal word returns with the old payload still
  // in place, so the Assign that follows has to replace it. A value with the same code but a flag
  // set is rebuilt and loses the flag.
  if (TypeWord() == type) return;
  Storage()->DeletingDestructor(1);
  // Nothing writes the word again when the installation succeeds, so InstallOver and Init must
  // leave it as it is. When it fails, Clear sets it back to zero.
  Storage()->SetTypeWord(type);
  if (!InstallClass(Storage(), static_cast<uint8_t>(type & 0xFF), keep)) Clear();
}

// Changes one bit; code, payload and class stay. A flagged word no longer equals the bare code, so
// the next setter of the same type goes through a full Retype.
void CXValue::SetNullFlag(int on) {
  uint16_t type = TypeWord();
  Storage()->SetTypeWord(on ? (type | kValueNullFlag) : (type & ~kValueNullFlag));
}

uint16_t CXValue::SetFlag400(int on) {
  uint16_t type = TypeWord();
  Storage()->SetTypeWord(on ? (type | kValueCarriedFlag) : (type & ~kValueCarriedFlag));
  return TypeWord();
}

// The storage reads the number through its address, so T must have the width that the class of
// code expects. If Retype ended in an empty value, the base class's Assign stores nothing.
template <class T>
void CXValue::SetNumber(uint8_t code, T value) {
  Retype(code, 0);
  Storage()->Assign(&value);
  FinishSet();
}

// A boolean is passed as four bytes, and GetInt32 reads four bytes back for it.
void CXValue::SetBoolean(uint32_t value) { SetNumber(kHostTypeBoolean, value); }
void CXValue::SetUInt8(uint8_t value) { SetNumber(kHostTypeUInt8, value); }
void CXValue::SetUInt16(uint16_t value) { SetNumber(kHostTypeUInt16, value); }
void CXValue::SetUInt32(uint32_t value) { SetNumber(kHostTypeUInt32, value); }
void CXValue::SetUInt64(uint64_t value) { SetNumber(kHostTypeUInt64, value); }
void CXValue::SetInt8(int8_t value) { SetNumber(kHostTypeInt8, value); }
void CXValue::SetInt16(int16_t value) { SetNumber(kHostTypeInt16, value); }
void CXValue::SetInt32(int32_t value) { SetNumber(kHostTypeInt32, value); }
void CXValue::SetInt64(int64_t value) { SetNumber(kHostTypeInt64, value); }
void CXValue::SetCurrency(CXCurrency value) { SetNumber(kHostTypeCurrency, value); }
void CXValue::SetFloat(float value) { SetNumber(kHostTypeFloat, value); }
void CXValue::SetDouble(double value) { SetNumber(kHostTypeDouble, value); }
void CXValue::SetIntType14(uint32_t value) { SetNumber(kHostTypeIntType14, value); }

void CXValue::SetObject(IXObjectHandle* object) {
  // Retype would give the value's own object back to the factory before the
  // new one copies it: a value set to its own object only loses its flags.
  if (Code() == kHostTypeObject && object != nullptr &&
      object == static_cast<CXObjectStorage*>(Storage())->Object()) {
    Storage()->SetTypeWord(kHostTypeObject);
    return;
  }
  Retype(kHostTypeObject, 0);
  Storage()->Assign(object);
  FinishSet();
}

void CXValue::SetChar(char16_t c) { SetNumber(kHostTypeChar, c); }

void CXValue::SetWideText(const char16_t* text) {
  // A text inside the string this value owns would be freed by Retype.
  char16_t* own = nullptr;
  if (Code() == kHostTypeWideText && text != nullptr) {
    const char16_t* current = static_cast<const char16_t*>(LoadStoredHandle(Storage()->Payload()));
    // The terminator counts as inside, so a pointer to the very end of the own text is duplicated
    // too. With "abcd" stored and text at current + 2, own becomes "cd".
    if (current != nullptr && text >= current && text <= current + WideLength(current)) {
      own = DuplicateText(text);
      text = own;
    }
  }
  Retype(kHostTypeWideText, 0);
  Storage()->Assign(text);
  // Assign must have taken its own copy by now, because the duplicate goes here.
  FreeMemory(own);
  FinishSet();
}

namespace {
// Sets a shared handle of a string or buffer class; a reference is held
// across Retype, which may release the value's own handle.
template <class Handle, class Unit>
void SetSharedHandle(CXValue* value, uint8_t code, const void* handle_address) {
  // The data pointer is read before Retype, since the handle may lie in this value's own payload
  // and be reset with it. A null address counts as a null handle.
  const Unit* data = handle_address ? static_cast<const Unit*>(LoadStoredHandle(handle_address)) : nullptr;
  Handle hold;
  hold.Share(data, -1);
  value->Retype(code, 0);
  // Assign gets the address of a local pointer, the same form as the handle it was read from. hold
  // gives up its reference only after this call.
  value->Storage()->Assign(&data);
}
}  // namespace

void CXValue::SetStringType16(const CXString* handle) {
  SetSharedHandle<CXString, WCHAR>(this, kHostTypeStringSecond, handle);
  FinishSet();
}

void CXValue::SetString(const CXString* handle) {
  SetSharedHandle<CXString, WCHAR>(this, kHostTypeString, handle);
  FinishSet();
}

void CXValue::SetBuffer(const CXBuffer* handle) {
  SetSharedHandle<CXBuffer, BYTE>(this, kHostTypeBuffer, handle);
  FinishSet();
}

void CXValue::SetMemory(const void* data, uint32_t length) {
  Retype(kHostTypeMemory, 0);
  Storage()->AssignData(data, length);
  FinishSet();
}

namespace {
void SetOpaque(CXValue* value, uint8_t code, void* object) {
  // The value may hold the only reference to object; Retype would drop it.
  RefHolder<CXRefCounted> held = ShareRef(static_cast<CXRefCounted*>(object));
  // The held reference ends with this function, so Assign must take one of its own for the value
  // to keep the object.
  value->Retype(code, 0);
  value->Storage()->Assign(object);
}
}  // namespace

void CXValue::SetOpaque30(void* object) {
  SetOpaque(this, kHostTypeOpaque30, object);
  FinishSet();
}
void CXValue::SetOpaque50(void* object) {
  SetOpaque(this, kHostTypeOpaque50, object);
  FinishSet();
}
void CXValue::SetOpaque65(void* object) {
  SetOpaque(this, kHostTypeOpaque65, object);
  FinishSet();
}

void CXValue::SetDate(const char16_t* digits) {
  // The digits may lie in this value's own payload, which Retype may reset.
  char16_t copy[9] = {};
  CopyDateDigits(copy, digits, 8);
  Retype(kHostTypeDate, 0);
  Storage()->Assign(copy);
  FinishSet();
}

void CXValue::SetTime(const char16_t* digits) {
  char16_t copy[10] = {};
  // Takes at most nine units and stops at a zero, so the tenth stays zero from the initializer.
  // "1230" leaves four digits and six zeros; null leaves an empty text.
  for (int i = 0; digits != nullptr && i < 9 && digits[i] != 0; ++i) copy[i] = digits[i];
  Retype(kHostTypeTime, 0);
  Storage()->Assign(copy);
  FinishSet();
}

void CXValue::SetDateTime(const void* record) {
  CXRecord8 copy{};
  // The record is copied before Retype, as it may lie in this value's payload. A null record
  // reaches Assign as null, not as a zeroed record.
  if (record != nullptr) std::memcpy(&copy, record, sizeof copy);
  Retype(kHostTypeDateTime, 0);
  Storage()->Assign(record != nullptr ? &copy : nullptr);
  FinishSet();
}

void CXValue::SetDuration(const void* record) {
  CXRecord8 copy{};
  if (record != nullptr) std::memcpy(&copy, record, sizeof copy);
  Retype(kHostTypeDuration, 0);
  Storage()->Assign(record != nullptr ? &copy : nullptr);
  FinishSet();
}

// Assigns within the current class without a Retype, so native must already have the form that
// class reads. ConvertTo calls it right after its own Retype.
void CXValue::SetNative(const void* native) {
  Storage()->Assign(native);
  FinishSet();
}

int CXValue::GetInt32(int32_t* out) const {
  *out = 0;
  const unsigned char* payload = Storage()->Payload();
  // The whole word is matched, so a value with a flag set is not converted and *out stays 0.
  // UInt32 and the 64-bit codes end in the default case too.
  switch (TypeWord()) {
    case kHostTypeBoolean:
    case kHostTypeInt32:
    case kHostTypeIntType14: std::memcpy(out, payload, 4); return kValueDone;
    // The payload byte 0xFF gives 255 here and -1 in the Int8 case below.
    case kHostTypeUInt8: *out = payload[0]; return kValueDone;
    case kHostTypeInt8: *out = static_cast<int8_t>(payload[0]); return kValueDone;
    case kHostTypeUInt16: {
      uint16_t v;
      std::memcpy(&v, payload, 2);
      *out = v;
      return kValueDone;
    }
    case kHostTypeInt16: {
      int16_t v;
      std::memcpy(&v, payload, 2);
      *out = v;
      return kValueDone;
    }
    default: return kValueNoConversion;
  }
}

namespace {
// Codes whose native form is an address: the host leaves that address in the
// first word of the conversion buffer.
bool NativeIsAddress(uint8_t code) {
  // String and buffer codes are left out: their Assign takes the address of a handle, as
  // SetSharedHandle passes it, so ConvertTo hands over the conversion buffer itself.
  switch (code) {
    case kHostTypeObject:
    case kHostTypeWideText:
    case kHostTypeMemory:
    case kHostTypeOpaque30:
    case kHostTypeOpaque50:
    case kHostTypeOpaque65: return true;
    default: return false;
  }
}
}  // namespace

int CXValue::ConvertTo(uint32_t new_code) {
  // Only the low 16 bits count: 0x10008 is treated as 8.
  uint16_t code = static_cast<uint16_t>(new_code & 0xFFFF);
  if (code == Code()) return kValueDone;
  const ModuleState& host = gModuleState;
  // endConversion is required up front because a conversion that succeeds has to be closed with
  // it.
  if ((host.conversion == nullptr && host.conversionEx == nullptr) || host.endConversion == nullptr)
    return kValueNoConversion;
  // A host array would be adopted and later freed by the value: refused.
  if ((code & 0xFF) == kHostTypeValueArray) return kValueNoConversion;

  union {
    void* address;
    unsigned char bytes[kHostConversionBufferSize];
  } buffer;
  std::memset(&buffer, 0, sizeof buffer);
  int32_t result =
      host.conversionEx != nullptr ? host.conversionEx(Storage()->Payload(), Code(), buffer.bytes, code, 1)
                                   : host.conversion(Storage()->Payload(), Code(), buffer.bytes, code);
  // A result of 100 or more is a failure: the value keeps its type and content, and endConversion
  // is not called. A lower result goes on and is returned at the end.
  if (result >= 100) return result;

  // Saved now because Retype writes the bare code over the flags; a null value thus stays null
  // after the conversion.
  uint16_t flags = TypeWord() & (kValueNullFlag | kValueCarriedFlag);
  Retype(code, 0);
  SetNative(NativeIsAddress(static_cast<uint8_t>(code & 0xFF)) ? buffer.address
                                                                : static_cast<const void*>(buffer.bytes));
  if (flags & kValueNullFlag) SetNullFlag(1);
  if (flags & kValueCarriedFlag) SetFlag400(1);
  // Must come after SetNative, which still reads the buffer and whatever its address or handle
  // refers to.
  host.endConversion(buffer.bytes, code);
  return result;
}
