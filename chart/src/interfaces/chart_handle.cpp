/*
 * Gives host code a counted handle on one chart, through which it reads and changes the requested
 * settings, edits the series and asks for a drawing. The chart and the handle know each other: the
 * chart is given the address of the handle's pointer, and calls on a handle without a chart do
 * nothing or answer an empty result. Getters of settings blocks hand out the chart's own memory,
 * while setters copy the caller's bytes in and mark the chart as changed. Series indexes count
 * from 0 here, but several series list calls take numbers from 1.
 */
#include "interfaces/chart_handle.h"

#include <cstring>

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "chart/chart_types.h"
#include "component/chart_proxy.h"
#include "framework/allocation_failures.h"
#include "framework/destroy_instance.h"
#include "framework/host_interfaces.h"
#include "framework/host_locale.h"
#include "interfaces/draw_request.h"
#include "series/missing_value.h"
#include "series/series_list.h"

namespace {

// A caller's block is taken when its size word covers at least itself and
// at most the chart's block. Only the bytes it covers are copied, and the
// chart's block keeps its own size word.
template <class Block>
bool CopyCoveredBytes(Block& target, const Block* source) {
  if (source == nullptr) return false;
  // Read once, so that the test and the copy work with the same size.
  const uint32_t size = source->size;
  // The lower limit also protects the subtraction below: the size is unsigned, so a value under 4
  // would wrap to a huge count. A size of 12 copies 8 bytes, from offset 4 on, and leaves the rest
  // of the target as it was.
  if (size < 4 || size > sizeof(Block)) return false;
  // HandOut gives callers the chart's own block, so the same pointer can come back here after an
  // edit. There is nothing to copy then, and memcpy must not be used on overlapping memory, but
  // the setter still has to mark the change.
  if (source == &target) return true;
  std::memcpy(reinterpret_cast<unsigned char*>(&target) + 4,
              reinterpret_cast<const unsigned char*>(source) + 4, size - 4);
  return true;
}

// A getter's caller names a block of at most the chart's size.
template <class Block>
bool HandOut(Block& own, Block** place) {
  // On entry the caller's pointer must already lead to a block, because its size word is read. On
  // success that pointer is redirected to the chart's block and nothing is copied, so later writes
  // through it change the chart directly.
  if (place == nullptr || *place == nullptr || (*place)->size > sizeof(Block)) return false;
  *place = &own;
  return true;
}

// Answers null for a null handle and also when the object behind it is not a numeric series.
CXNumericSeries* NumericSeriesOf(ISeriesHandle* series) {
  if (series == nullptr) return nullptr;
  return dynamic_cast<CXNumericSeries*>(series->GetSeriesObject());
}

}  // namespace

CXChartHandle::CXChartHandle(CXChart* chart, CXChartProxy* proxy, bool owner)
    : m_chart(nullptr), m_owner(owner ? 1 : 0), m_proxy(proxy) {
  // m_chart is already null at this point and is not assigned here: the chart receives its address
  // to fill in and keep up to date. With no chart the handle stays empty.
  if (chart != nullptr) chart->AttachHandle(this, &m_chart);
}

CXChartHandle::~CXChartHandle() { Detach(); }

void CXChartHandle::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

// Answers the count before the increment, while Release answers the count after its decrement.
// Starting from 1, AddRef answers 1 and the Release that follows also answers 1.
int32_t CXChartHandle::AddRef() { return m_refCount++; }

int32_t CXChartHandle::Release() {
  // The count is kept in a local because the object, and m_refCount with it, may be gone by the
  // return.
  const int32_t count = --m_refCount;
  if (count <= 0) DeletingDestructor(1);
  return count;
}

void CXChartHandle::Detach() {
  // The chart may hold another handle by now; only its current handle may detach it. Clearing the
  // pointer afterwards makes a second Detach harmless.
  if (m_chart != nullptr && m_chart->GetHandle() == this) m_chart->DetachHandle();
  m_chart = nullptr;
}

