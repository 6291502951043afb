// Argument readers and results of script calls, through the host's IXVM.
#include "framework/script_call.h"

#include "framework/error.h"

#include "framework/buffer.h"
#include "framework/string.h"
#include "framework/value.h"

namespace {

void SetResult(CXCallContext* context, const void* value, int32_t code) {
  if (context == nullptr || context->vm == nullptr) return;
  context->vm->SetResult(context->callHandle, value, code);
}

// A position past the passed count is absent without asking the host: with two arguments passed,
// position 3 is absent. Without a context or vm nothing can be asked, and the answer is false.
bool IsAbsentIn(CXCallContext* context, int32_t position) {
  if (context == nullptr || context->vm == nullptr) return false;
  if (position > ArgumentCountOf(context->callHandle)) return true;
  return context->vm->IsArgumentNull(position, context->callHandle) != 0;
}

void* FurtherIn(CXCallContext* context, CXProxy* proxy, int32_t position, int32_t type_code) {
  if (context == nullptr || context->vm == nullptr) return nullptr;
  // Positions count from 1, so with two arguments passed only 1 and 2 reach the host; 0 and 3 give
  // null.
  if (position < 1 || position > ArgumentCountOf(context->callHandle)) return nullptr;
  return context->vm->GetArgument(position, context->callHandle, type_code, proxy->GetError());
}

}  // namespace

CXString ScriptCall::StringHandle(int index) const {
  CXString text;
  text.Share(Text(index), -1);
  return text;
}

CXBuffer ScriptCall::Buffer(int index) const {
  CXBuffer bytes;
  // The argument entry holds the address of a data pointer, so it is read through once to get the
  // address of the bytes.
  bytes.Share(*static_cast<const BYTE* const*>(m_arguments[index]), -1);
  return bytes;
}

// Questions about arguments go to the context the proxy holds now, with the one kept in this
// object as the fallback. The Return methods do not use this choice: they answer into m_context.
CXCallContext* ScriptCall::AskingContext() const {
  CXCallContext* current = m_proxy != nullptr ? m_proxy->CallContext() : nullptr;
  return current != nullptr ? current : m_context;
}

int32_t ScriptCall::PassedCount() const {
  CXCallContext* context = AskingContext();
  return context != nullptr ? ArgumentCountOf(context->callHandle) : 0;
}

bool ScriptCall::IsAbsent(int32_t position) const { return IsAbsentIn(AskingContext(), position); }

void* ScriptCall::Further(int32_t position, int32_t type_code) const {
  return FurtherIn(AskingContext(), m_proxy, position, type_code);
}

void ScriptCall::CheckAllocations() const {
  if (!m_allocations.HasFailed()) return;
  CXError* error = m_proxy ? m_proxy->GetError() : nullptr;
  // Filled only while its level is still none, so an error the call has already reported is not
  // replaced by the out-of-memory one.
  if (error && error->GetLevel() == kErrorLevelNone) error->SetOutOfMemory();
}

int32_t ScriptCall::Return() const {
  CheckAllocations();
  return 0;
}

int32_t ScriptCall::ReturnBoolean(bool value) const {
  CheckAllocations();
  SetResultBoolean(m_context, value);
  return 0;
}

int32_t ScriptCall::ReturnInteger(int32_t value) const {
  CheckAllocations();
  SetResultInteger(m_context, value);
  return 0;
}

int32_t ScriptCall::ReturnReal(double value) const {
  CheckAllocations();
  SetResultReal(m_context, value);
  return 0;
}

int32_t ScriptCall::ReturnString(const CXString& text) const {
  CheckAllocations();
  const WCHAR* handle = text.Data();
  // A string result is passed as the address of a handle, so the data pointer is put in a local
  // variable first; passing the text's own address would be one level short.
  SetResultStringHandle(m_context, &handle);
  return 0;
}

int32_t ScriptCall::ReturnValue(const CXValue& value) const {
  CheckAllocations();
  SetResultValue(m_context, &value);
  return 0;
}

void SetResultBoolean(CXCallContext* context, bool value) {
  // Widened first, because the result is handed over by address as a 32-bit word.
  int32_t word = value ? 1 : 0;
  SetResult(context, &word, kHostTypeBoolean);
}

void SetResultInteger(CXCallContext* context, int32_t value) {
  SetResult(context, &value, kHostTypeInt32);
}

void SetResultReal(CXCallContext* context, double value) {
  SetResult(context, &value, kHostTypeDouble);
}

void SetResultStringHandle(CXCallContext* context, const void* handle_address) {
  SetResult(context, handle_address, kHostTypeString);
}

void SetResultValue(CXCallContext* context, const void* value) {
  SetResult(context, value, kHostTypeWholeValue);
}

bool IsArgumentNull(CXProxy* proxy, int32_t position) {
  return IsAbsentIn(proxy != nullptr ? proxy->CallContext() : nullptr, position);
}

void* GetFurtherArgument(CXProxy* proxy, int32_t position, int32_t type_code) {
  // A null proxy also means a null context, so FurtherIn returns before it would ask the proxy for
  // its error object.
  return FurtherIn(proxy != nullptr ? proxy->CallContext() : nullptr, proxy, position, type_code);
}
