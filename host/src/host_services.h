// The host's service objects: IXHost, IXVM with the state of the current call,
// and the handle factory of host objects.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "framework/host_interfaces.h"
#include "host/format_settings.h"
#include "host/host_value.h"
#include "host/program_vm.h"
#include "program_context.h"

namespace host {

class Host;

class HostServices : public IXHost {
 public:
  explicit HostServices(Host* host) : m_host(host) {}
  intptr_t GetInterfaceId() override { return 1; }
  intptr_t GetInterfaceVersion() override { return 2; }
  intptr_t GetComponentNumber() override { return 0; }
  void* GetModule(int32_t a, int32_t b, LPCWSTR name, CXError* error) override;
  void* CreateObject(void* owner, int32_t component_number, int32_t a, int32_t b, LPCWSTR name,
                     CXError* error) override;
  HMODULE GetLibraryHandle(int32_t which, CXError* error) override;
  void* QueryComponentObject(int32_t a, int32_t b, int32_t c, int32_t d, LPCWSTR name,
                             int32_t component_number, CXError* error) override;

 private:
  Host* m_host;
};

// What IXVM sees of the call in progress.
struct CurrentCall {
  uint32_t handle = 0;
  const std::vector<HostValue>* arguments = nullptr;
  bool hasResult = false;
  HostValue result;
  // Converted arguments handed out by slot 144, kept until the call ends.
  struct Converted {
    int32_t word = 0;
    double real = 0;
    std::u16string text;
    const WCHAR* wide = nullptr;
    void* handle = nullptr;
  };
  std::deque<Converted> converted;
};

class HostVM : public ProgramVM {
 public:
  int32_t IsArgumentNull(int32_t position, uint32_t call_handle) override;
  void* GetArgument(int32_t position, uint32_t call_handle, int32_t type_code,
                    CXError* error) override;
  int32_t SetResult(uint32_t call_handle, const void* value, int32_t type_code) override;
  // References to the program interface are counted; the program stays alive
  // until a test says otherwise.
  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override { return m_refCount > 0 ? --m_refCount : 0; }
  int32_t IsAlive() override { return m_alive ? 1 : 0; }
  void SetAlive(bool alive) { m_alive = alive; }
  IXFormatSettings* GetFormatSettings(int32_t a, int32_t b) override;
  // 8 answers the program's context (borrowed); other objects are not kept.
  void* GetContextObject(int32_t which, void* argument) override {
    return which == kContextProgram ? &m_context : ProgramVM::GetContextObject(which, argument);
  }
  int32_t RefCount() const { return m_refCount; }
  HostFormatSettings& FormatSettings() { return m_formatSettings; }

  // Makes the call current for the slots above; EndCall releases what the
  // call's argument queries made.
  void BeginCall(CurrentCall* call) { m_call = call; }
  void EndCall();

 private:
  static constexpr int32_t kContextProgram = 8;
  const HostValue* ArgumentAt(int32_t position, uint32_t call_handle) const;
  ProgramContext m_context{this};
  CurrentCall* m_call = nullptr;
  int32_t m_refCount = 0;
  bool m_alive = true;
  HostFormatSettings m_formatSettings;
};

class HostHandleFactory;

// Host objects of value type 13: each holds one pointer-width data word.
// Slot 5 writes the word to the caller's buffer, slot 6 keeps the address it
// is given as the word, slot 9 copies the word of another of this factory's
// objects (a null object clears it, an object the factory did not make is
// refused with 105), slot 23 answers 1 while the word is 0.
class HostObjectHandle final : public IXObjectHandle {
 public:
  explicit HostObjectHandle(HostHandleFactory* factory) : m_factory(factory) {}
  int32_t GetData(void* out) override;
  int32_t SetData(const void* data) override;
  int32_t CopyFrom(IXObjectHandle* source) override;
  int32_t IsNull() override { return m_data == 0 ? 1 : 0; }

 private:
  HostHandleFactory* m_factory;
  uintptr_t m_data = 0;
};

// Makes host objects (slot 0, whatever the kind word) and frees them (slot
// 1); an object it did not make, or one already freed, is left alone.
class HostHandleFactory : public IXHandleFactory {
 public:
  ~HostHandleFactory();
  void* CreateObject(int32_t kind) override;
  void FreeObject(void* object) override;
  int LiveObjects() const { return static_cast<int>(m_live.size()); }
  bool Made(const IXObjectHandle* object) const;

 private:
  std::set<const IXObjectHandle*> m_live;
};

}  // namespace host