// Does not test m_chart; the methods here that call it do so first.
void CXChartHandle::MarkChanged() { m_chart->SetHandleChangedFlag(1); }

// The text belongs to the chart's name and is not a copy for the caller to free.
const WCHAR* CXChartHandle::GetName() {
  return m_chart != nullptr ? m_chart->GetName().GetText() : nullptr;
}

void CXChartHandle::SetDestinationControl(IXControl* control) {
  if (m_chart != nullptr) m_chart->SetDestinationControl(control);
}

void CXChartHandle::ResetDestination(int32_t flag) {
  // With flag 0 only the requested settings lose their destination, which is allowed even while
  // the chart is busy. A nonzero flag also touches the window and the applied settings, so it is
  // refused then.
  if (m_chart == nullptr || (flag != 0 && m_chart->IsBusy())) return;
  // Both controls stay alive until the reset is over.
  const RefHolder<IXControl> requested = ShareRef(m_chart->Requested().GetDestinationControl());
  const RefHolder<IXControl> applied = ShareRef(m_chart->Applied().GetDestinationControl());
  CXChart::ClearDestination(m_chart->Requested());
  if (flag != 0) {
    // Released while the applied settings still name the old control; the copy that follows
    // overwrites them.
    m_chart->ReleaseWindow();
    m_chart->Applied().CopyFrom(m_chart->Requested());
  }
}

void CXChartHandle::Draw(IXVM* vm, IXDatabase* database) {
  if (m_chart == nullptr || m_chart->IsBusy()) return;
  // The chart must have its VM and database before the drawing starts.
  BindHost(vm, database);
  // The type change replaces the chart object; the handle follows it.
  CXChart* chart = m_chart;
  chart::DrawRequested(chart, m_proxy != nullptr ? &m_proxy->Charts() : nullptr);
}

void CXChartHandle::BindHost(IXVM* vm, IXDatabase* database) {
  if (m_chart == nullptr) return;
  m_chart->BindVM(vm);
  m_chart->SetDatabase(database);
}

void* CXChartHandle::GetUserWord() { return m_chart != nullptr ? m_chart->GetUserWord() : nullptr; }

void CXChartHandle::SetUserWord(void* word) {
  if (m_chart != nullptr) m_chart->SetUserWord(word);
}

int32_t CXChartHandle::HitZone(const POINT* point, ChartRect* out, int32_t zone) {
  // Without a chart the answer is the no-zone value and out is left unwritten.
  if (m_chart == nullptr) return kChartHitZoneCount;
  const ChartHitZones& zones = m_chart->HitZones();
  if (zone == -1) {
    // Starts as the no-zone answer, which stands when point is null or no rectangle holds it.
    zone = kChartHitZoneCount;
    for (int32_t i = 0; point != nullptr && i < kChartHitZoneCount; ++i) {
      const ChartRect& r = zones.zones[i];
      // Left and top edges belong to the zone, right and bottom edges do not: from 10 to 20 covers
      // 10 to 19, so adjoining zones share no point. Where zones overlap, the lowest index wins.
      if (r.left <= point->x && point->x < r.right && r.top <= point->y && point->y < r.bottom) {
        zone = i;
        break;
      }
    }
  }
  // Any zone outside 0-5 (below -1 too) answers a zeroed rectangle.
  if (out != nullptr) {
    if (zone >= 0 && zone < kChartHitZoneCount) {
      *out = zones.zones[zone];
    } else {
      *out = ChartRect{};
    }
  }
  return zone;
}

const WCHAR* CXChartHandle::GetTitle(int32_t index) {
  if (m_chart == nullptr || index < 0 || index >= kChartTextCount) return nullptr;
  return m_chart->Requested().m_texts[index].GetText();
}

int32_t CXChartHandle::SetTitle(int32_t index, const WCHAR* text) {
  if (m_chart == nullptr || index < 0 || index >= kChartTextCount) return 0;
  m_chart->Requested().m_texts[index].Assign(text);
  MarkChanged();
  return 1;
}

