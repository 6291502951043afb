#include "series/callback_source.h"

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "framework/host_interfaces.h"
#include "framework/ref_counted.h"
#include "framework/value.h"
#include "series/local_error.h"
#include "series/series.h"

namespace {

// Looks the procedure up; 0 when the program has none of that name.
int32_t FindProcedure(IXVM* vm, const CXWString& name) {
  int32_t id = 0;
  const RefHolder<CXError> error = chart::MakeLocalError();
  if (vm->FindProcedure(name.GetText(), 0, &id, error.Get(), 0) == 0) return 0;
  return id;
}

}  // namespace

CXCallbackSource::CXCallbackSource(CXSeries* series) : CXSeriesSource(series, 1) {}

void CXCallbackSource::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

const WCHAR* CXCallbackSource::GetText1() { return m_procedure.GetText(); }

void CXCallbackSource::SetTexts(const WCHAR* text1, const WCHAR*, const WCHAR*) {
  m_procedure.Assign(text1);
}

int32_t CXCallbackSource::GetKind() { return kSourceCallback; }

int32_t CXCallbackSource::TakeDescription(const SourceDescription* description, uint32_t* error) {
  return TakeCheckedDescription(description, error);
}

int32_t CXCallbackSource::CheckWithHost(const SourceDescription* description, uint32_t* error) {
  if (description->restore != 0) {
    if (description->text1 == nullptr) return 0;
    m_procedure.Assign(description->text1);
    return 1;
  }
  if (description->text1 == nullptr) {
    *error = chart::kErrorCallback;
    return 0;
  }
  m_procedure.Assign(description->text1);
  if (FindProcedure(description->chart->GetVM(), m_procedure) != 0) return 1;
  m_procedure.Empty();
  *error = chart::kErrorCallback;
  return 0;
}

int32_t CXCallbackSource::Fill(CXChart* chart, int32_t series_number) {
  if (!CanFill(chart)) return 0;
  IXVM* vm = chart->GetVM();
  const int32_t id = m_procedure.IsEmpty() ? 0 : FindProcedure(vm, m_procedure);
  if (id == 0) return 1;
  const RefHolder<IXFormatSettings> settings = AskFormatSettings(chart);
  // The procedure may rename the chart or replace this source's texts: the
  // name is copied once, and nothing of this source is read after a call
  // but the series, which the list holds during the fill.
  const CXWString chart_name(chart->GetName());
  CXSeries* series = GetSeries();
  for (int32_t call = 1;; ++call) {
    CXValue value;
    const RefHolder<CXError> error = chart::MakeLocalError();
    int32_t status = 0;
    vm->SetReturnSlot(&value);
    vm->BeginCall();
    vm->PushString(chart_name.GetText(), error.Get());
    vm->PushInteger(series_number, error.Get());
    vm->PushInteger(call, error.Get());
    if (vm->CallProcedure(id, error.Get(), 3, &status) == 0) break;
    const uint8_t code = value.Code();
    if (code == kHostTypeEmpty || code == kHostTypeBoolean) break;
    const int32_t null_flag = (value.TypeWord() & (kValueNullFlag | kValueCarriedFlag)) != 0;
    const int32_t high_before = series->GetHighIndex();
    series->AppendValue(&value, null_flag, code, settings.Get());
    // An append that stored nothing (the series is full) ends the calls.
    if (series->GetHighIndex() == high_before) break;
    if (call == INT32_MAX) break;
  }
  return 1;
}
