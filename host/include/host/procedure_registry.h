// The program's procedures as the host runs them for a component: C++
// callables that tests register by name. A call is begun (IXVM slot 56),
// given a return slot (58) and arguments (167 texts, 168 integers), then
// made (77). A procedure may call back into the component.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class CXValue;

namespace host {

using ProcedureArgument = std::variant<std::u16string, int32_t>;

// Writes its answer into result (left empty: no answer); false makes the
// call fail.
using Procedure = std::function<bool(const std::vector<ProcedureArgument>& arguments,
                                     CXValue* result)>;

class ProcedureRegistry {
 public:
  void Add(const std::u16string& name, Procedure procedure);
  // Non-zero id when the program has the procedure (names are exact).
  int32_t Find(const std::u16string& name) const;

  void BeginCall() { m_pending.clear(); }
  void SetReturnSlot(CXValue* value) { m_returnSlot = value; }
  void Push(ProcedureArgument argument) { m_pending.push_back(std::move(argument)); }
  // Runs the procedure with the pushed arguments into the return slot;
  // false for an unknown id or a failing procedure.
  bool Call(int32_t id);

  // The arguments of the first calls made (at most kKeptCalls), and how many
  // calls were made.
  static constexpr size_t kKeptCalls = 16;
  const std::vector<std::vector<ProcedureArgument>>& Calls() const { return m_calls; }
  int64_t CallCount() const { return m_callCount; }

 private:
  std::vector<std::u16string> m_names;
  std::vector<Procedure> m_procedures;
  std::vector<ProcedureArgument> m_pending;
  CXValue* m_returnSlot = nullptr;
  std::vector<std::vector<ProcedureArgument>> m_calls;
  int64_t m_callCount = 0;
};

}  // namespace host
