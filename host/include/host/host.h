// The host stand-in: behaves towards a component library as the host virtual
// machine does. It loads the library through the platform loader, binds it
// against its own host module, hands it its string heap and block caches,
// reads its descriptor tables in place, makes and starts its proxy, calls its
// script functions by name and reads results and errors back, all through the
// exports and slot numbers the components publish.
//
// Meanings the host fixes where the components leave them open:
// - IXHost slots 0, 1 and 2 answer 1, 2 and 0 (the host's own interface
//   identifier, version and component number 0).
// - IXHost slot 9 answers the host object itself for an accepted registration
//   ("Vandrel"), a new service over the host's PersistenceStore for
//   "Persistance" (one reference), and null for a refused registration or a
//   name it does not serve.
// - IXVM slot 80 with 8 answers the program's context, whose slot 7 with 2
//   answers the program's IXVM as the owner; slot 80 answers null otherwise.
// - IXControl slot 42 answers the name the control was registered under.
// - IXHost slot 7 GetModule(1, 25, "MainIMG") answers the image module
//   (host/image_module.h) unless the settings make it absent; any other
//   request answers null. Slot 11 answers null: this host has no libraries
//   yet.
// - IXHost slot 13 with the name "XMLDoc" answers what pQueryProxy 1 of the
//   component chosen with ServeXMLDoc makes (the caller owns it); any other
//   name, or no such component, answers null.
// - IXVM slot 123 answers the format settings object (host/format_settings.h
//   fixes its slots).
// - IXVM slot 149 answers 1 when it took the value, 0 for a call handle that
//   is not the current call's or a type code it does not take.
// - IXVM slot 141 answers 1 for an argument passed as Null.
// - IXVM slot 144 converts booleans and integers to 1 and 8, integers and
//   reals to 12, texts to 18 and 19, and answers null for anything else, for
//   a Null argument and for a position that was not passed; what it answers
//   lives until the call ends.
// - IXHandleFactory slot 0 makes an object holding one data word (slot 5
//   writes it out, 6 keeps the address given, 9 copies another object's word
//   and refuses with 105 an object the factory did not make, 23 answers 1
//   while it is 0); slot 1 frees it and ignores objects it did not make.
// - The call handle carries the argument count in its low 16 bits and the
//   call's serial number (from 1, wrapping, one count for every thread) in
//   its high 16 bits.
// - The words at offsets 8 and 12 of the call context are 0.
// - Host pQueryProxy: 102 answers the handle factory, every other identifier
//   null.
// - The conversion entry points convert between the codes values hold, with
//   1 for overflow, by the rules written in host_conversion.h.
// - An argument for a parameter of type 31 is a new CXValue: booleans 1,
//   integers 8, reals 12, texts 19 (a string handle of the host's heap), an
//   absent argument an empty value with the null flag.
// - IXVM slot 52 adds a reference and slot 113 drops one (counted); slot 88
//   answers the setting vmAlive.
// - The host module's Execution answers code 3053 with the answer set for
//   the key (SetExecutionAnswer; keys 1 and 5 answer 6 until set, others 0)
//   and 3052 with 1; it logs every call. Component::Bind hands a component
//   that exports Execution an execution context (3985, with the host module
//   at +4) and the locale (4876, then 4877 with the host's regional
//   settings: charset 0, the built-in locale record); Component::Unload
//   releases the context (4875) before freeing the library unless the
//   setting releaseExecution is off.
// - A control argument (parameter type 0x39) is the element of the control
//   named by a HostValue::Control; a name the host does not know gets a
//   picture control (kind 8) on first use. A parameter of type 0x41 (a font
//   description) takes the address of a HostValue::Object.
// - IXVM slot 149 with type 31 reads booleans, every integer code (8 when
//   the number fits 32 bits, else a real), currencies, singles and doubles
//   as reals, and texts, characters, dates, times, date-times and buffers as
//   their texts; a value with the null flag is Null, the empty value
//   nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/component.h"
#include "framework/host_interfaces.h"
#include "host/exchange_rates.h"
#include "host/format_settings.h"
#include "host/program_data.h"
#include "host/host_controls.h"
#include "host/host_value.h"
#include "host/image_module.h"
#include "host/persistence_store.h"
#include "host/script_names.h"
#include "platform/types.h"

