// The exchange-rate object: host memory that the function
// "OBJ_pclGetTauxDeChange" of a host library (IXHost slot 11) answers, read
// in place by the chart component for the currency text of its masks. The
// first word is not read; the entries pointer is pointer-width and the
// three 16-bit fields follow it. Each 16-byte entry begins with its
// currency text, 8 UTF-16 units including the terminator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

constexpr int kCurrencyTextLength = 8;

struct ExchangeRateEntry {
  WCHAR currencyText[kCurrencyTextLength];
};
static_assert(sizeof(ExchangeRateEntry) == 16);

struct ExchangeRateObject {
  uintptr_t word0;
  const ExchangeRateEntry* entries;
  uint16_t count;
  uint16_t displayIndex;  // the entry shown
  uint16_t secondIndex;   // not read by the components
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(ExchangeRateObject, entries) == 4);
static_assert(offsetof(ExchangeRateObject, count) == 8);
static_assert(offsetof(ExchangeRateObject, displayIndex) == 10);
static_assert(offsetof(ExchangeRateObject, secondIndex) == 12);
#endif

// The library's export, called with no argument; null when it has none.
constexpr const char* kExchangeRateFunctionName = "OBJ_pclGetTauxDeChange";
typedef const ExchangeRateObject* (*ExchangeRateFunction)();
