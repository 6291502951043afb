// Per-library state of a component: one ModuleState per shared library (the
// framework is linked statically into each component and its symbols stay
// hidden, so every library has its own copy). Every field starts at zero.
#pragma once

#include <cstdint>

#include "framework/host_interfaces.h"
#include "platform/types.h"

struct ComponentDescription;

struct ModuleState {
  // The component's own library, kept at attach.
  HMODULE module;
  // What the component publishes about itself (set at attach).
  const ComponentDescription* component;
  // Block address given with CommandeComposante 0 (cleared at attach).
  void* keptCommandBlock;
  // Language number: 0 French, any other value English (proxy slot 19).
  int32_t language;
  // Owned copy of the language name given to proxy slot 19, or null.
  WCHAR* languageName;
  // Host entry points bound by bInitKSConvFromVM, with the host module and the
  // two version numbers given with them.
  NConversionDepassementProc conversion;
  NConversionDepassementExProc conversionEx;
  FinConversionProc endConversion;
  HMODULE hostModule;
  int32_t hostVersionA;
  int32_t hostVersionB;
  // The host's object factory (components that bind it).
  IXHandleFactory* handleFactory;
};
// Kept beside the code that reads them rather than here: the process string
// heap, its host-owned flag, the TLS index and switch word of the host's block
// caches (string_heap.h); the message block's decoded offsets and the host's
// message callback (message_block.h, message_text.h); the host charset and
// locale record (host_locale.h).

// The library's ModuleState.
extern ModuleState gModuleState;

// Library attach, first step: keeps the module handle and the component's
// description and clears the kept command block.
void AttachModule(HMODULE module, const ComponentDescription* component);