class CXError;
class CXStringHeap;

namespace host {

class Host;
class HostVM;

struct HostSettings {
  // IXHost slot 9 accepts the registration "Vandrel".
  bool acceptRegistration = true;
  // The host module exports nConversionDepassementEx and pQueryProxy.
  bool exportConversionEx = true;
  bool exportQueryProxy = true;
  // What IXHost slot 7 answers for "MainIMG".
  ImageModuleMode imageModule = ImageModuleMode::kPresent;
  // The host module exports Execution.
  bool exportExecution = true;
  // Component::Bind hands over an execution context and the locale.
  bool attachExecution = true;
  // Component::Unload releases the execution context first.
  bool releaseExecution = true;
  // IXVM slot 88's answer.
  bool vmAlive = true;
  // Given with CommandeComposante 2 at binding when set: the host's source of
  // message texts (number, buffer, size in characters) -> characters.
  int (*messageCallback)(DWORD number, WCHAR* buffer, int size) = nullptr;
};

// One call of the host module's Execution.
struct ExecutionCall {
  uint32_t code;
  uintptr_t argument;
};

// The error a call left in the proxy's CXError.
struct CallError {
  int32_t level = 1;
  uint32_t identifier = 0;
  uint32_t code = 0;
  std::u16string message;         // the error's message text, inserts filled in
  uint32_t messageNumber = 0;     // the first message number it used (0: none)
  std::u16string messageText;     // that number's text through CommandeComposante 3
};

struct CallResult {
  // False when the host found nothing to call; failure says why.
  bool called = false;
  std::u16string failure;
  HostValue value;            // the result handed over through IXVM slot 149
  bool hasError = false;      // the proxy's CXError level is not 1
  CallError error;
};

// One loaded component library.
class Component {
 public:
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  HMODULE Module() const { return m_module; }

  // Binding: bInitKSConvFromVM with the host module and the versions, then
  // GeneralParam 2005 (TLS index), 2006 (switch word) and 2008 (the host's
  // string heap). Answers bInitKSConvFromVM's answer.
  int32_t Bind(int32_t version_a = 2, int32_t version_b = 2);
  int32_t InitKSConvFromVM(int32_t version_a, int32_t version_b);
  // The component's Execution entry; 0 when it exports none.
  uint32_t Execution(uint32_t code, uintptr_t argument);
  uint32_t GeneralParam(uint32_t code, uintptr_t value);
  intptr_t Info(uint32_t index, int32_t argument = 0);
  void Command(int32_t command, void* block);
  void* QueryProxy(int32_t identifier);

  // The descriptor tables, read in place.
  const FunctionEntry* Functions();
  int32_t FunctionCount();
  const ConstantEntry* Constants();
  int32_t ConstantCount();

  // pQueryProxy 60; false when the component made none.
  bool MakeProxy();
  void* Proxy() const { return m_proxy; }
  // Slots 18 (host services), 19 (language), 25 (locale), then 20 (start);
  // answers slot 20's answer.
  intptr_t Start(int32_t language = 0, const WCHAR* language_name = nullptr,
                 int32_t charset = 0, const void* locale = nullptr);
  // Slot 21.
  intptr_t Stop();
  // Slot 6; the proxy is gone afterwards.
  void DestroyProxy();
  // Forgets the proxy after the caller destroyed it through its own slots.
  void ForgetProxy() { m_proxy = nullptr; }

  // A script function by its French or English name (letter case ignored)
  // with typed arguments.
  CallResult Call(const std::u16string& name, const std::vector<HostValue>& arguments);
  // A constant by its French or English name; false when none has the name.
  bool FindConstant(const std::u16string& name, HostValue& value);
  // A message text through CommandeComposante 3 (empty when none).
  std::u16string MessageText(uint32_t number, int32_t size = 1024);
  // The proxy's error object through slot 17.
  CXError* ProxyError();

