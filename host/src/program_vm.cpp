/*
 * Passes calls made by name or id on to the program's procedures, controls and arrays, and answers
 * 1 or 0, or null for an unknown name. Pushed arguments and the return slot wait in the registry
 * until CallProcedure consumes both, so they must be set before it.
 */
#include "host/program_vm.h"

#include <string>

namespace host {

int32_t ProgramVM::BeginCall() {
  m_program.procedures.BeginCall();
  return 1;
}

void ProgramVM::SetReturnSlot(CXValue* value) { m_program.procedures.SetReturnSlot(value); }

int32_t ProgramVM::FindProcedure(LPCWSTR name, int32_t, int32_t* id, CXError*, int32_t) {
  const int32_t found = name != nullptr ? m_program.procedures.Find(name) : 0;
  if (id != nullptr) *id = found;
  return found != 0 ? 1 : 0;
}

int32_t ProgramVM::CallProcedure(int32_t id, CXError*, int32_t, int32_t* status) {
  const bool done = m_program.procedures.Call(id);
  // Status runs opposite to the return value: 0 on success, 1 when the id is out of range or the
  // procedure itself answers false.
  if (status != nullptr) *status = done ? 0 : 1;
  return done ? 1 : 0;
}

IXElement* ProgramVM::FindControl(LPCWSTR name) {
  return name != nullptr ? m_program.controls.Find(name) : nullptr;
}

IXArrayVariable* ProgramVM::FindVariable(LPCWSTR name, int32_t, int32_t) {
  return name != nullptr ? m_program.arrays.Find(name) : nullptr;
}

int32_t ProgramVM::PushString(LPCWSTR text, CXError*) {
  m_program.procedures.Push(std::u16string(text != nullptr ? text : u""));
  return 1;
}

int32_t ProgramVM::PushInteger(int32_t value, CXError*) {
  m_program.procedures.Push(value);
  return 1;
}

}  // namespace host
