#include "host_framework.h"

#include "framework/error.h"
#include "framework/string_heap.h"
#include "framework/value.h"

#include <cstring>

namespace host {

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
  if (error->GetMessageNumberCount() > 0) out.messageNumber = error->GetMessageNumber(0);
  return out;
}

bool ReadValueSlot(const void* address, HostValue& out) {
  const auto* value = static_cast<const CXValue*>(address);
  if (value->IsNull()) {
    out = HostValue::Null();
    return true;
  }
  const unsigned char* payload = value->Storage()->Payload();
  int32_t word = 0;
  switch (value->Code()) {
    case 0:
      out = HostValue::None();
      return true;
    case 1:
      std::memcpy(&word, payload, sizeof word);
      out = HostValue::Boolean(word != 0);
      return true;
    case 2: case 3: case 6: case 7: case 8:
      if (value->GetInt32(&word) != 0) return false;
      out = HostValue::Integer(word);
      return true;
    case 11: {
      float f;
      std::memcpy(&f, payload, sizeof f);
      out = HostValue::Real(f);
      return true;
    }
    case 12: {
      double d;
      std::memcpy(&d, payload, sizeof d);
      out = HostValue::Real(d);
      return true;
    }
    case 16: case 18: case 19: {
      const char16_t* text = nullptr;
      if (const_cast<CXValue*>(value)->Storage()->GetText(&text) != 0) return false;
      out = HostValue::Text(text ? std::u16string(text) : std::u16string());
      return true;
    }
    default:
      return false;
  }
}

CXValue* MakeValueSlot(const HostValue& value) {
  auto* slot = new (std::nothrow) CXValue();
  if (slot == nullptr) return nullptr;
  switch (value.kind) {
    case HostValue::Kind::kBoolean: slot->SetBoolean(value.boolean ? 1 : 0); break;
    case HostValue::Kind::kInteger: slot->SetInt32(value.integer); break;
    case HostValue::Kind::kReal: slot->SetDouble(value.real); break;
    case HostValue::Kind::kText:
      // Texts wait for the text value classes.
      delete slot;
      return nullptr;
    case HostValue::Kind::kNull: slot->SetNullFlag(1); break;
    case HostValue::Kind::kNone: break;
  }
  return slot;
}

void DestroyValueSlot(CXValue* value) { delete value; }

}  // namespace host