  // FreeLibrary; false when it failed. Stops and destroys nothing: the caller
  // does that first, as the host does.
  bool Unload();

 private:
  friend class Host;
  friend class ScriptProgram;
  Component(Host* host, HMODULE module);

  // Start through the given proxy; see Start.
  intptr_t StartProxy(void* proxy, int32_t language, const WCHAR* language_name, int32_t charset,
                      const void* locale);
  // A call through the given proxy, with the given program interface.
  CallResult CallThrough(void* proxy, HostVM& vm, const std::u16string& name,
                         const std::vector<HostValue>& arguments);

  Host* m_host;
  HMODULE m_module;
  void* m_proxy = nullptr;
  InfoComposanteProc m_info = nullptr;
  GeneralParamProc m_generalParam = nullptr;
  CommandeComposanteProc m_command = nullptr;
  QueryProxyProc m_queryProxy = nullptr;
  InitKSConvFromVMProc m_initConv = nullptr;
  // The component's Execution entry (null when it has none) and whether it
  // holds an execution context from this host.
  uint32_t (*m_execution)(uint32_t code, uintptr_t argument) = nullptr;
  bool m_executionAttached = false;
  // The function and constant tables by name, built on first use.
  ScriptNameIndex m_functionNames;
  ScriptNameIndex m_constantNames;
};

// The host. One at a time in a process: it registers its host module with
// the platform under kHostModuleName.
class Host {
 public:
  explicit Host(HostSettings settings = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static constexpr const WCHAR* kHostModuleName = u"QuillVM.dll";

  HostSettings& Settings() { return m_settings; }
  HMODULE HostModule() const { return m_hostModule; }
  IXHost* Services();
  IXVM* VM();
  IXHandleFactory* HandleFactory();
  // The program's format settings that IXVM slot 123 hands out.
  HostFormatSettings& FormatSettings();
  // The running program's procedures, data files, arrays and list controls.
  ProgramData& Program();

  // Loads a component library by path (null when the loader refuses it).
  std::unique_ptr<Component> Load(const std::u16string& path);
  std::unique_ptr<Component> Load(const std::string& utf8_path);

  // The host's string heap, handed over with GeneralParam 2008; a further
  // heap that the host also owns (for a second 2008).
  CXStringHeap* StringHeap() const { return m_heap; }
  CXStringHeap* MakeStringHeap();
  // The TLS index of the per-thread block caches and the switch word.
  DWORD BlockCacheTlsIndex() const { return m_tlsIndex; }
  // The calling thread's block cache (a heap of the host's used as a cache).
  CXStringHeap* ThreadBlockCache() const { return m_threadCache; }
  LONG* BlockCacheSwitch() { return &m_switchWord; }
  // Sets the switch word: while it is on, every thread that has a block
  // cache (ThreadBlockCache) takes and returns blocks through its own.
  void UseThreadBlockCaches(bool on) { m_switchWord = on ? 1 : 0; }

  // Registrations accepted and refused through IXHost slot 9.
  int AcceptedRegistrations() const { return m_accepted; }
  int RefusedRegistrations() const { return m_refused; }

  // The component whose document object IXHost slot 13 hands out as
  // "XMLDoc" (null: none). The host does not own it.
  void ServeXMLDoc(Component* component) { m_xmlDoc = component; }

  // The persisted values that IXHost slot 9 "Persistance" serves.
  PersistenceStore& Persistence() { return m_persistence; }
  // The library that IXHost slot 11 hands out, with its exchange rates.
  ExchangeRateLibrary& ExchangeRates() { return m_exchangeRates; }

  // The answer of the host's Execution 3053 for a key.
  void SetExecutionAnswer(uint32_t key, uint32_t answer);
  uint32_t ExecutionAnswer(uint32_t key) const;
  // Every call the host's Execution received, in order.
  const std::vector<ExecutionCall>& ExecutionCalls() const { return m_executionCalls; }
  int CountExecutionCalls(uint32_t code) const;
  void LogExecutionCall(uint32_t code, uintptr_t argument) {
    m_executionCalls.push_back({code, argument});
  }

  // The program's control of that name, made as a picture control (kind 8)
  // when the host has none yet.
  HostElement& FindControl(const std::u16string& name);
  // Makes or changes the named control's kind (0: an element without a
  // control).
  HostElement& AddControl(const std::u16string& name, int32_t kind);

  // IXVM's reference count (slots 52 and 113).
  int32_t VMRefCount() const;

  // Used by the services objects.
  void* Register(void* owner, int32_t component_number, LPCWSTR name);
  void* QueryComponentObject(LPCWSTR name);

 private:
  HostSettings m_settings;
  HMODULE m_hostModule = nullptr;
  CXStringHeap* m_heap = nullptr;
  std::vector<CXStringHeap*> m_extraHeaps;
  CXStringHeap* m_threadCache = nullptr;
  DWORD m_tlsIndex = 0;
  LONG m_switchWord = 0;
  std::atomic<int> m_accepted{0};
  std::atomic<int> m_refused{0};
  Component* m_xmlDoc = nullptr;
  PersistenceStore m_persistence;
  ExchangeRateLibrary m_exchangeRates;
  std::vector<std::pair<uint32_t, uint32_t>> m_executionAnswers;
  std::vector<ExecutionCall> m_executionCalls;
  std::vector<std::pair<std::u16string, std::unique_ptr<HostElement>>> m_controls;
  struct ServiceObjects;
  std::unique_ptr<ServiceObjects> m_serviceObjects;
};

// A running program of the host calling one component, as a host with
// several programs running at once does: it has a proxy of its own (made by
// pQueryProxy 60 and started through slots 18, 19, 25 and 20 as
// Component::Start does, stopped and destroyed with the program), so that
// its calls' contexts and errors are its own; its own program interface
// (IXVM); and a new call context for every call. Several programs may call
// one component at once, each from its own thread; a program is used by one
// thread at a time. The component must outlive its programs, and what a
// component keeps of a program's interface (a chart bound to it) must be let
// go before the program ends.
class ScriptProgram {
 public:
  explicit ScriptProgram(Component& component, int32_t language = 0,
                         const WCHAR* language_name = nullptr, int32_t charset = 0,
                         const void* locale = nullptr);
  ~ScriptProgram();
  ScriptProgram(const ScriptProgram&) = delete;
  ScriptProgram& operator=(const ScriptProgram&) = delete;

