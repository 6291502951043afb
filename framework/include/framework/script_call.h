// A script call as its handler sees it: the host's call context, the
// component's proxy and the array of argument addresses, with one reader per
// argument kind and one way back to the host per result kind. Both components
// write their handlers on it:
//
//   int32_t StubClose_s(CXCallContext* context, CXProxy* proxy, void** arguments) {
//     ScriptCall call(context, proxy, arguments);
//     return call.ReturnBoolean(Close(call.Proxy(), call.Text(0)));
//   }
//
// Declared arguments are read by index from 0 in the representation of their
// host type code; arguments asked of the host (absent or beyond the declared
// ones) by position from 1, as the host counts them.
#pragma once

#include <cstdint>

#include "framework/allocation_failures.h"
#include "framework/proxy.h"
#include "platform/types.h"

class CXBuffer;
class CXString;
class CXValue;

// The function type of a handler, to declare handlers with:
//   ScriptHandlerFunction StubClose_s;
using ScriptHandlerFunction = int32_t(CXCallContext* context, CXProxy* proxy, void** arguments);

class ScriptCall {
 public:
  ScriptCall(CXCallContext* context, CXProxy* proxy, void** arguments)
      : m_context(context), m_proxy(proxy), m_arguments(arguments) {}

  CXProxy& Proxy() const { return *m_proxy; }
  CXCallContext* Context() const { return m_context; }

  // ---- declared arguments, by index from 0 ----
  // Type 18: the host's NUL-terminated UTF-16 text, or null when it gave none.
  const WCHAR* Text(int index) const { return *static_cast<const WCHAR* const*>(m_arguments[index]); }
  // Type 19: a handle sharing the host's block; the reference goes with the
  // copy, the host's own stays.
  CXString StringHandle(int index) const;
  // Type 28: the same for a byte buffer.
  CXBuffer Buffer(int index) const;
  // Type 8 and the other 32-bit words.
  int32_t Integer(int index) const { return *static_cast<const int32_t*>(m_arguments[index]); }
  // Type 1: a 32-bit word, true when not 0.
  bool Boolean(int index) const { return Integer(index) != 0; }
  // Type 12: an 8-byte double.
  double Real(int index) const { return *static_cast<const double*>(m_arguments[index]); }
  // Type 31: the host's value slot itself.
  CXValue& Value(int index) const { return *static_cast<CXValue*>(m_arguments[index]); }
  // Host objects (type 57 and other pointer-width kinds): the object's address.
  template <class T = void>
  T* Object(int index) const {
    return static_cast<T*>(*static_cast<void* const*>(m_arguments[index]));
  }

  // ---- arguments asked of the host, by position from 1 ----
  // Number of arguments the script passed (low 16 bits of the call handle).
  int32_t PassedCount() const;
  // Whether the argument at the position is to be taken as absent (IXVM slot
  // 141). A position beyond the arguments passed is absent without asking.
  bool IsAbsent(int32_t position) const;
  // The argument at the position converted to the type code (IXVM slot 144),
  // or null; a position beyond the arguments passed answers null unasked.
  void* Further(int32_t position, int32_t type_code) const;

  // ---- results: each hands its value to the host (IXVM slot 149) and
  // answers 0, what every handler returns. A call during which memory ran
  // out and that raised no error of its own raises the out-of-memory error
  // first (allocation_failures.h): its answer may lack what could not be
  // allocated ----
  int32_t Return() const;
  int32_t ReturnBoolean(bool value) const;
  int32_t ReturnInteger(int32_t value) const;
  int32_t ReturnReal(double value) const;
  // The host takes its own reference; the caller's handle is released by its
  // owner after this returns (a null handle gives the empty text).
  int32_t ReturnString(const CXString& text) const;
  // The host copies the value; the caller destroys its own afterwards.
  int32_t ReturnValue(const CXValue& value) const;

 private:
  // The context to ask the host through: the proxy's current one, else the
  // one the handler was given.
  CXCallContext* AskingContext() const;
  void CheckAllocations() const;

  CXCallContext* m_context;
  CXProxy* m_proxy;
  void** m_arguments;
  AllocationFailureScope m_allocations;
};

// The same results and queries for code that holds only the context or the
// proxy.
void SetResultBoolean(CXCallContext* context, bool value);
void SetResultInteger(CXCallContext* context, int32_t value);
void SetResultReal(CXCallContext* context, double value);
// The address of a CXString handle; the host takes its own reference (the
// handler then releases its handle).
void SetResultStringHandle(CXCallContext* context, const void* handle_address);
// The address of a CXValue (the handler destroys its value afterwards).
void SetResultValue(CXCallContext* context, const void* value);

// Whether the argument at the position (from 1) is to be taken as absent,
// through the proxy's current call context; without one nothing is absent.
bool IsArgumentNull(CXProxy* proxy, int32_t position);
// An argument converted to the type code through the proxy's current call
// context, or null.
void* GetFurtherArgument(CXProxy* proxy, int32_t position, int32_t type_code);
