// The blocks the host passes to the chart component's Execution entry, and
// the codes of that entry and of the host's own. Every word is
// pointer-width (byte offset b of the handheld's block is word b/4); a
// 32-bit build checks the handheld's offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

struct LocaleRecord;
class IXRegionalSettings;

// Codes of the component's Execution entry.
enum : uint32_t {
  kExecutionAttach = 3985,
  kExecutionRelease = 4875,
  kExecutionSetLocale = 4876,
  kExecutionSetLocaleEx = 4877,
};

// Codes of the host's Execution entry, which the component calls.
enum : uint32_t {
  kHostExecutionDetach = 3052,  // with 0: the component goes with its context unreleased
  kHostExecutionQuery = 3053,   // with a key: the host's setting of that key
};

// Code 3985.
struct ExecutionAttachBlock {
  uintptr_t unread;        // +0
  HMODULE hostModule;      // +4: the module that exports the host's Execution (0: none)
  uintptr_t attachWord1;   // +8
  uintptr_t attachWord2;   // +12
};

// Codes 4876 (the first two words) and 4877 (all three).
struct ExecutionLocaleBlock {
  uintptr_t charset;                      // +0
  const LocaleRecord* locale;             // +4
  IXRegionalSettings* regionalSettings;   // +8, code 4877 only
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(ExecutionAttachBlock, hostModule) == 4);
static_assert(offsetof(ExecutionAttachBlock, attachWord2) == 12);
static_assert(sizeof(ExecutionAttachBlock) == 16);
static_assert(offsetof(ExecutionLocaleBlock, locale) == 4);
static_assert(offsetof(ExecutionLocaleBlock, regionalSettings) == 8);
#endif

// Both entries: (code, word or block address) -> 32-bit answer.
typedef uint32_t (*ExecutionProc)(uint32_t code, uintptr_t argument);
