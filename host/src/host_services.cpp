/*
 * Answers the components' requests to the host: modules and objects looked up by name, the
 * arguments and result of the call in progress, and objects holding one data word. HostVM works on
 * the CurrentCall given to BeginCall: GetArgument stores conversions in it, SetResult writes its
 * result, and EndCall releases the string handles made on the way, so it must run while that
 * record still exists. HostHandleFactory keeps the set of live objects, which CopyFrom and
 * FreeObject consult before they cast a pointer.
 */
#include "host_services.h"

#include <cstring>
#include <new>

#include "host/host.h"
#include "host_framework.h"
#include "host_strings.h"

namespace host {
namespace {

// Type codes the caller passes to say how its value pointer is to be read or filled. GetArgument
// has no case for kValueSlot, so only SetResult accepts it.
enum : int32_t { kBoolean = 1, kInteger = 8, kReal = 12, kWideText = 18, kStringHandle = 19,
                 kValueSlot = 31 };

}  // namespace

// Both numbers and the exact name must match. The gate is the one held by the program's controls,
// while each image module request goes to NewImageModule, which gives null when the settings make
// the module absent.
void* HostServices::GetModule(int32_t a, int32_t b, LPCWSTR name, CXError* error) {
  if (name == nullptr) return nullptr;
  if (a == 18 && b == 1 && std::u16string(name) == u"ObjGate") return m_host->Program().controls.Gate();
  if (a != 1 || b != 25 || std::u16string(name) != u"MainIMG") return nullptr;
  return NewImageModule(m_host->Settings().imageModule);
}

void* HostServices::CreateObject(void* owner, int32_t component_number, int32_t a, int32_t b,
                                 LPCWSTR name, CXError* error) {
  // This name is matched exactly as spelled here; any other name, or none, goes on to Register.
  if (name != nullptr && std::u16string(name) == u"Persistance")
    return m_host->Persistence().NewService(owner);
  return m_host->Register(owner, component_number, name);
}

HMODULE HostServices::GetLibraryHandle(int32_t which, CXError* error) {
  return m_host->ExchangeRates().Handle();
}

void* HostServices::QueryComponentObject(int32_t a, int32_t b, int32_t c, int32_t d, LPCWSTR name,
                                         int32_t component_number, CXError* error) {
  return m_host->QueryComponentObject(name);
}

// Positions count from 1: with three arguments, 3 reads index 2, while 0 and 4 give null. A handle
// that differs from the current call's also gives null.
const HostValue* HostVM::ArgumentAt(int32_t position, uint32_t call_handle) const {
  if (m_call == nullptr || m_call->handle != call_handle || m_call->arguments == nullptr) return nullptr;
  if (position < 1 || static_cast<size_t>(position) > m_call->arguments->size()) return nullptr;
  return &(*m_call->arguments)[position - 1];
}

// A missing argument or a stale call handle answers 0, the same as an argument that is present and
// not Null.
int32_t HostVM::IsArgumentNull(int32_t position, uint32_t call_handle) {
  const HostValue* v = ArgumentAt(position, call_handle);
  return v != nullptr && v->kind == HostValue::Kind::kNull ? 1 : 0;
}

// The returned pointer leads into the call's converted queue. A deque's push_back does not move
// existing elements, so pointers from earlier queries stay good while later ones are added.
void* HostVM::GetArgument(int32_t position, uint32_t call_handle, int32_t type_code,
                          CXError* error) {
  const HostValue* v = ArgumentAt(position, call_handle);
  if (v == nullptr || v->kind == HostValue::Kind::kNull || v->kind == HostValue::Kind::kNone)
    return nullptr;
  using K = HostValue::Kind;
  CurrentCall::Converted c;
  switch (type_code) {
    case kBoolean:
      if (v->kind != K::kBoolean && v->kind != K::kInteger) return nullptr;
      // An integer reads as a boolean by being nonzero: 5 gives 1, 0 gives 0.
      c.word = v->kind == K::kBoolean ? (v->boolean ? 1 : 0) : (v->integer != 0 ? 1 : 0);
      m_call->converted.push_back(c);
      return &m_call->converted.back().word;
    case kInteger:
      if (v->kind == K::kInteger) c.word = v->integer;
      else if (v->kind == K::kBoolean) c.word = v->boolean ? 1 : 0;
      else return nullptr;
      m_call->converted.push_back(c);
      return &m_call->converted.back().word;
    case kReal:
      if (v->kind == K::kReal) c.real = v->real;
      else if (v->kind == K::kInteger) c.real = v->integer;
      else return nullptr;
      m_call->converted.push_back(c);
      return &m_call->converted.back().real;
    case kWideText: {
      if (v->kind != K::kText) return nullptr;
      // The argument outlives the call: its own characters are handed out.
      m_call->converted.push_back(c);
      // The record is queued first and filled in place, because the caller receives the address of
      // its pointer field, not of the local copy.
      CurrentCall::Converted& kept = m_call->converted.back();
      kept.wide = v->TextData();
      return &kept.wide;
    }
    case kStringHandle: {
      if (v->kind != K::kText) return nullptr;
      c.handle = HandleFor(*v);
      // An empty text may have a null handle and is still answered, as a slot holding null. Null
      // for a text with characters means the handle could not be made.
      if (c.handle == nullptr && !v->TextView().empty()) return nullptr;
      m_call->converted.push_back(c);
      return &m_call->converted.back().handle;
    }
    default:
      return nullptr;
  }
}

// Answers 1 once a result is stored; on 0 an earlier result stays as it was, and a later success
// replaces it.
int32_t HostVM::SetResult(uint32_t call_handle, const void* value, int32_t type_code) {
  if (m_call == nullptr || m_call->handle != call_handle || value == nullptr) return 0;
  HostValue result;
  switch (type_code) {
    case kBoolean: {
      int32_t word;
      // Copying the bytes puts no alignment demand on the caller's address.
      std::memcpy(&word, value, sizeof word);
      result = HostValue::Boolean(word != 0);
      break;
    }
    case kInteger: {
      int32_t word;
      std::memcpy(&word, value, sizeof word);
      result = HostValue::Integer(word);
      break;
    }
    case kReal: {
      double d;
      std::memcpy(&d, value, sizeof d);
      result = HostValue::Real(d);
      break;
    }
    case kWideText: {
      const WCHAR* text;
      std::memcpy(&text, value, sizeof text);
      result = HostValue::Text(text ? std::u16string(text) : std::u16string());
      break;
    }
    case kStringHandle: {
      // The host takes its own reference, reads the text and lets it go.
      void* handle;
      std::memcpy(&handle, value, sizeof handle);
      ShareStringHandle(handle);
      result = HostValue::Text(ReadStringHandle(handle));
      ReleaseStringHandle(handle);
      break;
    }
    case kValueSlot:
      // The host copies what the value holds; the handler destroys it.
      if (!ReadValueSlot(value, result)) return 0;
      break;
    default:
      return 0;
  }
  m_call->result = std::move(result);
  m_call->hasResult = true;
  return 1;
}

// Only string handle conversions set the handle field, so words, reals and wide texts need no
// release here.
void HostVM::EndCall() {
  if (m_call != nullptr)
    for (CurrentCall::Converted& c : m_call->converted)
      if (c.handle != nullptr) ReleaseStringHandle(c.handle);
  m_call = nullptr;
}

int32_t HostObjectHandle::GetData(void* out) {
  if (out != nullptr) std::memcpy(out, &m_data, sizeof m_data);
  return 0;
}

int32_t HostObjectHandle::SetData(const void* data) {
  m_data = reinterpret_cast<uintptr_t>(data);
  return 0;
}

int32_t HostObjectHandle::CopyFrom(IXObjectHandle* source) {
  if (source == nullptr) {
    m_data = 0;
    return 0;
  }
  // Membership is checked by address before the downcast, since the set holds nothing but
  // HostObjectHandle objects.
  if (!m_factory->Made(source)) return 105;
  m_data = static_cast<HostObjectHandle*>(source)->m_data;
  return 0;
}

HostHandleFactory::~HostHandleFactory() {
  for (const IXObjectHandle* object : m_live)
    delete static_cast<const HostObjectHandle*>(object);
}

bool HostHandleFactory::Made(const IXObjectHandle* object) const {
  return m_live.count(object) != 0;
}

void* HostHandleFactory::CreateObject(int32_t kind) {
  auto* object = new (std::nothrow) HostObjectHandle(this);
  if (object == nullptr) return nullptr;
  m_live.insert(object);
  // The pointer leaves as the interface type because FreeObject casts the void pointer back to
  // that same type.
  return static_cast<IXObjectHandle*>(object);
}

void HostHandleFactory::FreeObject(void* object) {
  auto* handle = static_cast<IXObjectHandle*>(object);
  // Erasing doubles as the membership test: an unknown or already freed address removes nothing
  // and is never dereferenced.
  if (handle == nullptr || m_live.erase(handle) == 0) return;
  delete static_cast<HostObjectHandle*>(handle);
}

}  // namespace host
