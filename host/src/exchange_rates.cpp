/*
 * Offers a table of currency texts through one function that is looked up by name in a registered
 * module. That function takes no context, so it finds its data through a file-level pointer to the
 * library constructed last. It returns null until Publish has filled the table.
 */
#include "host/exchange_rates.h"

#include <algorithm>
#include <cstring>

#include "platform/settings.h"

namespace host {
namespace {

ExchangeRateLibrary* gExchangeRateLibrary = nullptr;

}  // namespace

ExchangeRateLibrary::ExchangeRateLibrary() {
  gExchangeRateLibrary = this;
  m_module = PlatformRegisterModule(kModuleName, &ExchangeRateLibrary::Resolve, this);
}

ExchangeRateLibrary::~ExchangeRateLibrary() {
  PlatformRegisterModule(kModuleName, nullptr, nullptr);
  if (gExchangeRateLibrary == this) gExchangeRateLibrary = nullptr;
}

// Texts are cut to kCurrencyTextLength - 1 units, and the zeroed entries supply the terminator.
// The object points into m_entries, so publishing again invalidates entry pointers taken earlier.
void ExchangeRateLibrary::Publish(const std::vector<std::u16string>& texts, uint16_t display_index,
                                  uint16_t second_index) {
  m_entries.assign(texts.size(), ExchangeRateEntry{});
  for (size_t i = 0; i < texts.size(); ++i) {
    const size_t n = std::min<size_t>(texts[i].size(), kCurrencyTextLength - 1);
    std::memcpy(m_entries[i].currencyText, texts[i].data(), n * sizeof(WCHAR));
  }
  m_object = ExchangeRateObject{};
  m_object.entries = m_entries.empty() ? nullptr : m_entries.data();
  m_object.count = static_cast<uint16_t>(m_entries.size());
  m_object.displayIndex = display_index;
  m_object.secondIndex = second_index;
  m_published = true;
}

void* ExchangeRateLibrary::Resolve(const char* symbol, void* context) {
  auto* library = static_cast<ExchangeRateLibrary*>(context);
  // Checked at lookup time: a function pointer already handed out keeps working after m_exported
  // is cleared.
  if (!library->m_exported || std::strcmp(symbol, kExchangeRateFunctionName) != 0) return nullptr;
  return reinterpret_cast<void*>(&ExchangeRateLibrary::ExchangeRates);
}

const ExchangeRateObject* ExchangeRateLibrary::ExchangeRates() {
  ExchangeRateLibrary* library = gExchangeRateLibrary;
  if (library == nullptr) return nullptr;
  ++library->m_calls;
  return library->m_published ? &library->m_object : nullptr;
}

}  // namespace host
