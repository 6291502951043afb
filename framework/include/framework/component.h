// The component protocol: the descriptor records through which the host learns
// a component's script functions, constants and properties, the description
// each component fills in, and the five exported entry points, written once
// here and exported from each component library by QUILL_COMPONENT_EXPORTS.
//
// A component library, built with quill_component() (hidden visibility):
//
//   const ComponentDescription kDescription = {...};   // its tables and hooks
//   QUILL_COMPONENT_EXPORTS()                           // the five entry points
//   QUILL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
//     if (reason == DLL_PROCESS_ATTACH) {
//       AttachModule(instance, &kDescription);
//       ...                                // the component's own steps
//       CreateStringHeap(tag);
//     } else if (reason == DLL_PROCESS_DETACH) {
//       DestroyStringHeap();
//     }
//     return TRUE;                          // attach always succeeds
//   }
//
// plus its error table (gComponentErrorInfo, error.h) and its message block
// (quill_message_block).
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/module_state.h"
#include "platform/types.h"

class CXProxy;
struct CXCallContext;

// A script function's handler: (call context, the component's proxy, array of
// argument addresses, one per declared parameter). Always answers 0; results
// go to the host through IXVM::SetResult, errors sit in the proxy's CXError.
typedef int32_t (*ComponentHandler)(CXCallContext* context, CXProxy* proxy, void** arguments);

// One overload of a script function. Names in the records are NUL-terminated
// code page 1252 texts.
struct SyntaxEntry {
  ComponentHandler handler;     // null: listed but not available
  uint16_t parameterTypes[11];  // host type code in the low byte, host flags 0x8000, 0x0200
  uint8_t parameterCount;       // low 7 bits: type words in use; 0x80: further arguments
  uint8_t resultType;           // host type code of the result, 0 = none
};

enum : uint8_t {
  kSyntaxCountMask = 0x7F,
  kSyntaxFurtherArguments = 0x80,
};

// One script function.
struct FunctionEntry {
  const char* frenchName;
  const char* englishName;
  uint32_t flags;
  uint16_t index;             // 0 to n-1 in table order
  uint8_t componentNumber;    // 4 XML component, 6 chart component
  uint8_t overloadCount;
  const SyntaxEntry* syntaxes;  // overloadCount records, one after the other
};

// One script constant.
struct ConstantEntry {
  const char* frenchName;
  const char* englishName;
  uint32_t kind;
  intptr_t value;   // the value, or with kConstantValueIsAddress the address of the value
  uint32_t flags;   // low byte: component number; 0x800, 0x400
};

enum : uint32_t { kConstantValueIsAddress = 0x400 };

// One script property.
struct PropertyEntry {
  const char* frenchName;
  const char* englishName;
  uint32_t reserved;          // 0
  uint16_t index;             // 0 to n-1 in table order
  uint8_t componentNumber;
  uint8_t typeCode;
};

static_assert(sizeof(SyntaxEntry::parameterTypes) == 22);
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(FunctionEntry, frenchName) == 0);
static_assert(offsetof(FunctionEntry, englishName) == 4);
static_assert(offsetof(FunctionEntry, flags) == 8);
static_assert(offsetof(FunctionEntry, index) == 12);
static_assert(offsetof(FunctionEntry, componentNumber) == 14);
static_assert(offsetof(FunctionEntry, overloadCount) == 15);
static_assert(offsetof(FunctionEntry, syntaxes) == 16);
static_assert(sizeof(FunctionEntry) == 20);
static_assert(offsetof(SyntaxEntry, handler) == 0);
static_assert(offsetof(SyntaxEntry, parameterTypes) == 4);
static_assert(offsetof(SyntaxEntry, parameterCount) == 26);
static_assert(offsetof(SyntaxEntry, resultType) == 27);
static_assert(sizeof(SyntaxEntry) == 28);
static_assert(offsetof(ConstantEntry, frenchName) == 0);
static_assert(offsetof(ConstantEntry, englishName) == 4);
static_assert(offsetof(ConstantEntry, kind) == 8);
static_assert(offsetof(ConstantEntry, value) == 12);
static_assert(offsetof(ConstantEntry, flags) == 16);
static_assert(sizeof(ConstantEntry) == 20);
static_assert(offsetof(PropertyEntry, frenchName) == 0);
static_assert(offsetof(PropertyEntry, englishName) == 4);
static_assert(offsetof(PropertyEntry, reserved) == 8);
static_assert(offsetof(PropertyEntry, index) == 12);
static_assert(offsetof(PropertyEntry, componentNumber) == 14);
static_assert(offsetof(PropertyEntry, typeCode) == 15);
static_assert(sizeof(PropertyEntry) == 16);
#endif

