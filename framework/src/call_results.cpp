// Results and argument queries of handlers, through the current call's IXVM.
#include "framework/proxy.h"

namespace {

// Host type codes of results.
enum : int32_t {
  kBoolean = 1,
  kInteger = 8,
  kReal = 12,
  kStringHandle = 19,
  kValue = 31,
};

void SetResult(CXCallContext* context, const void* value, int32_t code) {
  // Outside a call there is nowhere to put a result, so it is dropped silently.
  if (context == nullptr || context->vm == nullptr) return;
  context->vm->SetResult(context->callHandle, value, code);
}

}  // namespace

void SetResultBoolean(CXCallContext* context, bool value) {
  // The host is handed an address, so the bool is widened to a full 32-bit word of 0 or 1 first.
  // That word is a local and is gone once this function returns.
  int32_t word = value ? 1 : 0;
  SetResult(context, &word, kBoolean);
}

void SetResultInteger(CXCallContext* context, int32_t value) {
  SetResult(context, &value, kInteger);
}

void SetResultReal(CXCallContext* context, double value) { SetResult(context, &value, kReal); }

void SetResultStringHandle(CXCallContext* context, const void* handle_address) {
  SetResult(context, handle_address, kStringHandle);
}

void SetResultValue(CXCallContext* context, const void* value) {
  SetResult(context, value, kValue);
}

bool IsArgumentNull(CXProxy* proxy, int32_t position) {
  CXCallContext* context = proxy != nullptr ? proxy->CallContext() : nullptr;
  if (context == nullptr || context->vm == nullptr) return false;
  // Positions past the last argument count as null without asking the host: with 2 arguments,
  // position 3 answers true. Without a current call the answer is false instead.
  if (position > ArgumentCountOf(context->callHandle)) return true;
  return context->vm->IsArgumentNull(position, context->callHandle) != 0;
}

void* GetFurtherArgument(CXProxy* proxy, int32_t position, int32_t type_code) {
  CXCallContext* context = proxy != nullptr ? proxy->CallContext() : nullptr;
  if (context == nullptr || context->vm == nullptr) return nullptr;
  // Positions start at 1. Here an absent argument gives a null pointer, and the host is not asked.
  if (position < 1 || position > ArgumentCountOf(context->callHandle)) return nullptr;
  return context->vm->GetArgument(position, context->callHandle, type_code, proxy->GetError());
}
