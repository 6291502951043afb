// The five entry points of a component, shared by every component: each
// answers from the ComponentDescription kept at attach.
#include "framework/component.h"

#include "framework/message_text.h"
#include "framework/proxy.h"
#include "framework/string_heap.h"
#include "platform/core.h"

namespace {

// Null as long as no component is attached, so each user tests it before reading.
const ComponentDescription* Description() { return gModuleState.component; }

}  // namespace

// Pointers and numbers share one integer answer, and the index tells the caller how to read it. An
// unknown index answers 0, which cannot be told apart from a field that is really 0.
intptr_t FrameworkInfoComposante(uint32_t index, int32_t argument) {
  const ComponentDescription* d = Description();
  if (d == nullptr) return 0;
  switch (index) {
    case kInfoVersion:
      return 2;
    case kInfoComponentNumber:
      return d->componentNumber;
    case kInfoFunctionCount:
      return d->functionCount;
    case kInfoDescriptorCount:
      return 1;
    case kInfoDescriptor:
      // Argument 0 selects the first descriptor, any other value the second.
      return reinterpret_cast<intptr_t>(d->descriptor[argument == 0 ? 0 : 1]);
    case kInfoWord13:
      return reinterpret_cast<intptr_t>(d->word13);
    case kInfoWord14:
      return d->word14;
    case kInfoFunctionTable:
      return reinterpret_cast<intptr_t>(d->functions);
    case kInfoFunctionEntryCount:
      return d->functionEntryCount;
    case kInfoConstantTable:
      return reinterpret_cast<intptr_t>(d->constants);
    case kInfoConstantCount:
      return d->constantCount;
    case kInfoPropertyTable:
      return reinterpret_cast<intptr_t>(d->properties);
    case kInfoPropertyCount:
      return d->propertyCount;
    default:
      return 0;
  }
}

// The code decides whether value is a plain number or an address. The answer 1 says the code was
// recognised, not that the value was checked.
uint32_t FrameworkGeneralParam(uint32_t code, uintptr_t value) {
  switch (code) {
    case kParamBlockCacheTlsIndex:
      SetBlockCacheTlsIndex(static_cast<DWORD>(value));
      return 1;
    case kParamBlockCacheSwitch:
      SetBlockCacheSwitch(reinterpret_cast<const LONG*>(value));
      return 1;
    case kParamHostStringHeap:
      SetHostStringHeap(reinterpret_cast<CXStringHeap*>(value));
      return 1;
    default:
      return 0;
  }
}

void FrameworkCommandeComposante(int32_t command, void* block) {
  switch (command) {
    case kCmdKeepHostBlock:
      // Only the address is stored, so the block has to stay valid for as long as it is used.
      gModuleState.keptCommandBlock = block;
      break;
    case kCmdSetMessageCallback:
      // The callback is ignored unless the attached component declares that it takes one.
      if (Description() != nullptr && Description()->takesMessageCallback)
        SetMessageCallback(reinterpret_cast<MessageCallback>(block));
      break;
    case kCmdGetMessageText:
      AnswerMessageTextRequest(static_cast<MessageTextRequest*>(block));
      break;
    default:
      break;
  }
}

void* FrameworkQueryProxy(int32_t identifier) {
  const ComponentDescription* d = Description();
  if (d == nullptr) return nullptr;
  // One identifier is reserved for the component's own proxy; the others go to createObject. A
  // factory the component leaves out gives null.
  if (identifier == kProxyIdComponent)
    return d->createProxy != nullptr ? d->createProxy() : nullptr;
  return d->createObject != nullptr ? d->createObject(identifier) : nullptr;
}

int32_t BindHostQueryProxy(HMODULE host_module) {
  auto query = ProcAs<HostQueryProxyProc>(GetProcAddressA(host_module, "pQueryProxy"));
  if (query == nullptr) return 0;
  // The answer 1 only means that the host exports the query function. handleFactory is whatever
  // that function returned and may be null.
  gModuleState.handleFactory = static_cast<IXHandleFactory*>(query(kHostProxyIdHandleFactory));
  return 1;
}

int32_t FrameworkInitKSConvFromVM(HMODULE host_module, int32_t version_a, int32_t version_b) {
  // Versions 2 and 2 pass; 1 and 2, or 2 and 3, are refused before any state changes.
  if (version_a < 2 || version_b > 2) return 0;
  gModuleState.conversion =
      ProcAs<NConversionDepassementProc>(GetProcAddressA(host_module, "nConversionDepassement"));
  if (gModuleState.conversion == nullptr) return 0;
  // This entry is optional: it is not tested, so conversionEx may stay null and users must check
  // it. The other two are required.
  gModuleState.conversionEx = ProcAs<NConversionDepassementExProc>(
      GetProcAddressA(host_module, "nConversionDepassementEx"));
  gModuleState.endConversion =
      ProcAs<FinConversionProc>(GetProcAddressA(host_module, "FinConversion"));
  if (gModuleState.endConversion == nullptr) return 0;
  // The module and versions are recorded only once both required entries are found.
  gModuleState.hostModule = host_module;
  gModuleState.hostVersionA = version_a;
  gModuleState.hostVersionB = version_b;
  const ComponentDescription* d = Description();
  // For such a component the binding decides the answer, but the conversion entries stay set even
  // if it fails.
  if (d != nullptr && d->bindsHandleFactory) return BindHostQueryProxy(host_module);
  return 1;
}
