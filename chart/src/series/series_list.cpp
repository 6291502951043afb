/*
 * Keeps a chart's numbered series in an array of counted pointers, where a slot may be null,
 * beside a separate label series. Stores go through GetSeries, which makes absent series on
 * demand, and then widen the list's bounds. Widening can't shrink a range, so deletion and refresh
 * rebuild the bounds from the series that remain. Refresh marks the auto-refresh sources pending,
 * lets RefreshItemFiles read what it can, and then fills what is still pending. Fills can run
 * script that changes the list, so code around them must not keep slot pointers or counts.
 */
#include "series/series_list.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "chart/chart_errors.h"
#include "series/missing_value.h"
#include "series/series_palette.h"

CXSeriesList::CXSeriesList() : m_slots(sizeof(CXNumericSeries*), 1, 30) {
  // The holder stays empty if the label series can't be created, which is why the other methods
  // test m_labels before using it.
  m_labels = ShareRef(CXTextSeries::Create(nullptr, nullptr));
  ResetBounds();
}

CXSeriesList::~CXSeriesList() {
  Clear();
}

// Slots added before a failure stay in place; SetSource removes them itself when it has to undo.
bool CXSeriesList::ExtendTo(int32_t count) {
  CXNumericSeries* const none = nullptr;
  while (m_slots.GetCount() < count) {
    if (m_slots.Add(&none) == 0) return false;
  }
  return true;
}

// The list's reference is not taken here: callers call AddRef before they store the series in a
// slot.
CXNumericSeries* CXSeriesList::MakeSeries(int32_t n, const SourceDescription* description,
                                          uint32_t* error) {
  return CXNumericSeries::Create(chart::PaletteColour(n), m_defaultThickness, description, error);
}

CXNumericSeries* CXSeriesList::GetSeries(int32_t n, bool create) {
  if (n < 1 || n > chart::kMaxSeriesCount) return nullptr;
  if (n <= m_slots.GetCount() && Slots()[n - 1] != nullptr) return Slots()[n - 1];
  if (!create) return nullptr;
  // Slots below n are made but stay null. On an empty list, n = 5 gives five slots, of which only
  // the last holds a series.
  if (!ExtendTo(n)) return nullptr;
  CXNumericSeries* series = MakeSeries(n, nullptr, nullptr);
  if (series == nullptr) return nullptr;
  series->AddRef();
  Slots()[n - 1] = series;
  return series;
}

bool CXSeriesList::Exists(int32_t n) const {
  return n >= 1 && n <= m_slots.GetCount() && Slots()[n - 1] != nullptr;
}

void CXSeriesList::WidenIndex(int32_t index) {
  m_lowIndex = std::min(m_lowIndex, index);
  m_highIndex = std::max(m_highIndex, index);
}

// A missing value says nothing of the range.
void CXSeriesList::WidenValue(double value) {
  if (IsMissingValue(value) || !std::isfinite(value)) return;
  // The bounds start inverted (DBL_MAX and -DBL_MAX), so the first finite value becomes both. A
  // first value of 5 gives 5 to 5, and a following 8 gives 5 to 8. The negated comparison also
  // replaces a bound that is NaN.
  if (!(m_minimum < value)) m_minimum = value;
  if (!(m_maximum > value)) m_maximum = value;
}

int32_t CXSeriesList::SetValue(int32_t n, int32_t index, double value) {
  CXNumericSeries* series = GetSeries(n, true);
  if (series == nullptr || series->SetValue(index, value) == 0) return 0;
  WidenIndex(index);
  WidenValue(value);
  if (!series->IsAllInteger()) m_allInteger = 0;
  return 1;
}

int32_t CXSeriesList::AppendValue(int32_t n, double value) {
  CXNumericSeries* series = GetSeries(n, true);
  if (series == nullptr || series->Append(value) == 0) return 0;
  // The caller gives no index for an append, so the range is taken from the series after the
  // store.
  WidenIndex(series->GetLowIndex());
  WidenIndex(series->GetHighIndex());
  WidenValue(value);
  if (!series->IsAllInteger()) m_allInteger = 0;
  return 1;
}

int32_t CXSeriesList::IncreaseValue(int32_t n, int32_t index, double increment) {
  double value = 0.0;
  // A failed read may have touched value, so it is set back to 0.0; an increment of 2.5 on an
  // absent value then stores 2.5.
  if (GetValue(n, index, &value) == 0) value = 0.0;
  return SetValue(n, index, value + increment);
}

int32_t CXSeriesList::GetValue(int32_t n, int32_t index, double* value) const {
  if (!Exists(n)) return 0;
  return Slots()[n - 1]->GetValue(index, value, nullptr);
}

int32_t CXSeriesList::SetColor(int32_t n, COLORREF colour) {
  CXNumericSeries* series = GetSeries(n, true);
  if (series == nullptr) return 0;
  series->SetColor(colour);
  return 1;
}

