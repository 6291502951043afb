// The component proxy: the object through which the host drives a started
// component, and the call context record the host passes to every handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "framework/destroy_instance.h"
#include "framework/allocation_failures.h"
#include "framework/host_interfaces.h"
#include "framework/message_text.h"
#include "platform/types.h"

class CXError;

// The host's record for one call. The components read only these fields.
struct CXCallContext {
  IXVM* vm;                 // the running program's interface
  void* reserved;           // not read
  uintptr_t executeWord;    // handed to OnExecute and, first, to OnExecuteEx
  uintptr_t executeWord2;   // second word of OnExecuteEx
  uint32_t callHandle;      // passed back with results and argument queries;
                            // low 16 bits: number of arguments passed
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(CXCallContext, vm) == 0);
static_assert(offsetof(CXCallContext, reserved) == 4);
static_assert(offsetof(CXCallContext, executeWord) == 8);
static_assert(offsetof(CXCallContext, executeWord2) == 12);
static_assert(offsetof(CXCallContext, callHandle) == 16);
static_assert(sizeof(CXCallContext) == 20);
#endif

// Number of arguments the script passed, from a call handle.
inline int32_t ArgumentCountOf(uint32_t call_handle) { return (int32_t)(call_handle & 0xFFFF); }

// Base of each component's proxy. The 42 virtual slots are declared in slot
// order; the host calls them by number. A component replaces slots 37 to 39.
class CXProxy {
 public:
  CXProxy(const CXProxy&) = delete;
  CXProxy& operator=(const CXProxy&) = delete;

  virtual intptr_t GetInterfaceId();                     // 0: 6
  virtual intptr_t GetInterfaceVersion();                // 1: 2
  virtual intptr_t GetComponentNumber();                 // 2
  virtual void Reserved3();                              // 3
  virtual void Reserved4();                              // 4
  virtual void Reserved5();                              // 5
  virtual intptr_t DeleteObject();                       // 6: destroys through slot 37
  virtual intptr_t Reserved7();                          // 7: 0
  virtual void Reserved8();                              // 8
  virtual intptr_t GetComponentNumber2();                // 9
  virtual intptr_t GetFunctionCount();                   // 10
  virtual intptr_t GetDescriptorCount();                 // 11: 1
  virtual intptr_t GetDescription(WCHAR* buffer, int32_t length);        // 12
  virtual intptr_t GetSecondDescription(WCHAR* buffer, int32_t length);  // 13
  virtual const WCHAR* GetDescriptor();                  // 14
  virtual void GetOptionalInfoA(uint32_t* word1, uint16_t* short1, uint32_t* word2,
                                uint16_t* short2, uint32_t* word3, uint16_t* short3);  // 15
  virtual void GetOptionalInfoB(uint32_t* word1, uint16_t* short1, uint32_t* word2,
                                uint16_t* short2);      // 16
  virtual CXError* GetError();                           // 17: no reference added
  virtual void SetHost(IXHost* host);                    // 18
  virtual intptr_t SetLanguage(int32_t number, const WCHAR* name);  // 19
  virtual intptr_t Start();                              // 20
  virtual intptr_t Stop();                               // 21
  virtual intptr_t Reserved22();                         // 22: 0
  virtual intptr_t Reserved23();                         // 23: 0
  virtual intptr_t Reserved24();                         // 24: 0
  virtual intptr_t SetLocale(int32_t charset, const void* locale);  // 25
  virtual void GetOptionalInfoC(uint32_t* word1, uint16_t* short1, uint32_t* word2,
                                uint16_t* short2, uint32_t* word3, uint16_t* short3);  // 26
  virtual intptr_t Reserved27();                         // 27: 0
  virtual intptr_t Reserved28();                         // 28: 0
  virtual void Reserved29();                             // 29
  virtual intptr_t GetInfo(uint32_t index, int32_t argument);  // 30: InfoComposante
  virtual CXCallContext* SwapCallContext(CXCallContext* context);  // 31
  virtual intptr_t Execute(CXCallContext* context);      // 32
  virtual intptr_t ExecuteEx(CXCallContext* context);    // 33
  virtual void Reserved34();                             // 34
  virtual void Reserved35();                             // 35
  virtual void Reserved36();                             // 36
  // Destroys the object; bit 0 of the flags also frees its memory.
  virtual void DeletingDestructor(unsigned flags);       // 37
  virtual intptr_t ComponentStart();                     // 38: 1
  virtual intptr_t ComponentStop();                      // 39: nothing, 0
  virtual intptr_t OnExecute(uintptr_t word);            // 40: 0
  virtual void OnExecuteEx(uintptr_t word, uintptr_t word2);  // 41

  // Raises an error on the proxy's CXError by identifier with its inserts
  // (%1 to %3 of the message: wide texts or numbers) in order; resets what
  // the error held before.
  template <class... A>
  void RaiseError(DWORD identifier, const A&... inserts) {
    RaiseErrorV(identifier, MessageInserts::Of(inserts...));
  }
  void RaiseErrorV(DWORD identifier, const MessageInserts& inserts);
  // Hook for operations after a failure when the error level is not 1; the
  // base does nothing.
  void OnError() {}

  CXCallContext* CallContext() const { return m_context; }
  IXHost* Host() const { return m_host; }
  // The running program's interface of the current call, or null.
  IXVM* CurrentVM() const { return m_context ? m_context->vm : nullptr; }

  // Makes a proxy of class T (pQueryProxy 60): null when out of memory or when
  // its error object could not be made.
  template <class T>
  static CXProxy* Create() {
    T* proxy = NotedIfNull(new (std::nothrow) T());
    if (proxy != nullptr && proxy->m_error == nullptr) {
      proxy->DeletingDestructor(1);
      return nullptr;
    }
    return proxy;
  }

 protected:
  CXProxy();
  // Not virtual: destruction goes through slot 37.
  ~CXProxy();
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);

  CXCallContext* m_context;
  CXError* m_error;
  IXHost* m_host;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXProxy) == 16);
#endif

// Number of virtual slots of CXProxy.
enum : int { kCXProxySlotCount = 42 };
