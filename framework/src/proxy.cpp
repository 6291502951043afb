/*
 * Answers the host's calls on a component's proxy. Identity, descriptions and language come from
 * gModuleState, which all proxies share, while the call context, error object and host pointer
 * belong to each proxy. SetHost has to come before Start, which asks the host for an object and
 * only then runs ComponentStart. Execute and ExecuteEx install the caller's context while the
 * handler runs and put the earlier one back.
 */
#include "framework/proxy.h"

#include <mutex>

#include "framework/allocation_failures.h"
#include "framework/component.h"
#include "framework/error.h"
#include "framework/host_locale.h"
#include "framework/module_state.h"
#include "framework/text_compare.h"
#include "platform/core.h"

namespace {

const ComponentDescription* Description() { return gModuleState.component; }

// Picks one of two texts: language 0 takes entry 0, and every other number takes entry 1.
int LanguageIndex() { return gModuleState.language == 0 ? 0 : 1; }

// Copies at most length characters of text into the buffer and stores a
// terminator in the buffer's last place.
void CopyDescription(const WCHAR* text, WCHAR* buffer, int32_t length) {
  if (buffer == nullptr || length <= 0) return;
  int32_t i = 0;
  if (text != nullptr)
    for (; i < length && text[i] != 0; ++i) buffer[i] = text[i];
  // Both terminators are needed: "ab" in a buffer of 4 ends at place 2, while "abcdef" fills all 4
  // places and the next line cuts it to "abc".
  if (i < length) buffer[i] = 0;
  buffer[length - 1] = 0;
}

// The name must not be null, as its length is counted without a check. The caller owns the copy,
// has to release it with LocalFree, and gets null when LocalAlloc fails.
WCHAR* CopyName(const WCHAR* name) {
  size_t n = 0;
  while (name[n] != 0) ++n;
  auto* copy = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, (n + 1) * sizeof(WCHAR)));
  if (copy == nullptr) return nullptr;
  for (size_t i = 0; i <= n; ++i) copy[i] = name[i];
  return copy;
}

// The kept language name belongs to the library, and every proxy of it
// keeps or frees it: the host may make, set and destroy proxies on several
// threads at once (one per running program).
std::mutex gLanguageNameLock;

// Under gLanguageNameLock.
void FreeLanguageName() {
  if (gModuleState.languageName != nullptr) LocalFree(gModuleState.languageName);
  // Cleared so that the next proxy destroyed, or the next name set, does not free the same block
  // again.
  gModuleState.languageName = nullptr;
}

void ClearOptionalInfo(uint32_t* w1, uint16_t* s1, uint32_t* w2, uint16_t* s2, uint32_t* w3,
                       uint16_t* s3) {
  if (w1) *w1 = 0;
  if (s1) *s1 = 0;
  if (w2) *w2 = 0;
  if (s2) *s2 = 0;
  if (w3) *w3 = 0;
  if (s3) *s3 = 0;
}

}  // namespace

CXProxy::CXProxy() : m_context(nullptr), m_error(nullptr), m_host(nullptr) {
  // The fields the host reads behind the slot table, in their order.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXProxy, m_context) == 4);
  static_assert(offsetof(CXProxy, m_error) == 8);
  static_assert(offsetof(CXProxy, m_host) == 12);
#pragma GCC diagnostic pop
#endif
  // The allocation can fail without throwing, so m_error may stay null for the proxy's whole life.
  // The reference taken next is the one the destructor gives back.
  m_error = NotedIfNull(new (std::nothrow) CXError());
  if (m_error != nullptr) m_error->AddRef();
}

CXProxy::~CXProxy() {
  if (m_error != nullptr) m_error->Release();
  m_error = nullptr;
  std::lock_guard<std::mutex> lock(gLanguageNameLock);
  FreeLanguageName();
}

intptr_t CXProxy::GetInterfaceId() { return 6; }
intptr_t CXProxy::GetInterfaceVersion() { return 2; }
intptr_t CXProxy::GetComponentNumber() {
  return Description() != nullptr ? Description()->componentNumber : 0;
}
void CXProxy::Reserved3() {}
void CXProxy::Reserved4() {}
void CXProxy::Reserved5() {}
intptr_t CXProxy::DeleteObject() {
  DeletingDestructor(1);
  return 0;
}
intptr_t CXProxy::Reserved7() { return 0; }
void CXProxy::Reserved8() {}
intptr_t CXProxy::GetComponentNumber2() { return GetComponentNumber(); }
intptr_t CXProxy::GetFunctionCount() {
  return Description() != nullptr ? Description()->functionCount : 0;
}
intptr_t CXProxy::GetDescriptorCount() { return 1; }

intptr_t CXProxy::GetDescription(WCHAR* buffer, int32_t length) {
  // Without a component description the text is null, which leaves an empty string in the buffer
  // rather than its old contents.
  CopyDescription(Description() ? Description()->description[LanguageIndex()] : nullptr, buffer,
                  length);
  return 0;
}

