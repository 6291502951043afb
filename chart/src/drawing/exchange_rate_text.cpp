/*
 * Fetches the host's exchange-rate object and reads currency texts from it.
 * QueryExchangeRateObject reaches the library through the chart's environment and host, then
 * stores what its exported function answers in the chart. GetCurrencyText turns an entry number
 * into text.
 */
#include "drawing/exchange_rate_text.h"

#include "chart/chart.h"
#include "component/chart_environment.h"
#include "drawing/value_labels.h"
#include "framework/component.h"
#include "platform/core.h"
#include "series/local_error.h"

namespace chart {

const ExchangeRateObject* CallExchangeRateFunction(HMODULE library) {
  const auto function =
      ProcAs<ExchangeRateFunction>(GetProcAddressA(library, kExchangeRateFunctionName));
  return function != nullptr ? function() : nullptr;
}

bool GetCurrencyText(const ExchangeRateObject* object, int32_t index, bool display_index,
                     CXWString& text) {
  if (object == nullptr || object->entries == nullptr) return false;
  // Resolved before the range check, so a bad index held by the object itself also gives "".
  if (index == -1) index = display_index ? object->displayIndex : object->secondIndex;
  if (index < 0 || index >= object->count) {
    text.Empty();
    return true;
  }
  // The host's text need not be terminated inside its entry.
  text.AssignN(object->entries[index].currencyText, kCurrencyTextLength);
  return true;
}

void QueryExchangeRateObject(CXChart& chart) {
  const CXChartEnvironment* environment = chart.GetEnvironment();
  IXHost* host = environment != nullptr ? environment->GetHost() : nullptr;
  if (host == nullptr) return;
  const RefHolder<CXError> error = MakeLocalError();
  HMODULE library = host->GetLibraryHandle(0, error.Get());
  // Without a library the chart keeps its earlier object; a library lacking the export stores
  // null.
  if (library != nullptr) chart.SetExchangeRate(CallExchangeRateFunction(library));
}

}  // namespace chart
