/*
 * Connects a chart to the host's persistence service and applies the parameters stored there.
 * SetChartPersistence obtains the service and gives it to the chart. ReadPersistedParameters later
 * builds the key, compares the stored checksum with the current one and only then loads the
 * document. A check that fails on the way ends the read quietly, before any parameter is touched.
 */
#include "exchange/chart_persistence.h"

#include "chart/chart.h"
#include "component/chart_environment.h"
#include "core/host_settings.h"
#include "exchange/parameter_document.h"
#include "exchange/local_error.h"
#include "framework/host_interfaces.h"
#include "framework/ref_holder.h"
#include "framework/string.h"

namespace chart {

namespace {

// IXVM slot 80: the program context; its slot 7 with 2: the owner of host
// services.
constexpr int32_t kContextProgram = 8;
constexpr int32_t kContextOwner = 2;
// IXHost slot 9 for the persistence service.
constexpr int32_t kChartComponentNumber = 6;
constexpr int32_t kPersistenceA = 2;
constexpr int32_t kPersistenceB = 1;
constexpr int32_t kChecksumFactor = 100;

// A value of the store as host text; false when it has none.
bool ReadStored(IXPersistence& store, const CXWString& key, const WCHAR* name, CXWString& value) {
  // The text is copied into value before it goes back to the store that supplied it, and it goes
  // back even when nothing was found.
  LocalError error;
  WCHAR* text = nullptr;
  const bool found = store.ReadValue(key.GetText(), name, &text, u"", error.Get()) != 0;
  if (found) value.Assign(text);
  store.FreeText(text);
  return found;
}

}  // namespace

int32_t SumUtf16(const WCHAR* text) {
  // Summed unsigned so that overflow wraps in a defined way; "Ab" gives 65 + 98 = 163.
  uint32_t sum = 0;
  if (text != nullptr)
    for (; *text != 0; ++text) sum += static_cast<uint16_t>(*text);
  return static_cast<int32_t>(sum);
}

int32_t PersistenceChecksum(const CXChart& chart) {
  const CXChartParams& requested = chart.Requested();
  // Type 3 with the title "Ab" gives 3 * 100 + 163 = 463, again in unsigned arithmetic.
  const uint32_t type = static_cast<uint32_t>(requested.m_style.type);
  return static_cast<int32_t>(type * kChecksumFactor +
                              static_cast<uint32_t>(SumUtf16(requested.m_texts[kTextTitle].GetText())));
}

CXWString BuildPersistenceKey(CXChart& chart) {
  IXControl* control = chart.Applied().GetDestinationControl();
  if (control == nullptr) control = chart.Requested().GetDestinationControl();
  if (control == nullptr) return CXWString();
  CXString full_name;
  // A control whose name cannot be read leaves the first part of the key blank, yet the key itself
  // is not empty. Only a missing control gives the caller an empty key.
  const WCHAR* name = u"";
  if (control->GetFullName(&full_name) != 0 && full_name.Data() != nullptr) name = full_name.Data();
  return CXWString(CXWString::kFormat, u"%s\\%s\\%s", name, u"KRGRF", chart.GetName().GetText());
}

IXPersistence* CreatePersistence(IXVM* vm, IXHost* host, CXError* error) {
  if (vm == nullptr || host == nullptr) return nullptr;
  auto* context = static_cast<IXProgramContext*>(vm->GetContextObject(kContextProgram, error));
  if (context == nullptr) return nullptr;
  void* owner = context->GetObject(kContextOwner);
  return static_cast<IXPersistence*>(host->CreateObject(owner, kChartComponentNumber, kPersistenceA,
                                                        kPersistenceB, u"Persistance", error));
}

void SetChartPersistence(CXChart& chart, int32_t flag) {
  // The old service goes first, so none is left behind on the early returns below.
  chart.SetPersistence(nullptr);
  chart.Requested().m_style.persistence = flag;
  if (flag == 0) return;
  CXChartEnvironment* environment = chart.GetEnvironment();
  // The flag stays set here although no service is held; ReadPersistedParameters then stops at its
  // null store check.
  if (environment == nullptr || environment->IsNotStarted()) return;
  LocalError error;
  // Adopt takes over the one reference CreatePersistence returns, so the holder gives it up when
  // the function ends.
  RefHolder<IXPersistence> service = RefHolder<IXPersistence>::Adopt(
      CreatePersistence(environment->GetCurrentVM(), environment->GetHost(), error.Get()));
  if (service)
    chart.SetPersistence(service.Get());
  else
    chart.Requested().m_style.persistence = 0;
}

void ReadPersistedParameters(CXChart& chart) {
  IXPersistence* store = chart.GetPersistence();
  if (chart.Requested().m_style.persistence == 0 || store == nullptr || IsQuietHostMode()) return;
  const CXWString key = BuildPersistenceKey(chart);
  if (key.IsEmpty()) return;
  // Computed from the requested type and title before the load, which may change both. It is
  // recorded in the chart even if nothing turns out to be stored.
  const int32_t checksum = PersistenceChecksum(chart);
  chart.SetChecksum(checksum);
  CXWString stored;
  if (!ReadStored(*store, key, u"CheckSum", stored)) return;
  // Compared as text, not as numbers: a stored "0463" does not match 463.
  if (!stored.EqualsNoCase(CXWString(CXWString::kFormat, u"%d", checksum))) return;
  CXWString parameters;
  if (!ReadStored(*store, key, u"Parametres", parameters) || parameters.IsEmpty()) return;
  // Receives the load's error and is then dropped.
  uint32_t error = kErrorNone;
  CXChartEnvironment* environment = chart.GetEnvironment();
  LoadChartParameters(chart, environment != nullptr ? environment->GetHost() : nullptr,
                      parameters.GetText(), error);
}

}  // namespace chart
