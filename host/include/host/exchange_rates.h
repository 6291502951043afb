// The host's exchange-rate library: the library handle that IXHost slot 11
// hands out, registered with the platform loader, whose export
// "OBJ_pclGetTauxDeChange" answers the exchange-rate object the tests set.
// One at a time in a process (the export has no argument to find it by).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/exchange_rate.h"
#include "platform/types.h"

namespace host {

class ExchangeRateLibrary {
 public:
  static constexpr const WCHAR* kModuleName = u"QuillRates.dll";

  ExchangeRateLibrary();
  ~ExchangeRateLibrary();
  ExchangeRateLibrary(const ExchangeRateLibrary&) = delete;
  ExchangeRateLibrary& operator=(const ExchangeRateLibrary&) = delete;

  // The handle slot 11 answers: null until the library is offered.
  HMODULE Handle() const { return m_offered ? m_module : nullptr; }
  void Offer(bool offered) { m_offered = offered; }
  // Whether the library exports its function.
  void Export(bool exported) { m_exported = exported; }
  // The object the function answers: entries with these currency texts
  // (cut to 7 units), the display and second indexes as given.
  void Publish(const std::vector<std::u16string>& texts, uint16_t display_index,
               uint16_t second_index);
  // The function answers null.
  void Withdraw() { m_published = false; }
  // Calls of the function so far.
  int Calls() const { return m_calls; }

 private:
  static void* Resolve(const char* symbol, void* context);
  static const ExchangeRateObject* ExchangeRates();

  HMODULE m_module = nullptr;
  bool m_offered = false;
  bool m_exported = true;
  bool m_published = false;
  int m_calls = 0;
  std::vector<ExchangeRateEntry> m_entries;
  ExchangeRateObject m_object{};
};

}  // namespace host