intptr_t CXProxy::GetSecondDescription(WCHAR* buffer, int32_t length) {
  CopyDescription(Description() ? Description()->secondDescription[LanguageIndex()] : nullptr,
                  buffer, length);
  return 0;
}

const WCHAR* CXProxy::GetDescriptor() {
  return reinterpret_cast<const WCHAR*>(FrameworkInfoComposante(kInfoDescriptor, gModuleState.language));
}

void CXProxy::GetOptionalInfoA(uint32_t* w1, uint16_t* s1, uint32_t* w2, uint16_t* s2,
                               uint32_t* w3, uint16_t* s3) {
  ClearOptionalInfo(w1, s1, w2, s2, w3, s3);
}

void CXProxy::GetOptionalInfoB(uint32_t* w1, uint16_t* s1, uint32_t* w2, uint16_t* s2) {
  ClearOptionalInfo(w1, s1, w2, s2, nullptr, nullptr);
}

CXError* CXProxy::GetError() { return m_error; }

void CXProxy::SetHost(IXHost* host) { m_host = host; }

// A null name sets only the number, and a given name sets only the name; the number passed with it
// is ignored. Setting both takes two calls.
intptr_t CXProxy::SetLanguage(int32_t number, const WCHAR* name) {
  if (name == nullptr) {
    if (gModuleState.language != number) gModuleState.language = number;
    return 1;
  }
  std::lock_guard<std::mutex> lock(gLanguageNameLock);
  if (CompareTextSafe(name, gModuleState.languageName, 3) != 0) {
    // Copied before the old name is freed, so a name pointing into the kept block can still be
    // read.
    WCHAR* copy = CopyName(name);
    FreeLanguageName();
    gModuleState.languageName = copy;
  }
  return 1;
}

intptr_t CXProxy::Start() {
  // Without the host's services there is nobody to register with.
  if (m_host == nullptr) return 0;
  // When the host answers null, Start returns 0 and the component's own start is skipped.
  if (m_host->CreateObject(m_host, static_cast<int32_t>(GetComponentNumber()), 9, 1, u"Vandrel",
                          m_error) == nullptr)
    return 0;
  return ComponentStart();
}

intptr_t CXProxy::Stop() { return ComponentStop(); }
intptr_t CXProxy::Reserved22() { return 0; }
intptr_t CXProxy::Reserved23() { return 0; }
intptr_t CXProxy::Reserved24() { return 0; }

intptr_t CXProxy::SetLocale(int32_t charset, const void* locale) {
  SetHostLocale(charset, static_cast<const LocaleRecord*>(locale));
  return 1;
}

void CXProxy::GetOptionalInfoC(uint32_t* w1, uint16_t* s1, uint32_t* w2, uint16_t* s2,
                               uint32_t* w3, uint16_t* s3) {
  ClearOptionalInfo(w1, s1, w2, s2, w3, s3);
}

intptr_t CXProxy::Reserved27() { return 0; }
intptr_t CXProxy::Reserved28() { return 0; }
void CXProxy::Reserved29() {}

intptr_t CXProxy::GetInfo(uint32_t index, int32_t argument) {
  return FrameworkInfoComposante(index, argument);
}

CXCallContext* CXProxy::SwapCallContext(CXCallContext* context) {
  CXCallContext* previous = m_context;
  m_context = context;
  return previous;
}

// Calls may nest: the earlier context waits in a local variable, so when an inner call returns,
// the outer one finds its own again. A null context gives the handler the word 0.
intptr_t CXProxy::Execute(CXCallContext* context) {
  CXCallContext* previous = m_context;
  m_context = context;
  intptr_t answer = OnExecute(context != nullptr ? context->executeWord : 0);
  m_context = previous;
  return answer;
}

intptr_t CXProxy::ExecuteEx(CXCallContext* context) {
  CXCallContext* previous = m_context;
  m_context = context;
  if (context != nullptr) OnExecuteEx(context->executeWord, context->executeWord2);
  else OnExecuteEx(0, 0);
  m_context = previous;
  // The answer comes from the error object, not from the handler: 1 when its level is 1 or when
  // there is no error object, 0 for any other level.
  return m_error == nullptr || m_error->GetLevel() == 1 ? 1 : 0;
}

void CXProxy::Reserved34() {}
void CXProxy::Reserved35() {}
void CXProxy::Reserved36() {}

void CXProxy::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

intptr_t CXProxy::ComponentStart() { return 1; }
intptr_t CXProxy::ComponentStop() { return 0; }
intptr_t CXProxy::OnExecute(uintptr_t word) { return 0; }
void CXProxy::OnExecuteEx(uintptr_t word, uintptr_t word2) {}

void CXProxy::RaiseErrorV(DWORD identifier, const MessageInserts& inserts) {
  if (m_error != nullptr) m_error->SetErrorV(identifier, inserts);
}