  // Whether slot 20 accepted the start.
  bool IsStarted() const { return m_started; }
  void* Proxy() const { return m_proxy; }
  // As Component::Call, through this program's proxy; "component not
  // started" when the start was refused.
  CallResult Call(const std::u16string& name, const std::vector<HostValue>& arguments);

 private:
  Component& m_component;
  std::unique_ptr<HostVM> m_vm;
  void* m_proxy = nullptr;
  bool m_started = false;
};

// The calling thread's block cache for as long as this object lives: a heap
// of the host's stored under the host's TLS index (GeneralParam 2005), which
// the string heaps use as this thread's cache while the switch word is on.
// Made and destroyed on the thread it serves; at the end its blocks go back
// to the heaps that made them. The thread that made the host has one of its
// own already (Host::ThreadBlockCache).
class ThreadBlockCache {
 public:
  explicit ThreadBlockCache(Host& host);
  ~ThreadBlockCache();
  ThreadBlockCache(const ThreadBlockCache&) = delete;
  ThreadBlockCache& operator=(const ThreadBlockCache&) = delete;

 private:
  Host& m_host;
  CXStringHeap* m_cache;
};

// Text helpers for the host and its tools.
std::u16string UTF8ToUTF16(std::string_view text);
std::string UTF16ToUTF8(const std::u16string& text);
// A code page 1252 name of the descriptor tables as UTF-16.
std::u16string NameFrom1252(const char* name);

}  // namespace host
