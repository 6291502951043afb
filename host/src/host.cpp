/*
 * Plays the runtime that a component library expects around it. Host registers a module, sets up
 * string heaps and owns the services and virtual machine; Component wraps one loaded library. The
 * path runs from Load and Bind through MakeProxy and Start to Call, which picks an overload, lays
 * out the arguments, runs the handler and collects result and error. ScriptProgram does the same
 * with a proxy and virtual machine of its own. Components keep a plain pointer to their Host, so
 * it must outlive them.
 */
#include "host/host.h"

#include <atomic>
#include <cstring>

#include "framework/execution_blocks.h"
#include "framework/message_text.h"
#include "framework/regional_settings.h"
#include "framework/proxy.h"
#include "host/host_conversion.h"
#include "host/slot_call.h"
#include "host_framework.h"
#include "host_services.h"
#include "host_strings.h"
#include "host/script_names.h"
#include "platform/core.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace host {

namespace {

// Type codes found in the low byte of a declared parameter type. Fit and CallThrough both switch
// on them, so a new code needs a case in each.
enum : int32_t { kBoolean = 1, kInteger = 8, kReal = 12, kWideText = 18, kStringHandle = 19,
                 kBuffer = 28, kValueSlot = 31, kControlArgument = 57, kFontObject = 65 };

// Proxy slots the host drives.
enum : int {
  kSlotDeleteObject = 6,
  kSlotGetError = 17,
  kSlotSetHost = 18,
  kSlotSetLanguage = 19,
  kSlotStart = 20,
  kSlotStop = 21,
  kSlotSetLocale = 25,
  kSlotSwapCallContext = 31,
};

// HostExecution and HostQueryProxy receive no context and reach the host through this pointer,
// which names the Host constructed last.
Host* gHost = nullptr;

// The host module's Execution: the host's settings by key (3053), and the
// news that a component goes with its context unreleased (3052).
uint32_t HostExecution(uint32_t code, uintptr_t argument) {
  if (gHost == nullptr) return 0;
  // Logged before the code is examined, so codes that get the answer 0 are counted too.
  gHost->LogExecutionCall(code, argument);
  if (code == kHostExecutionQuery) return gHost->ExecutionAnswer(static_cast<uint32_t>(argument));
  return code == kHostExecutionDetach ? 1 : 0;
}

// The regional settings handed over with Execution 4877: charset 0 and the
// component's built-in locale record (null asks for it).
class HostRegionalSettings final : public IXRegionalSettings {
 public:
  int GetCharset() override { return 0; }
  const LocaleRecord* GetLocaleRecord() override { return nullptr; }
};

HostRegionalSettings gRegionalSettings;

void* HostQueryProxy(int32_t identifier) {
  if (gHost == nullptr || identifier != kHostProxyIdHandleFactory) return nullptr;
  return gHost->HandleFactory();
}

// The export settings are read at each lookup, so changing one does not withdraw a pointer that a
// component has already fetched.
void* ResolveHostSymbol(const char* symbol, void* context) {
  auto* host = static_cast<Host*>(context);
  if (std::strcmp(symbol, "nConversionDepassement") == 0)
    return reinterpret_cast<void*>(&HostConvert);
  if (std::strcmp(symbol, "nConversionDepassementEx") == 0)
    return host->Settings().exportConversionEx ? reinterpret_cast<void*>(&HostConvertEx) : nullptr;
  if (std::strcmp(symbol, "FinConversion") == 0)
    return reinterpret_cast<void*>(&HostEndConversion);
  if (std::strcmp(symbol, "pQueryProxy") == 0)
    return host->Settings().exportQueryProxy ? reinterpret_cast<void*>(&HostQueryProxy) : nullptr;
  if (std::strcmp(symbol, "Execution") == 0)
    return host->Settings().exportExecution ? reinterpret_cast<void*>(&HostExecution) : nullptr;
  return nullptr;
}

// How well an argument fits a parameter type: 2 exactly, 1 by conversion, 0 not.
int Fit(const HostValue& v, int type) {
  using K = HostValue::Kind;
  // A null fits any type, even an unknown one, but weakly, so it does not favour one overload over
  // another.
  if (v.kind == K::kNull) return 1;
  switch (type) {
    case kBoolean: return v.kind == K::kBoolean ? 2 : v.kind == K::kInteger ? 1 : 0;
    case kInteger: return v.kind == K::kInteger ? 2 : v.kind == K::kBoolean ? 1 : 0;
    case kReal: return v.kind == K::kReal ? 2 : v.kind == K::kInteger ? 1 : 0;
    case kWideText:
    case kStringHandle: return v.kind == K::kText ? 2 : 0;
    case kBuffer: return v.kind == K::kBytes ? 2 : 0;
    // A value slot takes any value yet scores like a conversion, so an overload with the exact
    // type wins over it.
    case kValueSlot: return 1;
    case kControlArgument: return v.kind == K::kControl ? 2 : 0;
    case kFontObject: return v.kind == K::kObject ? 2 : 0;
    default: return 0;
  }
}

// Storage of one declared argument during a call.
struct ArgumentSlot {
  int32_t word = 0;
  double real = 0;
  const WCHAR* wide = nullptr;
  void* handle = nullptr;
  CXValue* value = nullptr;
  void* buffer = nullptr;  // a CXBuffer handle made for the call
  void* object = nullptr;  // host objects and other pointer-width kinds: none
  // Points at the member in use within this same slot, or is the value pointer itself for a value
  // slot. Moving the slot would leave it dangling.
  void* address = nullptr;
};

// The serial number of the next call, shared by every thread: from 1,
// wrapping past 0.
uint16_t NextCallSerial() {
  static std::atomic<uint16_t> serial{0};
  uint16_t next;
  // When the counter stands at 65535, adding one and narrowing gives 0; the loop then draws again
  // and gets 1.
  do {
    next = static_cast<uint16_t>(serial.fetch_add(1, std::memory_order_relaxed) + 1);
  } while (next == 0);
  return next;
}

// Script texts and names are mostly ASCII, which both encodings share
// unit for unit: those skip the platform's conversion.
bool IsASCII(std::string_view text) {
  // The cast matters where char is signed: byte 0xC3 would otherwise compare as -61 and pass for
  // ASCII.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool IsASCII(const std::u16string& text) {
  for (char16_t c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

// ---- text helpers ----

std::u16string UTF8ToUTF16(std::string_view text) {
  if (text.empty()) return {};
  if (IsASCII(text)) return std::u16string(text.begin(), text.end());
  // The first call only measures and the second fills. Passing the length explicitly keeps a
  // terminator out of the result; a failed measurement yields an empty text.
  int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string out(n > 0 ? n : 0, u'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string UTF16ToUTF8(const std::u16string& text) {
  if (text.empty()) return {};
  if (IsASCII(text)) return std::string(text.begin(), text.end());
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

// Null and empty names both give an empty text, which the caller cannot tell apart.
std::u16string NameFrom1252(const char* name) {
  if (name == nullptr || *name == 0) return {};
  int length = static_cast<int>(std::strlen(name));
  int n = MultiByteToWideChar(1252, 0, name, length, nullptr, 0);
  std::u16string out(n > 0 ? n : 0, u'\0');
  if (n > 0) MultiByteToWideChar(1252, 0, name, length, out.data(), n);
  return out;
}

// ---- host ----

// The objects the host hands to components: its services, the virtual
// machine and the handle factory.
struct Host::ServiceObjects {
  explicit ServiceObjects(Host* host) : services(host) {}
  HostServices services;
  HostVM vm;
  HostHandleFactory factory;
};

Host::Host(HostSettings settings) : m_settings(settings), m_serviceObjects(new ServiceObjects(this)) {
  // Set before the module is registered, so a function resolved from it already finds the host.
  gHost = this;
  m_hostModule = PlatformRegisterModule(kHostModuleName, &ResolveHostSymbol, this);
  m_heap = NewHostStringHeap();
  UseHostStringHeap(m_heap);
  m_tlsIndex = TlsAlloc();
  // This thread's block cache: another heap of the host's, used as a cache
  // while the switch word is non-zero.
  m_threadCache = NewHostStringHeap();
  if (m_tlsIndex != TLS_OUT_OF_INDEXES) TlsSetValue(m_tlsIndex, m_threadCache);
  // The address of the switch word is handed over, not its value, so later changes to the word
  // take effect; the destructor withdraws it first.
  UseHostBlockCaches(m_tlsIndex, &m_switchWord);
}

// Order matters: caching is switched off before the cache goes, and the main heap is deleted last
// because cached blocks return to the heap that made them.
Host::~Host() {
  UseHostBlockCaches(0, nullptr);
  if (m_tlsIndex != TLS_OUT_OF_INDEXES) {
    TlsSetValue(m_tlsIndex, nullptr);
    TlsFree(m_tlsIndex);
  }
  DeleteHostStringHeap(m_threadCache);
  for (CXStringHeap* heap : m_extraHeaps) DeleteHostStringHeap(heap);
  UseHostStringHeap(nullptr);
  DeleteHostStringHeap(m_heap);
  PlatformRegisterModule(kHostModuleName, nullptr, nullptr);
  if (gHost == this) gHost = nullptr;
}

IXHost* Host::Services() { return &m_serviceObjects->services; }
IXVM* Host::VM() { return &m_serviceObjects->vm; }
IXHandleFactory* Host::HandleFactory() { return &m_serviceObjects->factory; }
HostFormatSettings& Host::FormatSettings() { return m_serviceObjects->vm.FormatSettings(); }
ProgramData& Host::Program() { return m_serviceObjects->vm.Program(); }

// The host keeps ownership and deletes the heap in its destructor, so callers must not.
CXStringHeap* Host::MakeStringHeap() {
  CXStringHeap* heap = NewHostStringHeap();
  if (heap != nullptr) m_extraHeaps.push_back(heap);
  return heap;
}

// The name must match exactly. A wrong or null name is turned away uncounted; m_refused rises only
// when the name is right and the settings decline it.
void* Host::Register(void* owner, int32_t component_number, LPCWSTR name) {
  if (name == nullptr || std::u16string(name) != u"Vandrel") return nullptr;
  if (!m_settings.acceptRegistration) {
    ++m_refused;
    return nullptr;
  }
  ++m_accepted;
  return Services();
}

void Host::SetExecutionAnswer(uint32_t key, uint32_t answer) {
  for (auto& entry : m_executionAnswers)
    if (entry.first == key) {
      entry.second = answer;
      return;
    }
  m_executionAnswers.emplace_back(key, answer);
}

// An answer set for the key comes first. Otherwise keys 1 and 5 give 6, and the rest give 0.
uint32_t Host::ExecutionAnswer(uint32_t key) const {
  for (const auto& entry : m_executionAnswers)
    if (entry.first == key) return entry.second;
  return key == 1 || key == 5 ? 6 : 0;
}

int Host::CountExecutionCalls(uint32_t code) const {
  int n = 0;
  for (const ExecutionCall& call : m_executionCalls) n += call.code == code ? 1 : 0;
  return n;
}

// An unknown name creates a picture control rather than failing, so a mistyped name shows up as an
// extra control.
HostElement& Host::FindControl(const std::u16string& name) {
  for (auto& entry : m_controls)
    if (SameName(entry.first, name)) return *entry.second;
  return AddControl(name, kControlKindPicture);
}

// Adding a name that exists changes that control's kind and returns the same element.
HostElement& Host::AddControl(const std::u16string& name, int32_t kind) {
  for (auto& entry : m_controls)
    if (SameName(entry.first, name)) {
      entry.second->Control().SetKind(kind);
      return *entry.second;
    }
  // Elements are held by pointer, so references returned earlier stay valid when the vector grows.
  m_controls.emplace_back(name, std::make_unique<HostElement>(kind));
  m_controls.back().second->Control().SetFullName(name);
  return *m_controls.back().second;
}

int32_t Host::VMRefCount() const { return m_serviceObjects->vm.RefCount(); }

void* Host::QueryComponentObject(LPCWSTR name) {
  if (name == nullptr || std::u16string(name) != u"XMLDoc" || m_xmlDoc == nullptr) return nullptr;
  return m_xmlDoc->QueryProxy(1);
}

// The returned Component owns the module and frees it when it is destroyed.
std::unique_ptr<Component> Host::Load(const std::u16string& path) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) return nullptr;
  return std::unique_ptr<Component>(new Component(this, module));
}

std::unique_ptr<Component> Host::Load(const std::string& utf8_path) {
  return Load(UTF8ToUTF16(utf8_path));
}

// ---- component ----

Component::Component(Host* host, HMODULE module) : m_host(host), m_module(module) {
  // A library need not export all of these: a missing one leaves a null pointer, and the wrapper
  // methods then answer 0 or null or do nothing.
  m_info = ProcAs<InfoComposanteProc>(GetProcAddressA(module, "InfoComposante"));
  m_generalParam = ProcAs<GeneralParamProc>(GetProcAddressA(module, "GeneralParam"));
  m_command = ProcAs<CommandeComposanteProc>(GetProcAddressA(module, "CommandeComposante"));
  m_queryProxy = ProcAs<QueryProxyProc>(GetProcAddressA(module, "pQueryProxy"));
  m_initConv = ProcAs<InitKSConvFromVMProc>(GetProcAddressA(module, "bInitKSConvFromVM"));
  m_execution = ProcAs<uint32_t (*)(uint32_t, uintptr_t)>(GetProcAddressA(module, "Execution"));
}

// The proxy is stopped and deleted before the library is freed, because its code lives in that
// library.
Component::~Component() {
  if (m_proxy != nullptr) {
    Stop();
    DestroyProxy();
  }
  Unload();
}

int32_t Component::InitKSConvFromVM(int32_t version_a, int32_t version_b) {
  return m_initConv ? m_initConv(m_host->HostModule(), version_a, version_b) : 0;
}

// Hands over the cache index, switch word and string heap whatever InitKSConvFromVM answered; only
// that answer is returned.
int32_t Component::Bind(int32_t version_a, int32_t version_b) {
  int32_t bound = InitKSConvFromVM(version_a, version_b);
  GeneralParam(kParamBlockCacheTlsIndex, m_host->BlockCacheTlsIndex());
  GeneralParam(kParamBlockCacheSwitch, reinterpret_cast<uintptr_t>(m_host->BlockCacheSwitch()));
  GeneralParam(kParamHostStringHeap, reinterpret_cast<uintptr_t>(m_host->StringHeap()));
  if (m_host->Settings().messageCallback != nullptr)
    Command(kCmdSetMessageCallback, reinterpret_cast<void*>(m_host->Settings().messageCallback));
  // The flag guards against attaching twice. If the attach answers 0, the flag stays clear and the
  // next Bind tries again.
  if (m_execution != nullptr && m_host->Settings().attachExecution && !m_executionAttached) {
    ExecutionAttachBlock attach{0, m_host->HostModule(), 0, 0};
    m_executionAttached = Execution(kExecutionAttach, reinterpret_cast<uintptr_t>(&attach)) != 0;
    ExecutionLocaleBlock locale{0, nullptr, &gRegionalSettings};
    Execution(kExecutionSetLocale, reinterpret_cast<uintptr_t>(&locale));
    Execution(kExecutionSetLocaleEx, reinterpret_cast<uintptr_t>(&locale));
  }
  return bound;
}

uint32_t Component::Execution(uint32_t code, uintptr_t argument) {
  return m_execution != nullptr ? m_execution(code, argument) : 0;
}

uint32_t Component::GeneralParam(uint32_t code, uintptr_t value) {
  return m_generalParam ? m_generalParam(code, value) : 0;
}

intptr_t Component::Info(uint32_t index, int32_t argument) {
  return m_info ? m_info(index, argument) : 0;
}

void Component::Command(int32_t command, void* block) {
  if (m_command) m_command(command, block);
}

void* Component::QueryProxy(int32_t identifier) {
  return m_queryProxy ? m_queryProxy(identifier) : nullptr;
}

const FunctionEntry* Component::Functions() {
  return reinterpret_cast<const FunctionEntry*>(Info(kInfoFunctionTable));
}
int32_t Component::FunctionCount() { return static_cast<int32_t>(Info(kInfoFunctionEntryCount)); }
const ConstantEntry* Component::Constants() {
  return reinterpret_cast<const ConstantEntry*>(Info(kInfoConstantTable));
}
int32_t Component::ConstantCount() { return static_cast<int32_t>(Info(kInfoConstantCount)); }

bool Component::MakeProxy() {
  if (m_proxy == nullptr) m_proxy = QueryProxy(kProxyIdComponent);
  return m_proxy != nullptr;
}

intptr_t Component::Start(int32_t language, const WCHAR* language_name, int32_t charset,
                          const void* locale) {
  return StartProxy(m_proxy, language, language_name, charset, locale);
}

// The proxy gets its host, language and locale before it starts. Only the answer of the start
// itself is returned; a null proxy gives 0, which ScriptProgram takes as not started.
intptr_t Component::StartProxy(void* proxy, int32_t language, const WCHAR* language_name,
                               int32_t charset, const void* locale) {
  if (proxy == nullptr) return 0;
  CallSlot<void>(proxy, kSlotSetHost, m_host->Services());
  CallSlot<intptr_t>(proxy, kSlotSetLanguage, language, language_name);
  CallSlot<intptr_t>(proxy, kSlotSetLocale, charset, locale);
  return CallSlot<intptr_t>(proxy, kSlotStart);
}

intptr_t Component::Stop() {
  return m_proxy != nullptr ? CallSlot<intptr_t>(m_proxy, kSlotStop) : 0;
}

// Clearing the pointer makes a second call harmless and lets MakeProxy ask for a new proxy.
void Component::DestroyProxy() {
  if (m_proxy == nullptr) return;
  CallSlot<intptr_t>(m_proxy, kSlotDeleteObject);
  m_proxy = nullptr;
}

CXError* Component::ProxyError() {
  return m_proxy != nullptr ? CallSlot<CXError*>(m_proxy, kSlotGetError) : nullptr;
}

std::u16string Component::MessageText(uint32_t number, int32_t size) {
  // One unit is kept even for size 0 or less, so the buffer pointer is valid; the request still
  // carries the size as given.
  std::u16string buffer(size > 0 ? size : 1, u'\0');
  MessageTextRequest request{};
  request.number = number;
  request.buffer = buffer.data();
  request.size = size;
  Command(kCmdGetMessageText, &request);
  if (request.count <= 0) return {};
  // The count includes the terminator: a count of 6 gives a text of 5 units.
  return std::u16string(buffer.data(), request.count - 1);
}

bool Component::FindConstant(const std::u16string& name, HostValue& value) {
  const ConstantEntry* constants = Constants();
  int32_t n = ConstantCount();
  int32_t position = m_constantNames.Find(constants, n, name);
  if (position < 0) return false;
  const ConstantEntry& c = constants[position];
  // With this flag the field holds the address of a double, which memcpy reads without relying on
  // alignment. Without it the field is the integer itself, narrowed to 32 bits.
  if (c.flags & kConstantValueIsAddress) {
    double d;
    std::memcpy(&d, reinterpret_cast<const void*>(c.value), sizeof d);
    value = HostValue::Real(d);
  } else {
    value = HostValue::Integer(static_cast<int32_t>(c.value));
  }
  return true;
}

CallResult Component::Call(const std::u16string& name, const std::vector<HostValue>& arguments) {
  return CallThrough(m_proxy, *static_cast<HostVM*>(m_host->VM()), name, arguments);
}

// A failure text means the handler never ran, and called stays unset. Errors raised by the handler
// come back in error and hasError instead.
CallResult Component::CallThrough(void* proxy, HostVM& vm, const std::u16string& name,
                                  const std::vector<HostValue>& arguments) {
  CallResult out;
  const FunctionEntry* functions = Functions();
  int32_t n = FunctionCount();
  int32_t position = m_functionNames.Find(functions, n, name);
  const FunctionEntry* function = position >= 0 ? &functions[position] : nullptr;
  if (function == nullptr) {
    out.failure = u"no such function";
    return out;
  }
  if (proxy == nullptr) {
    out.failure = u"component not started";
    return out;
  }
  // The overload: the argument count first, then the best fit of the types.
  const SyntaxEntry* chosen = nullptr;
  // Starting below zero lets an overload without parameters, whose score is 0, be chosen.
  int best = -1;
  for (int k = 0; k < function->overloadCount; ++k) {
    const SyntaxEntry& s = function->syntaxes[k];
    size_t declared = s.parameterCount & kSyntaxCountMask;
    bool further = (s.parameterCount & kSyntaxFurtherArguments) != 0;
    // Arguments beyond the declared ones are accepted only with the flag. With 2 declared and 3
    // given, the first two are scored and get addresses; the third is reachable only through the
    // call's argument list.
    if (arguments.size() != declared && !(further && arguments.size() > declared)) continue;
    int score = 0;
    bool fits = true;
    for (size_t a = 0; a < declared && fits; ++a) {
      int f = Fit(arguments[a], s.parameterTypes[a] & 0xFF);
      if (f == 0) fits = false;
      score += f;
    }
    // For an integer argument an integer parameter scores 2 and a real one 1, so the integer
    // overload wins. On a tie the earlier overload stays, so table order matters.
    if (fits && score > best) {
      best = score;
      chosen = &s;
    }
  }
  if (chosen == nullptr) {
    out.failure = u"no overload takes these arguments";
    return out;
  }
  if (chosen->handler == nullptr) {
    out.failure = u"function not available";
    return out;
  }

  // The argument array: one address per declared parameter.
  size_t declared = chosen->parameterCount & kSyntaxCountMask;
  // Sized once and not grown afterwards, because the address array points into these elements.
  std::vector<ArgumentSlot> slots(declared);
  std::vector<void*> addresses(declared, nullptr);
  using K = HostValue::Kind;
  for (size_t a = 0; a < declared; ++a) {
    const HostValue& v = arguments[a];
    ArgumentSlot& slot = slots[a];
    switch (chosen->parameterTypes[a] & 0xFF) {
      case kBoolean:
        slot.word = v.kind == K::kBoolean ? v.boolean : v.kind == K::kInteger ? v.integer != 0 : 0;
        slot.address = &slot.word;
        break;
      case kInteger:
        slot.word = v.kind == K::kInteger ? v.integer : v.kind == K::kBoolean ? v.boolean : 0;
        slot.address = &slot.word;
        break;
      case kReal:
        slot.real = v.kind == K::kReal ? v.real : v.kind == K::kInteger ? v.integer : 0;
        slot.address = &slot.real;
        break;
      case kWideText:
        // The text is borrowed from the caller's argument, which outlives the call; the handler
        // gets the address of this pointer.
        slot.wide = v.kind == K::kText ? v.TextData() : nullptr;
        slot.address = &slot.wide;
        break;
      case kStringHandle:
        slot.handle = v.kind == K::kText ? HandleFor(v) : nullptr;
        slot.address = &slot.handle;
        break;
      case kBuffer:
        slot.buffer = v.kind == K::kBytes ? MakeBufferHandle(v.bytes.data(), v.bytes.size()) : nullptr;
        slot.address = &slot.buffer;
        break;
      case kValueSlot:
        slot.value = MakeValueSlot(v);
        // The value's own address is passed here, without the extra level of indirection the
        // pointer kinds have.
        slot.address = slot.value;
        break;
      case kControlArgument:
        // The cast comes before the pointer is stored as void*, since the IXElement part may sit
        // at a different address from the whole element.
        slot.object = v.kind == K::kControl ? static_cast<IXElement*>(&m_host->FindControl(v.text))
                                            : nullptr;
        slot.address = &slot.object;
        break;
      // Takes font objects and also unknown types, which only a null argument can reach; those get
      // the address of a null pointer.
      default:
        slot.object = v.kind == K::kObject ? v.object : nullptr;
        slot.address = &slot.object;
        break;
    }
    addresses[a] = slot.address;
  }

  CurrentCall call;
  call.arguments = &arguments;
  // The serial fills the upper 16 bits and the argument count the lower: serial 3 with 2 arguments
  // gives 0x00030002. As the serial skips 0, the handle is never 0.
  call.handle = (static_cast<uint32_t>(NextCallSerial()) << 16) | (arguments.size() & 0xFFFF);
  CXCallContext context{};
  context.vm = &vm;
  context.callHandle = call.handle;

  vm.SetAlive(m_host->Settings().vmAlive);
  vm.BeginCall(&call);
  // The context lives on this stack frame, so the previous one must be put back before returning;
  // that also gives a nested call's caller its own context again.
  auto* previous = CallSlot<CXCallContext*>(proxy, kSlotSwapCallContext, &context);
  CXError* error = CallSlot<CXError*>(proxy, kSlotGetError);
  // Without this, an error left by an earlier call would be read below as this call's.
  ClearError(error);
  chosen->handler(&context, static_cast<CXProxy*>(proxy), addresses.data());
  CallSlot<CXCallContext*>(proxy, kSlotSwapCallContext, previous);
  vm.EndCall();
  // Only what was made for this call is released, and only after the handler is done with it. Wide
  // texts, controls and objects are borrowed.
  for (ArgumentSlot& slot : slots) {
    if (slot.handle != nullptr) ReleaseStringHandle(slot.handle);
    if (slot.buffer != nullptr) ReleaseBufferHandle(slot.buffer);
    if (slot.value != nullptr) DestroyValueSlot(slot.value);
  }

  out.called = true;
  if (call.hasResult) out.value = call.result;
  error = CallSlot<CXError*>(proxy, kSlotGetError);
  if (error != nullptr) {
    out.error = ReadError(error);
    // Level 1 does not count as an error, though its details remain in out.error. The message text
    // is fetched only for real errors with a non-zero number.
    out.hasError = out.error.level != 1;
    if (out.hasError && out.error.messageNumber != 0)
      out.error.messageText = MessageText(out.error.messageNumber);
  }
  return out;
}

// ---- programs and thread caches ----

ScriptProgram::ScriptProgram(Component& component, int32_t language, const WCHAR* language_name,
                             int32_t charset, const void* locale)
    : m_component(component), m_vm(new HostVM) {
  // Each program asks for its own proxy, so a failed start affects this program alone and is
  // remembered in m_started.
  m_proxy = component.QueryProxy(kProxyIdComponent);
  m_started = component.StartProxy(m_proxy, language, language_name, charset, locale) != 0;
}

ScriptProgram::~ScriptProgram() {
  if (m_proxy == nullptr) return;
  // Only a started program stops: a component counts its starts and stops
  // for the whole process, so a stop without a start would end another
  // program's start.
  if (m_started) CallSlot<intptr_t>(m_proxy, kSlotStop);
  CallSlot<intptr_t>(m_proxy, kSlotDeleteObject);
}

CallResult ScriptProgram::Call(const std::u16string& name,
                               const std::vector<HostValue>& arguments) {
  // An unstarted program passes a null proxy, which CallThrough reports as "component not
  // started".
  return m_component.CallThrough(m_started ? m_proxy : nullptr, *m_vm, name, arguments);
}

// The slot is set for the calling thread only, so the object must be created on the thread that is
// to use the cache, and destroyed there too.
ThreadBlockCache::ThreadBlockCache(Host& host) : m_host(host), m_cache(NewHostStringHeap()) {
  if (host.BlockCacheTlsIndex() != TLS_OUT_OF_INDEXES)
    TlsSetValue(host.BlockCacheTlsIndex(), m_cache);
}

ThreadBlockCache::~ThreadBlockCache() {
  if (m_host.BlockCacheTlsIndex() != TLS_OUT_OF_INDEXES)
    TlsSetValue(m_host.BlockCacheTlsIndex(), nullptr);
  // Deleting the heap flushes it: each cached block goes back to its maker.
  DeleteHostStringHeap(m_cache);
}

// The release call must come before FreeLibrary, since it runs code inside the library. Unloading
// again does nothing and returns true.
bool Component::Unload() {
  if (m_module == nullptr) return true;
  if (m_executionAttached && m_host->Settings().releaseExecution) Execution(kExecutionRelease, 0);
  m_executionAttached = false;
  // The tables go with the library.
  m_functionNames.Clear();
  m_constantNames.Clear();
  BOOL freed = FreeLibrary(m_module);
  m_module = nullptr;
  return freed != 0;
}

// ---- values ----

bool HostValue::operator==(const HostValue& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::kBoolean: return boolean == o.boolean;
    case Kind::kInteger: return integer == o.integer;
    // Reals are compared exactly, without tolerance, so a NaN does not equal itself.
    case Kind::kReal: return real == o.real;
    case Kind::kText: return TextView() == o.TextView();
    case Kind::kBytes: return bytes == o.bytes;
    case Kind::kControl: return text == o.text;
    case Kind::kObject: return object == o.object;
    default: return true;
  }
}

}  // namespace host
