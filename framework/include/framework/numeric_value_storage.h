// Storage classes of CXValue for booleans, integers, currency and floating
// point numbers. Each keeps its number in the first bytes of the payload,
// little-endian, read and written without assuming alignment. None of them
// takes text: their text-assigning slots answer 105 and change nothing.
#pragma once

#include <cstring>
#include <limits>

#include "framework/value.h"

// Slots shared by the numeric classes, at the width of T.
template <class T>
class CXScalarStorage : public CXValueStorage {
 public:
  void DeletingDestructor(unsigned flags) override { ReinstallBase(); }
  int GetStorageSize(uint32_t* size) override {
    *size = sizeof(T);
    return kValueDone;
  }
  int GetStorageAddress(void** address) override {
    *address = Payload();
    return kValueDone;
  }
  int GetStorage(void* buffer) override {
    std::memcpy(buffer, Payload(), sizeof(T));
    return kValueDone;
  }
  int GetDataSize(uint32_t* size) override {
    *size = sizeof(T);
    return kValueDone;
  }
  int GetDataAddress(void** address) override {
    *address = Payload();
    return kValueDone;
  }
  int CopyData(void* buffer) override {
    std::memcpy(buffer, Payload(), sizeof(T));
    return kValueDone;
  }
  // Data shorter than the number is refused rather than read beyond its end.
  int AssignData(const void* data, uint32_t size) override {
    if (size < sizeof(T)) return kValueNoConversion;
    return Assign(data);
  }
  // Reads the number from the address (which may be unaligned, and may lie
  // in this value's own payload); a null address changes nothing.
  int Assign(const void* native) override {
    if (native != nullptr) std::memmove(Payload(), native, sizeof(T));
    return kValueDone;
  }
  int GetRawSize(uint32_t* size) override {
    *size = sizeof(T);
    return kValueDone;
  }
  int CopyRawData(void* buffer) override {
    std::memcpy(buffer, Payload(), sizeof(T));
    return kValueDone;
  }
  // A text is not a number: refused. Slots 21 to 24 forward here.
  int AssignAnsi(const char* text, uint32_t length) override { return kValueNoConversion; }
  int AssignAnsiZ(const char* text) override { return kValueNoConversion; }
  int AssignWide(const char16_t* text, uint32_t length) override { return kValueNoConversion; }
  int AssignWideZ(const char16_t* text) override { return kValueNoConversion; }

  T Get() const {
    T value;
    std::memcpy(&value, Payload(), sizeof value);
    return value;
  }
  void Put(T value) { std::memcpy(Payload(), &value, sizeof value); }
  bool Init() {
    std::memset(Payload(), 0, sizeof(T));
    return true;
  }
};

// Integers up to 32 bits: the step is computed in 64 bits, the low bytes are
// stored and 1 is answered when the exact result lies outside the range.
template <class T>
class CXIntegerStorage : public CXScalarStorage<T> {
 public:
  int IsNotNegative() override { return this->Get() >= 0 ? 1 : 0; }
  int Increment() override { return Step(1); }
  int Decrement() override { return Step(-1); }

 private:
  int Step(int delta) {
    int64_t exact = static_cast<int64_t>(this->Get()) + delta;
    this->Put(static_cast<T>(exact));
    return (exact < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            exact > static_cast<int64_t>(std::numeric_limits<T>::max()))
               ? 1
               : 0;
  }
};

// Code 1: the boolean as the host's 32-bit word; no sign, no arithmetic.
class CXBooleanStorage final : public CXScalarStorage<uint32_t> {
 public:
  void CopyTo(CXValue* target) override;
  // Clears the word and copies at most its 4 bytes.
  int AssignData(const void* data, uint32_t size) override;
  // Raw bytes of the text, at most 4, through AssignData.
  int AssignAnsi(const char* text, uint32_t length) override;
  int AssignWide(const char16_t* text, uint32_t length) override;
  int IsNotNegative() override { return 1; }
  int Increment() override { return kValueNoConversion; }
  int Decrement() override { return kValueNoConversion; }
};

class CXUInt8Storage final : public CXIntegerStorage<uint8_t> {
 public:
  void CopyTo(CXValue* target) override;
};
class CXUInt16Storage final : public CXIntegerStorage<uint16_t> {
 public:
  void CopyTo(CXValue* target) override;
};
class CXUInt32Storage final : public CXIntegerStorage<uint32_t> {
 public:
  void CopyTo(CXValue* target) override;
};
class CXInt8Storage final : public CXIntegerStorage<int8_t> {
 public:
  void CopyTo(CXValue* target) override;
};
class CXInt16Storage final : public CXIntegerStorage<int16_t> {
 public:
  void CopyTo(CXValue* target) override;
};
// Codes 8 and 15; a copy always has code 8.
class CXInt32Storage final : public CXIntegerStorage<int32_t> {
 public:
  void CopyTo(CXValue* target) override;
};
// Code 14: a 32-bit word, signed for the overflow rule, never negative for
// the sign test.
class CXIntType14Storage final : public CXIntegerStorage<int32_t> {
 public:
  void CopyTo(CXValue* target) override;
  int IsNotNegative() override { return 1; }
};

// 64-bit integers wrap and answer 1 exactly when the step wrapped.
class CXUInt64Storage final : public CXScalarStorage<uint64_t> {
 public:
  void CopyTo(CXValue* target) override;
  int IsNotNegative() override { return 1; }
  int Increment() override;
  int Decrement() override;
};
class CXInt64Storage final : public CXScalarStorage<int64_t> {
 public:
  void CopyTo(CXValue* target) override;
  int IsNotNegative() override { return Get() >= 0 ? 1 : 0; }
  int Increment() override;
  int Decrement() override;
};

// Code 10: the 10-byte CXCurrency. Steps of one unit are exact; a step that
// would leave the currency's range answers 1 and leaves the value unchanged.
class CXCurrencyStorage final : public CXScalarStorage<CXCurrency> {
 public:
  void CopyTo(CXValue* target) override;
  int IsNotNegative() override { return (Payload()[9] & 0x80) ? 0 : 1; }
  int Increment() override;
  int Decrement() override;
};

// Code 11: the step is done in double and narrowed back; 1 when the double
// result is not a finite single.
class CXFloatStorage final : public CXScalarStorage<float> {
 public:
  void CopyTo(CXValue* target) override;
  int IsNotNegative() override { return Get() >= 0.0f ? 1 : 0; }
  int Increment() override;
  int Decrement() override;
};

// Code 12: the step never reports overflow.
class CXDoubleStorage final : public CXScalarStorage<double> {
 public:
  void CopyTo(CXValue* target) override;
  int IsNotNegative() override { return Get() >= 0.0 ? 1 : 0; }
  int Increment() override;
  int Decrement() override;
};