// What a component publishes about itself; the framework's entry points and
// CXProxy answer from it. Texts indexed by language: 0 French, 1 English.
struct ComponentDescription {
  uint8_t componentNumber;              // InfoComposante 1, proxy slots 2 and 9
  int32_t functionCount;                // InfoComposante 2, proxy slot 10
  const FunctionEntry* functions;       // InfoComposante 21
  int32_t functionEntryCount;           // InfoComposante 22
  const ConstantEntry* constants;       // InfoComposante 23
  int32_t constantCount;                // InfoComposante 24
  const PropertyEntry* properties;      // InfoComposante 27 (null when none)
  int32_t propertyCount;                // InfoComposante 28
  const void* word13;                   // InfoComposante 13
  int32_t word14;                       // InfoComposante 14
  const WCHAR* description[2];          // proxy slot 12
  const WCHAR* secondDescription[2];    // proxy slot 13
  const WCHAR* descriptor[2];           // InfoComposante 4, proxy slot 14
  // Makes the component's proxy (pQueryProxy 60); null when out of memory.
  CXProxy* (*createProxy)();
  // Makes the component's other objects by identifier; null for identifiers
  // it does not know. May be null: then only 60 is served.
  void* (*createObject)(int32_t identifier);
  // bInitKSConvFromVM also binds the host's pQueryProxy and asks it for the
  // handle factory (XML component).
  bool bindsHandleFactory;
  // CommandeComposante 2 takes the host's message callback (chart component).
  bool takesMessageCallback;
};

// Numbered questions of InfoComposante.
enum : uint32_t {
  kInfoVersion = 0,
  kInfoComponentNumber = 1,
  kInfoFunctionCount = 2,
  kInfoDescriptorCount = 3,
  kInfoDescriptor = 4,
  kInfoWord13 = 13,
  kInfoWord14 = 14,
  kInfoFunctionTable = 21,
  kInfoFunctionEntryCount = 22,
  kInfoConstantTable = 23,
  kInfoConstantCount = 24,
  kInfoWord25 = 25,
  kInfoPropertyTable = 27,
  kInfoPropertyCount = 28,
};

// Settings of GeneralParam.
enum : uint32_t {
  kParamBlockCacheTlsIndex = 2005,
  kParamBlockCacheSwitch = 2006,
  kParamHostStringHeap = 2008,
};

// Commands of CommandeComposante.
enum : int32_t {
  kCmdKeepHostBlock = 0,
  kCmdSetMessageCallback = 2,
  kCmdGetMessageText = 3,
};

// Identifiers of pQueryProxy that the framework knows.
enum : int32_t { kProxyIdComponent = 60 };

// An entry point found by name, as the function type it has.
template <class F>
inline F ProcAs(FARPROC proc) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

// The entry points' work, shared by every component.
intptr_t FrameworkInfoComposante(uint32_t index, int32_t argument);
uint32_t FrameworkGeneralParam(uint32_t code, uintptr_t value);
void FrameworkCommandeComposante(int32_t command, void* block);
void* FrameworkQueryProxy(int32_t identifier);
int32_t FrameworkInitKSConvFromVM(HMODULE host_module, int32_t version_a, int32_t version_b);
// For components that use the host's handle factory, the last part of binding:
// finds the host's pQueryProxy and asks it with 102; 1 when bound.
int32_t BindHostQueryProxy(HMODULE host_module);

#define QUILL_EXPORT extern "C" __attribute__((visibility("default")))

// Defines the five exported entry points of a component library. Used once,
// in one source file of the component.
#define QUILL_COMPONENT_EXPORTS()                                                          \
  QUILL_EXPORT intptr_t InfoComposante(uint32_t index, int32_t argument) {                 \
    return FrameworkInfoComposante(index, argument);                                       \
  }                                                                                        \
  QUILL_EXPORT uint32_t GeneralParam(uint32_t code, uintptr_t value) {                     \
    return FrameworkGeneralParam(code, value);                                             \
  }                                                                                        \
  QUILL_EXPORT void CommandeComposante(int32_t command, void* block) {                     \
    FrameworkCommandeComposante(command, block);                                           \
  }                                                                                        \
  QUILL_EXPORT void* pQueryProxy(int32_t identifier) { return FrameworkQueryProxy(identifier); } \
  QUILL_EXPORT int32_t bInitKSConvFromVM(HMODULE host_module, int32_t version_a,           \
                                         int32_t version_b) {                              \
    return FrameworkInitKSConvFromVM(host_module, version_a, version_b);                   \
  }

// Signatures of the entry points as the host finds them by name.
typedef intptr_t (*InfoComposanteProc)(uint32_t index, int32_t argument);
typedef uint32_t (*GeneralParamProc)(uint32_t code, uintptr_t value);
typedef void (*CommandeComposanteProc)(int32_t command, void* block);
typedef void* (*QueryProxyProc)(int32_t identifier);
typedef int32_t (*InitKSConvFromVMProc)(HMODULE host_module, int32_t version_a, int32_t version_b);