COLORREF CXSeriesList::GetColor(int32_t n) const {
  if (Exists(n)) {
    const COLORREF colour = Slots()[n - 1]->GetColor();
    if (colour != static_cast<COLORREF>(-1)) return colour;
  }
  // Also answers for numbers without a series, since the palette wraps: 13 takes entry 1, the same
  // as series 1.
  return chart::PaletteColour(n);
}

int32_t CXSeriesList::SetThickness(int32_t n, int32_t thickness) {
  if (n != 0) {
    CXNumericSeries* series = GetSeries(n, true);
    if (series == nullptr) return 0;
    series->SetThickness(thickness);
    return 1;
  }
  // The default is set before the loop because GetSeries fills empty slots with new series, which
  // take their thickness from it. Number 0 thus creates a series in each empty slot up to the
  // count. A failure is remembered but does not stop the loop.
  m_defaultThickness = thickness;
  int32_t result = 1;
  for (int32_t number = 1; number <= GetCount(); ++number) {
    CXNumericSeries* series = GetSeries(number, true);
    if (series == nullptr) {
      result = 0;
      continue;
    }
    series->SetThickness(thickness);
  }
  return result;
}

int32_t CXSeriesList::GetThickness(int32_t n) const {
  if (Exists(n)) return Slots()[n - 1]->GetThickness();
  return m_defaultThickness;
}

int32_t CXSeriesList::SetAutoRefresh(int32_t n, int32_t flag) {
  if (n == -1) {
    if (!m_labels) return 0;
    m_labels->SetAutoRefresh(flag);
    return 1;
  }
  if (n == 0) {
    for (int32_t i = 0; i < GetCount(); ++i) {
      if (Slots()[i] != nullptr) Slots()[i]->SetAutoRefresh(flag);
    }
    return 1;
  }
  CXNumericSeries* series = GetSeries(n, true);
  if (series == nullptr) return 0;
  series->SetAutoRefresh(flag);
  return 1;
}

int32_t CXSeriesList::GetAutoRefresh(int32_t n) const {
  if (n == -1) return m_labels ? m_labels->GetSource()->GetAutoRefresh() : 0;
  if (!Exists(n)) return 0;
  return Slots()[n - 1]->GetSource()->GetAutoRefresh();
}

int32_t CXSeriesList::SetLabel(int32_t n, const WCHAR* text) {
  CXNumericSeries* series = GetSeries(n, true);
  if (series == nullptr) return 0;
  series->SetLabel(text);
  return 1;
}

const WCHAR* CXSeriesList::GetLabel(int32_t n) const {
  return Exists(n) ? Slots()[n - 1]->GetLabel() : u"";
}

void CXSeriesList::DeleteSeries(int32_t n) {
  if (n < 1 || n > GetCount()) return;
  CXNumericSeries* series = Slots()[n - 1];
  // The slot goes before the reference does, so whatever the release sets off already sees the
  // shortened list. An empty slot added nothing to the bounds, so they are rebuilt only for a real
  // series.
  m_slots.RemoveAt(n - 1);
  if (series != nullptr) {
    series->Release();
    RecomputeBounds();
  }
}

int32_t CXSeriesList::SetSource(int32_t n, const SourceDescription* description, uint32_t* error) {
  uint32_t ignored = chart::kErrorNone;
  if (error == nullptr) error = &ignored;
  if (n == -1) {
    if (!m_labels) {
      *error = chart::kErrorInternal;
      return 0;
    }
    m_labels->SetSource(description, error);
    return 1;
  }
  if (n < 1 || n > chart::kMaxSeriesCount) {
    *error = chart::kErrorParameter;
    return 0;
  }
  if (Exists(n)) {
    Slots()[n - 1]->SetSource(description, error);
    return 1;
  }
  // A refused source leaves the list as it was: the slots made for the
  // new series go again.
  const int32_t old_count = GetCount();
  // Only slots added by this call are removed. With two slots and n = 5, slots 3 to 5 are added
  // and taken away again; an empty slot that was already there stays.
  auto refuse = [&] {
    while (GetCount() > old_count) m_slots.RemoveAt(GetCount() - 1);
    return 0;
  };
  if (!ExtendTo(n)) {
    *error = chart::kErrorInternal;
    return refuse();
  }
  CXNumericSeries* series = MakeSeries(n, description, error);
  if (series == nullptr) return refuse();
  if (*error != chart::kErrorNone) {
    // The list has taken no reference to the new series yet, so it is destroyed directly instead
    // of through Release.
    series->DeletingDestructor(1);
    return refuse();
  }
  series->AddRef();
  Slots()[n - 1] = series;
  return 1;
}

CXNumericSeries* CXSeriesList::GetAt(int32_t i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return Slots()[i];
}

int32_t CXSeriesList::ReplaceAt(int32_t i, CXNumericSeries* series) {
  if (i < 0 || i >= chart::kMaxSeriesCount || !ExtendTo(i + 1)) return 0;
  // The new reference is taken first: the new series may be the old one.
  if (series != nullptr) series->AddRef();
  CXNumericSeries* old_series = Slots()[i];
  Slots()[i] = series;
  if (old_series != nullptr) old_series->Release();
  return 1;
}

