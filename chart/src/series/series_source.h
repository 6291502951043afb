// The data source that every series owns: it records where the series'
// values come from and refills the series before a draw. CXSeriesSource is
// the base; each kind of source is a class of its own.
#pragma once

#include <cstdint>

#include "framework/format_settings.h"
#include "framework/ref_holder.h"
#include "platform/types.h"

class CXChart;
class CXSeries;

// Source kinds, as grSourceSeries numbers them.
enum : int32_t {
  kSourceProgramming = 0,
  kSourceCallback = 1,
  kSourceItem = 2,
  kSourceArray = 3,
  kSourceListBox = 4,
  kSourceTableColumn = 5,
};

// What a caller asks a source to take: the kind, the chart, up to three
// texts and the restore flag (1: take the texts as they are, without asking
// the running program). Pointer-width words, in this order.
struct SourceDescription {
  intptr_t kind;
  CXChart* chart;
  const WCHAR* text1;
  const WCHAR* text2;
  const WCHAR* text3;
  intptr_t restore;
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(SourceDescription) == 24);
#endif

class CXSeriesSource {
 public:
  CXSeriesSource(const CXSeriesSource&) = delete;
  CXSeriesSource& operator=(const CXSeriesSource&) = delete;

  // slot 0: destroys the source (which clears its series); bit 0 frees it.
  virtual void DeletingDestructor(unsigned flags) = 0;
  // slots 1-3: the kind's texts; null for a text the kind does not have.
  virtual const WCHAR* GetText1();
  virtual const WCHAR* GetText2();
  virtual const WCHAR* GetText3();
  // slot 4: stores the kind's texts without any check.
  virtual void SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) = 0;
  // slot 5
  virtual int32_t GetKind() = 0;
  // slot 6: refills the series; 1 or 0.
  virtual int32_t Fill(CXChart* chart, int32_t series_number) = 0;
  // slot 7: validates and keeps a description; 1 or 0 with *error set.
  virtual int32_t TakeDescription(const SourceDescription* description, uint32_t* error) = 0;
  // slot 8: checks the description against the running program.
  virtual int32_t CheckWithHost(const SourceDescription* description, uint32_t* error);

  // Clears the pending flag and the series; true when a chart is given.
  bool BeginFill(CXChart* chart);
  // The chart's program can be called, then BeginFill.
  bool CanFill(CXChart* chart);

  CXSeries* GetSeries() const { return m_series; }
  int32_t GetAutoRefresh() const { return m_autoRefresh; }
  void SetAutoRefresh(int32_t flag) { m_autoRefresh = flag; }
  bool IsPending() const { return m_pending != 0; }
  void SetPending(bool pending) { m_pending = pending ? 1 : 0; }

  // The program's format settings for appending host values (one reference,
  // released by the holder), or empty.
  static RefHolder<IXFormatSettings> AskFormatSettings(CXChart* chart);

 protected:
  // Clears the series.
  CXSeriesSource(CXSeries* series, int32_t auto_refresh);
  // Clears the series again.
  ~CXSeriesSource();

  // Slot 7 of the sources that ask the running program: without the restore
  // flag the chart's program must be there and alive (else 60015), then
  // CheckWithHost decides.
  int32_t TakeCheckedDescription(const SourceDescription* description, uint32_t* error);

 private:
  CXSeries* m_series;  // the owning series, not owned
  int32_t m_autoRefresh;
  int32_t m_pending;
};

namespace chart {

// A new source of the kind for the series, or null when the kind has no
// source class here or memory runs out.
CXSeriesSource* CreateSeriesSource(int32_t kind, CXSeries* series);

}  // namespace chart
