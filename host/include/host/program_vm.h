// The slots of IXVM through which a component reaches what the running
// program holds (ProgramData): procedure calls, controls, variables and
// the data files. The host's IXVM derives from it, and so can the
// stand-ins that tests give to components' objects directly.
#pragma once

#include "framework/host_interfaces.h"
#include "host/program_data.h"

namespace host {

class ProgramVM : public IXVM {
 public:
  int32_t BeginCall() override;
  void SetReturnSlot(CXValue* value) override;
  int32_t FindProcedure(LPCWSTR name, int32_t a, int32_t* id, CXError* error, int32_t b) override;
  int32_t CallProcedure(int32_t id, CXError* error, int32_t a, int32_t* status) override;
  // Kind 6: the program's chart proxy, borrowed; other kinds: null.
  void* GetContextObject(int32_t which, void* argument) override {
    return which == 6 ? m_program.chartProxy : nullptr;
  }
  IXElement* FindControl(LPCWSTR name) override;
  IXArrayVariable* FindVariable(LPCWSTR name, int32_t a, int32_t b) override;
  IXDatabase* GetDatabase() override {
    return m_program.hasDatabase ? &m_program.database : nullptr;
  }
  int32_t PushString(LPCWSTR text, CXError* error) override;
  int32_t PushInteger(int32_t value, CXError* error) override;

  ProgramData& Program() { return m_program; }

 private:
  ProgramData m_program;
};

}  // namespace host
