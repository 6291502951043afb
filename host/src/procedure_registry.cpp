#include "host/procedure_registry.h"

namespace host {

void ProcedureRegistry::Add(const std::u16string& name, Procedure procedure) {
  m_names.push_back(name);
  m_procedures.push_back(std::move(procedure));
}

int32_t ProcedureRegistry::Find(const std::u16string& name) const {
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (m_names[i] == name) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

bool ProcedureRegistry::Call(int32_t id) {
  if (id < 1 || static_cast<size_t>(id) > m_procedures.size()) return false;
  // The procedure may begin calls of its own: take the arguments and the
  // return slot first.
  const std::vector<ProcedureArgument> arguments = std::move(m_pending);
  m_pending.clear();
  CXValue* result = m_returnSlot;
  m_returnSlot = nullptr;
  ++m_callCount;
  if (m_calls.size() < kKeptCalls) m_calls.push_back(arguments);
  const Procedure procedure = m_procedures[static_cast<size_t>(id - 1)];
  return procedure(arguments, result);
}

}  // namespace host
