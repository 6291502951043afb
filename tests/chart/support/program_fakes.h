// A running program for chart objects tested without the loaded component:
// its IXVM over the host's program stand-ins (and format settings when a
// test gives them), and an IXHost whose only module is the object gate of
// the program's lists and tables.
#pragma once

#include <cstdint>

#include "component/chart_environment.h"
#include "framework/host_interfaces.h"
#include "host/format_settings.h"
#include "host/program_vm.h"

namespace chart_test {

class ProgramVM final : public host::ProgramVM {
 public:
  int32_t IsArgumentNull(int32_t, uint32_t) override { return 0; }
  void* GetArgument(int32_t, uint32_t, int32_t, CXError*) override { return nullptr; }
  int32_t SetResult(uint32_t, const void*, int32_t) override { return 0; }
  int32_t AddRef() override { return ++refs; }
  int32_t IsAlive() override { return alive; }
  int32_t Release() override { return --refs; }
  // Slot 123: the settings a test gives, with one reference, or null.
  IXFormatSettings* GetFormatSettings(int32_t, int32_t) override {
    if (formatSettings != nullptr) formatSettings->AddRef();
    return formatSettings;
  }

  int32_t refs = 0;
  int32_t alive = 1;
  host::HostFormatSettings* formatSettings = nullptr;
};

class GateHost final : public IXHost {
 public:
  explicit GateHost(host::ListControls* controls) : m_controls(controls) {}
  intptr_t GetInterfaceId() override { return 1; }
  intptr_t GetInterfaceVersion() override { return 2; }
  intptr_t GetComponentNumber() override { return 0; }
  void* GetModule(int32_t a, int32_t b, LPCWSTR name, CXError*) override {
    if (a != 18 || b != 1 || name == nullptr || std::u16string(name) != u"ObjGate") return nullptr;
    return m_controls->Gate();
  }
  void* CreateObject(void*, int32_t, int32_t, int32_t, LPCWSTR, CXError*) override {
    return nullptr;
  }
  HMODULE GetLibraryHandle(int32_t, CXError*) override { return nullptr; }
  void* QueryComponentObject(int32_t, int32_t, int32_t, int32_t, LPCWSTR, int32_t,
                             CXError*) override {
    return nullptr;
  }

 private:
  host::ListControls* m_controls;
};

}  // namespace chart_test