int32_t CXChartHandle::GetFont(int32_t index, ChartFontRecord** block) {
  if (m_chart == nullptr || index < 0 || index >= kChartFontCount) return 0;
  return HandOut(m_chart->Requested().m_fonts[index], block) ? 1 : 0;
}

int32_t CXChartHandle::SetFont(int32_t index, const ChartFontRecord* block) {
  if (m_chart == nullptr || index < 0 || index >= kChartFontCount) return 0;
  ChartFontRecord& font = m_chart->Requested().m_fonts[index];
  if (!CopyCoveredBytes(font, block)) return 0;
  // The host's character set replaces whatever the caller's block carried, so it has to be set
  // after the copy.
  font.font.lfCharSet = static_cast<BYTE>(GetHostCharset());
  MarkChanged();
  return 1;
}

int32_t CXChartHandle::GetAxisBlock(ChartAxisBlock** block) {
  return m_chart != nullptr && HandOut(m_chart->Requested().m_axis, block) ? 1 : 0;
}

int32_t CXChartHandle::SetAxisBlock(const ChartAxisBlock* block) {
  // A refused block leaves both the axis settings and the changed flag as they were.
  if (m_chart == nullptr || !CopyCoveredBytes(m_chart->Requested().m_axis, block)) return 0;
  MarkChanged();
  return 1;
}

int32_t CXChartHandle::GetStyleBlock(ChartStyleBlock** block) {
  return m_chart != nullptr && HandOut(m_chart->Requested().m_style, block) ? 1 : 0;
}

int32_t CXChartHandle::SetStyleBlock(const ChartStyleBlock* block) {
  if (m_chart == nullptr || !CopyCoveredBytes(m_chart->Requested().m_style, block)) return 0;
  MarkChanged();
  return 1;
}

int32_t CXChartHandle::Get3DBlock(Chart3DBlock** block) {
  return m_chart != nullptr && HandOut(m_chart->Requested().m_3d, block) ? 1 : 0;
}

int32_t CXChartHandle::Set3DBlock(const Chart3DBlock* block) {
  if (m_chart == nullptr || !CopyCoveredBytes(m_chart->Requested().m_3d, block)) return 0;
  MarkChanged();
  return 1;
}

ISeriesHandle* CXChartHandle::GetSeries(int32_t index) {
  if (m_chart == nullptr || index < 0) return nullptr;
  CXNumericSeries* series = m_chart->Series().GetAt(index);
  if (series == nullptr) return nullptr;
  ISeriesHandle* handle = series;
  // The caller receives a reference of its own and has to release it.
  handle->AddRef();
  return handle;
}

int32_t CXChartHandle::GetSeriesCount() {
  return m_chart != nullptr ? m_chart->Series().GetCount() : 0;
}

ISeriesHandle* CXChartHandle::AddSourceSeries(int32_t index, const void* block) {
  if (m_chart == nullptr || block == nullptr) return nullptr;
  const auto* source = static_cast<const SourceSeriesBlock*>(block);
  if (source->size < 0 || source->size > static_cast<intptr_t>(sizeof(SourceSeriesBlock)))
    return nullptr;
  // The index names a new series at or after the last one, within the cap.
  if (index < m_chart->Series().GetCount() || index >= chart::kMaxSeriesCount) return nullptr;
  const CXChartEnvironment* environment = m_chart->GetEnvironment();
  // The description points to the caller's texts without copying them. Its last field is false
  // when the chart has no environment.
  const SourceDescription description{source->kind,  m_chart,       source->text1,
                                      source->text2, source->text3,
                                      environment != nullptr && environment->IsNotStarted()};
  uint32_t error = chart::kErrorNone;
  // Marked before the attempt, so the chart counts as changed even when the source is refused.
  MarkChanged();
  // Remembered for the rollback below. The index may lie beyond the next free place, so more than
  // one series may have been added.
  const int32_t count = m_chart->Series().GetCount();
  AllocationFailureScope allocations;
  // The source call numbers series from 1: index 0 becomes series 1.
  if (m_chart->SetSeriesSource(index + 1, &description, &error) == 0) return nullptr;
  // Memory ran out on the way (a text the source could not copy): the
  // series is not the one asked for, so the series added go again.
  if (allocations.HasFailed()) {
    while (m_chart->Series().GetCount() > count) m_chart->Series().DeleteSeries(m_chart->Series().GetCount());
    return nullptr;
  }
  return GetSeries(index);
}

