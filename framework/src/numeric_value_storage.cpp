/*
 * Copies and steps the stored booleans, integers, currency and floating point numbers. Each CopyTo
 * ends early if the target is the storage's own value or the copy went through a temporary;
 * otherwise it calls the target's typed setter and then copies the flags. Increment and Decrement
 * write the new value back and return an overflow result; the 64-bit integers wrap around when
 * they return 1.
 */
#include "framework/numeric_value_storage.h"

#include <cfloat>

// ---- boolean ----
void CXBooleanStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetBoolean(Get());
  CopyFlagsTo(target);
}

// Takes raw bytes, not a converted value: at most four are copied and missing ones become zero, so
// the single byte 01 is stored as 01 00 00 00. Null data stores four zero bytes whatever the size.
int CXBooleanStorage::AssignData(const void* data, uint32_t size) {
  unsigned char bytes[4] = {0, 0, 0, 0};
  if (data != nullptr) std::memcpy(bytes, data, size < 4 ? size : 4);
  std::memcpy(Payload(), bytes, 4);
  return kValueDone;
}

// The text is not parsed; "1" with length 1 stores the bytes 31 00 00 00.
int CXBooleanStorage::AssignAnsi(const char* text, uint32_t length) { return AssignData(text, length); }

int CXBooleanStorage::AssignWide(const char16_t* text, uint32_t length) {
  return AssignData(text, length);
}

// ---- integers up to 32 bits ----
void CXUInt8Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetUInt8(Get());
  CopyFlagsTo(target);
}
void CXUInt16Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetUInt16(Get());
  CopyFlagsTo(target);
}
void CXUInt32Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetUInt32(Get());
  CopyFlagsTo(target);
}
void CXInt8Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetInt8(Get());
  CopyFlagsTo(target);
}
void CXInt16Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetInt16(Get());
  CopyFlagsTo(target);
}
void CXInt32Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetInt32(Get());
  CopyFlagsTo(target);
}
void CXIntType14Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetIntType14(static_cast<uint32_t>(Get()));
  CopyFlagsTo(target);
}

// ---- 64-bit integers ----
void CXUInt64Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetUInt64(Get());
  CopyFlagsTo(target);
}
int CXUInt64Storage::Increment() {
  uint64_t value = Get() + 1;
  Put(value);
  // Unsigned addition wraps, and only UINT64_MAX + 1 gives 0, so the new value alone shows the
  // overflow.
  return value == 0 ? 1 : 0;
}
int CXUInt64Storage::Decrement() {
  uint64_t old = Get();
  Put(old - 1);
  // Here the old value is tested: 0 - 1 wraps to UINT64_MAX.
  return old == 0 ? 1 : 0;
}

void CXInt64Storage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetInt64(Get());
  CopyFlagsTo(target);
}
int CXInt64Storage::Increment() {
  int64_t old = Get();
  // Adding in unsigned arithmetic avoids undefined signed overflow; INT64_MAX becomes INT64_MIN
  // and the result is 1.
  Put(static_cast<int64_t>(static_cast<uint64_t>(old) + 1));
  return old == INT64_MAX ? 1 : 0;
}
int CXInt64Storage::Decrement() {
  int64_t old = Get();
  // The same detour downwards: INT64_MIN becomes INT64_MAX and the result is 1.
  Put(static_cast<int64_t>(static_cast<uint64_t>(old) - 1));
  return old == INT64_MIN ? 1 : 0;
}

// ---- currency ----
void CXCurrencyStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetCurrency(Get());
  CopyFlagsTo(target);
}
// AddUnits changes a local copy, so the value must be put back. That happens whatever overflow
// result is returned.
int CXCurrencyStorage::Increment() {
  CXCurrency value = Get();
  int overflow = value.AddUnits(1);
  Put(value);
  return overflow;
}
int CXCurrencyStorage::Decrement() {
  CXCurrency value = Get();
  int overflow = value.AddUnits(-1);
  Put(value);
  return overflow;
}

// ---- floating point ----
namespace {
// The sum is formed in double and then narrowed, so a step can vanish in rounding: 16777216 + 1 is
// stored as 16777216 again, with result 0.
int StepFloat(CXFloatStorage* storage, float value, double delta) {
  double exact = static_cast<double>(value) + delta;
  storage->Put(static_cast<float>(exact));
  // The test is written as "inside the range" so that NaN, which fails both comparisons, also
  // returns 1, as an infinity does.
  return (exact >= -static_cast<double>(FLT_MAX) && exact <= static_cast<double>(FLT_MAX)) ? 0 : 1;
}
}  // namespace

void CXFloatStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetFloat(Get());
  CopyFlagsTo(target);
}
int CXFloatStorage::Increment() { return StepFloat(this, Get(), 1.0); }
int CXFloatStorage::Decrement() { return StepFloat(this, Get(), -1.0); }

void CXDoubleStorage::CopyTo(CXValue* target) {
  if (IsOwnValue(target) || CopiedThroughTemporary(target)) return;
  target->SetDouble(Get());
  CopyFlagsTo(target);
}
// Doubles report no overflow. From 2 to the power 53 upwards, adding 1 can leave the value as it
// was.
int CXDoubleStorage::Increment() {
  Put(Get() + 1.0);
  return 0;
}
int CXDoubleStorage::Decrement() {
  Put(Get() - 1.0);
  return 0;
}
