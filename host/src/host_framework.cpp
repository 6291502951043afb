/*
 * Gives the host plain functions over the framework's string heaps, block caches, errors and
 * values. ReadValueSlot turns a CXValue into a HostValue, sending numbers and texts through
 * HostConvert and a local buffer. MakeValueSlot goes the other way and allocates a CXValue, which
 * the caller hands back to DestroyValueSlot.
 */
#include "host_framework.h"

#include "host_strings.h"

#include "framework/error.h"
#include "framework/string_heap.h"
#include "framework/host_interfaces.h"
#include "framework/string.h"
#include "framework/value.h"
#include "host/host_conversion.h"

#include <cstring>

namespace host {

// Returns null when memory runs out. The heap is meant to be given back through
// DeleteHostStringHeap.
CXStringHeap* NewHostStringHeap() { return new (std::nothrow) CXStringHeap(u"KRHOST"); }

void DeleteHostStringHeap(CXStringHeap* heap) {
  if (heap != nullptr) heap->DeletingDestructor(1);
}

void UseHostStringHeap(CXStringHeap* heap) { SetHostStringHeap(heap); }

void UseHostBlockCaches(DWORD tls_index, const LONG* switch_word) {
  SetBlockCacheTlsIndex(tls_index);
  SetBlockCacheSwitch(switch_word);
}

void ClearError(CXError* error) {
  if (error != nullptr) error->Reset();
}

CallError ReadError(CXError* error) {
  CallError out;
  if (error == nullptr) return out;
  out.level = error->GetLevel();
  out.identifier = error->GetIdentifier();
  out.code = error->GetCode();
  out.message = error->GetMessage();
  // Only the first message number is reported; without one, messageNumber keeps its default.
  if (error->GetMessageNumberCount() > 0) out.messageNumber = error->GetMessageNumber(0);
  return out;
}

// The address must point to a live CXValue. Null is tested before the storage is touched, and out
// is assigned only when the result is true.
bool ReadValueSlot(const void* address, HostValue& out) {
  auto* value = const_cast<CXValue*>(static_cast<const CXValue*>(address));
  if (value->IsNull()) {
    out = HostValue::Null();
    return true;
  }
  void* payload = value->Storage()->Payload();
  uint8_t code = value->Code();
  alignas(8) unsigned char buffer[kHostConversionBufferSize];
  switch (code) {
    case kHostTypeEmpty:
      out = HostValue::None();
      return true;
    case kHostTypeBoolean: {
      uint32_t word;
      std::memcpy(&word, payload, sizeof word);
      out = HostValue::Boolean(word != 0);
      return true;
    }
    case kHostTypeUInt8: case kHostTypeUInt16: case kHostTypeUInt32: case kHostTypeUInt64:
    case kHostTypeInt8: case kHostTypeInt16: case kHostTypeInt32: case kHostTypeInt64:
    case kHostTypeIntType14: case kHostTypeInt32Second: case kHostTypeDuration:
    case kHostTypeCurrency: case kHostTypeFloat: case kHostTypeDouble: {
      // An integer that fits 32 bits stays one; the rest read as reals.
      int32_t word;
      bool integral = code != kHostTypeCurrency && code != kHostTypeFloat && code != kHostTypeDouble;
      // An overflow status comes with a clamped value, so only zero counts as success. An unsigned
      // 3000000000 does not fit and is read as a real instead.
      if (integral && HostConvert(payload, code, buffer, kHostTypeInt32) == 0) {
        std::memcpy(&word, buffer, sizeof word);
        out = HostValue::Integer(word);
        return true;
      }
      // A double holds integers exactly only up to 2^53, so larger 64-bit values may be rounded.
      if (HostConvert(payload, code, buffer, kHostTypeDouble) != 0) return false;
      double d;
      std::memcpy(&d, buffer, sizeof d);
      out = HostValue::Real(d);
      return true;
    }
    case kHostTypeStringSecond: case kHostTypeChar: case kHostTypeWideText: case kHostTypeString:
    case kHostTypeDate: case kHostTypeTime: case kHostTypeDateTime: case kHostTypeBuffer:
    case kHostTypeMemory: {
      if (HostConvert(payload, code, buffer, kHostTypeWideText) != 0) return false;
      const char16_t* text;
      std::memcpy(&text, buffer, sizeof text);
      // The text must be copied before HostEndConversion frees the block it points to. The copy
      // ends at the first zero character.
      out = HostValue::Text(text ? std::u16string(text) : std::u16string());
      HostEndConversion(buffer, kHostTypeWideText);
      return true;
    }
    default:
      return false;
  }
}

// The caller owns the returned value; null means that memory ran out.
CXValue* MakeValueSlot(const HostValue& value) {
  auto* slot = new (std::nothrow) CXValue();
  if (slot == nullptr) return nullptr;
  switch (value.kind) {
    case HostValue::Kind::kBoolean: slot->SetBoolean(value.boolean ? 1 : 0); break;
    case HostValue::Kind::kInteger: slot->SetInt32(value.integer); break;
    case HostValue::Kind::kReal: slot->SetDouble(value.real); break;
    case HostValue::Kind::kText: {
      // The value shares the host's handle; the local one lets go of its
      // reference when it goes.
      CXString text;
      void* handle = HandleFor(value);
      text.Share(static_cast<const WCHAR*>(handle), -1);
      // Must come after Share: releasing first could free the string before text holds its own
      // reference.
      ReleaseStringHandle(handle);
      // A null text for a non-empty value means that no handle could be made, so the slot is
      // deleted before giving up.
      if (text.IsNull() && !value.TextView().empty()) {
        delete slot;
        return nullptr;
      }
      slot->SetString(&text);
      break;
    }
    case HostValue::Kind::kNull: slot->SetNullFlag(1); break;
    case HostValue::Kind::kNone: break;
    // Bytes, controls and objects have no host value of their own here: the
    // value stays empty.
    case HostValue::Kind::kBytes:
    case HostValue::Kind::kControl:
    case HostValue::Kind::kObject:
      break;
  }
  return slot;
}

void DestroyValueSlot(CXValue* value) { delete value; }

}  // namespace host