int32_t CXSeriesList::SetCategoryLabelSeries(ISeriesHandle* handle) {
  if (handle == nullptr) return 0;
  // The cast gives null both for a null series object and for a series of another class, so one
  // test covers both.
  auto* labels = dynamic_cast<CXTextSeries*>(handle->GetSeriesObject());
  if (labels == nullptr) return 0;
  m_labels = ShareRef(labels);
  return 1;
}

void CXSeriesList::CopyFrom(CXSeriesList& other) {
  Clear();
  // Must follow Clear, whose ResetBounds sets the default thickness to 0.
  m_defaultThickness = other.m_defaultThickness;
  if (ExtendTo(other.GetCount())) {
    for (int32_t i = 0; i < other.GetCount(); ++i) {
      CXNumericSeries* series = other.Slots()[i];
      // Both lists now hold a reference to the same object, so a value stored through one list
      // shows in the other.
      if (series != nullptr) series->AddRef();
      Slots()[i] = series;
    }
  }
  std::swap(m_labels, other.m_labels);
  // The series are the same objects, so are their bounds.
  m_lowIndex = other.m_lowIndex;
  m_highIndex = other.m_highIndex;
  m_minimum = other.m_minimum;
  m_maximum = other.m_maximum;
  m_allInteger = other.m_allInteger;
}

void CXSeriesList::Clear() {
  // Each series is taken out of its slot before it is released, so a
  // release never meets a half-emptied list.
  while (GetCount() > 0) {
    const int32_t last = GetCount() - 1;
    CXNumericSeries* series = Slots()[last];
    m_slots.RemoveAt(last);
    if (series != nullptr) series->Release();
  }
  m_slots.RemoveAll();
  ResetBounds();
}

void CXSeriesList::ResetBounds() {
  // An inverted range stands for "nothing seen yet": the first index or value merged in replaces
  // both ends.
  m_lowIndex = INT_MAX;
  m_highIndex = INT_MIN;
  m_minimum = DBL_MAX;
  m_maximum = -DBL_MAX;
  m_defaultThickness = 0;
  m_allInteger = 1;
}

void CXSeriesList::MergeSeries(const CXNumericSeries& series) {
  m_lowIndex = std::min(m_lowIndex, series.GetLowIndex());
  m_highIndex = std::max(m_highIndex, series.GetHighIndex());
  if (!(m_minimum < series.GetMinimum())) m_minimum = series.GetMinimum();
  if (!(m_maximum > series.GetMaximum())) m_maximum = series.GetMaximum();
  if (!series.IsAllInteger()) m_allInteger = 0;
}

void CXSeriesList::RecomputeBounds() {
  ResetBounds();
  for (int32_t i = 0; i < GetCount(); ++i) {
    if (Slots()[i] != nullptr) MergeSeries(*Slots()[i]);
  }
}

int32_t CXSeriesList::Refresh(CXChart* chart) {
  ResetBounds();
  for (int32_t i = 0; i < GetCount(); ++i) {
    CXNumericSeries* series = Slots()[i];
    if (series != nullptr && series->GetSource()->GetAutoRefresh() != 0) {
      series->GetSource()->SetPending(true);
    }
  }
  if (m_labels && m_labels->GetSource()->GetAutoRefresh() != 0) {
    m_labels->GetSource()->SetPending(true);
  }
  // Runs after the marking and before the fills: sources read here are no longer pending, so
  // FillSeries skips them instead of reading them twice.
  RefreshItemFiles(chart);
  int32_t result = 1;
  // A fill may run script code that adds or deletes series: the count is
  // read again at every step, and each series is held while it fills.
  for (int32_t i = 0; i < GetCount(); ++i) {
    if (Slots()[i] == nullptr) continue;
    const RefHolder<CXNumericSeries> series = ShareRef(Slots()[i]);
    // A source that is not pending answers 1 without a fill, and its series is still merged below,
    // because the bounds were reset for the whole list.
    if (FillSeries(*series, chart, i + 1) == 0) result = 0;
    // A series deleted during its fill no longer counts in the bounds.
    if (i < GetCount() && Slots()[i] == series.Get()) MergeSeries(*series);
  }
  if (m_labels) {
    // A copy of the holder keeps this label series alive even if a script run by the fill puts
    // another one in m_labels.
    const RefHolder<CXTextSeries> labels = m_labels;
    if (FillSeries(*labels, chart, -1) == 0) result = 0;
  }
  return result;
}

int32_t CXSeriesList::FillSeries(CXSeries& series, CXChart* chart, int32_t number) {
  CXSeriesSource* source = series.GetSource();
  if (!source->IsPending()) return 1;
  series.BeginBusy();
  const int32_t ok = source->Fill(chart, number);
  series.EndBusy();
  return ok;
}