int32_t CXChartHandle::ReplaceSeries(int32_t index, ISeriesHandle* series) {
  if (m_chart == nullptr) return 0;
  MarkChanged();
  // A handle that is null or not numeric reaches the list as null, and the list's answer is
  // returned as it is.
  return m_chart->Series().ReplaceAt(index, NumericSeriesOf(series));
}

int32_t CXChartHandle::RemoveSeries(ISeriesHandle* series) {
  if (m_chart == nullptr || series == nullptr) return 0;
  CXSeriesList& list = m_chart->Series();
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    CXNumericSeries* held = list.GetAt(i);
    // Both sides are compared as ISeriesHandle pointers, since a base class part can have another
    // address than the whole object.
    if (held != nullptr && static_cast<ISeriesHandle*>(held) == series) {
      MarkChanged();
      // The list deletes by number from 1, so the entry at index 0 is series 1. The loop ends here
      // because the deletion changes the positions it walks over.
      list.DeleteSeries(i + 1);
      return 1;
    }
  }
  return 0;
}

int32_t CXChartHandle::DeleteSeries(int32_t index) {
  if (m_chart == nullptr) return 0;
  MarkChanged();
  // INT32_MAX is kept out because adding 1 would overflow. An index outside this range deletes
  // nothing, yet the call still answers 1.
  if (index >= 0 && index < INT32_MAX) m_chart->Series().DeleteSeries(index + 1);
  return 1;
}

int32_t CXChartHandle::DeleteAllSeries() {
  if (m_chart == nullptr) return 0;
  // The loop below deletes series 1 until none is left, so it relies on each deletion lowering the
  // count.
  MarkChanged();
  while (m_chart->Series().GetCount() > 0) m_chart->Series().DeleteSeries(1);
  return 1;
}

int32_t CXChartHandle::FoldType(int32_t type) { return ChartTypeFold(type); }

int32_t CXChartHandle::GetShowFlags(int32_t* flags, int32_t count) {
  // The copy takes its length from the chart's array, not from count, so only the exact number of
  // flags is accepted.
  if (m_chart == nullptr || flags == nullptr || count != kShowFlagCount) return 0;
  std::memcpy(flags, m_chart->Requested().m_showFlags, sizeof(m_chart->Requested().m_showFlags));
  return 1;
}

int32_t CXChartHandle::SetShowFlags(const int32_t* flags, int32_t count) {
  if (m_chart == nullptr || flags == nullptr || count != kShowFlagCount) return 0;
  // The values are stored as given, whereas the script's Label handler stores only 0 or 1.
  std::memcpy(m_chart->Requested().m_showFlags, flags, sizeof(m_chart->Requested().m_showFlags));
  MarkChanged();
  return 1;
}

ISeriesHandle* CXChartHandle::GetCategoryLabels() {
  if (m_chart == nullptr || m_chart->Series().GetLabels() == nullptr) return nullptr;
  ISeriesHandle* labels = m_chart->Series().GetLabels();
  // As in GetSeries, the caller owns this reference and must release it.
  labels->AddRef();
  return labels;
}

int32_t CXChartHandle::SetCategoryLabels(ISeriesHandle* series) {
  if (m_chart == nullptr) return 0;
  // The change is marked before the list decides, so it stays marked even if the list answers 0.
  MarkChanged();
  return m_chart->Series().SetCategoryLabelSeries(series);
}
