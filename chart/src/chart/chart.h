// CXChart: one named chart. It holds the requested parameter block that the
// setters write and the applied block that the last drawing used, its
// series, its pending error, the host objects it holds and the state of its
// last drawing. Every chart class derives from it; the class's virtual slots
// 0-12 are declared here in slot order (drawing code and the chart handle
// call them by number).
//
// The operations below never raise: a refused value leaves its error
// identifier pending in the chart (TakePendingError), and the caller raises
// it once. Operations for script functions:
//   setters        SetType, SetTitle, SetTitlePosition, SetLegendPosition,
//                  SetOrientation, SetXOrigin, SetBounds, SetColor/GetColor,
//                  SetPullOut
//   series         AddData, AddDataAt, IncreaseData, ScatterAddDataXY(At),
//                  StockAddData(At), SetCategoryLabel, DeleteSeriesGroup,
//                  DeleteAllSeries, SetSeriesSource, Series()
//   destination    SetDestinationControl, SetDestinationBitmap,
//                  ClearDestination, IsDestinationValid, ReleaseWindow
//   drawing        BindVM, ApplyRequested, BeginBusy/EndBusy (see
//                  busy_mark.h); the type change is in chart_types.h
#pragma once

#include <cstdint>
#include <memory>

#include "chart/chart_errors.h"
#include "exchange/chart_info.h"
#include "chart/chart_params.h"
#include "chart/chart_records.h"
#include "framework/exchange_rate.h"
#include "framework/host_interfaces.h"
#include "framework/ref_holder.h"
#include "framework/wide_string.h"
#include "series/series_list.h"

class CXChartEnvironment;
class IChartHandle;
struct SourceDescription;

namespace chart {
struct WindowSubclassEntry;

// The classes that chart types select.
enum class ChartClass : int32_t {
  kPie,
  kColumn,
  kCurve,
  kScatter,
  kCandleStick,
  kBarCharts,
  kMinMax,
  kStackedColumn,
};
}  // namespace chart

class CXChart {
 public:
  CXChart(const CXChart&) = delete;
  CXChart& operator=(const CXChart&) = delete;

  // ---- slots 0-12 ----
  // slot 0: ~CXChart, then the object is freed when bit 0 is set.
  virtual void DeletingDestructor(unsigned flags) = 0;
  // slot 1: the X value at a horizontal pixel.
  virtual double PixelToValue(int32_t pixel) = 0;
  // slot 2
  virtual COLORREF GetSeriesColor(int32_t n) = 0;
  // slot 3: draws into the drawing device context.
  virtual void Draw() = 0;
  // slot 4: finds what lies under the point for the hit-test record.
  virtual void HitTest(int32_t x, int32_t y) = 0;
  // slot 5: the legend key of series n (DrawLegendKeyBox).
  virtual void DrawLegendKey(int32_t n, const ChartRect* rect);
  // slot 6: number of legend entries (points or series).
  virtual int32_t GetSeriesCount() = 0;
  // slot 7
  virtual int32_t GetSeriesOffset(int32_t a) = 0;
  // slot 8: the legend text of entry n; borrowed, never null.
  virtual const WCHAR* GetSeriesLabel(int32_t n) = 0;
  // slot 9: the legend entry after n (0 starts), -1 after the last.
  virtual int32_t NextLegendSeries(int32_t n) = 0;
  // slot 10
  virtual CXChart* GetOverlay() = 0;
  // slot 11: writes the requested overlay name.
  virtual void SetOverlayName(const WCHAR* text);
  // slot 12
  virtual void SetOverlay(CXChart* overlay) = 0;

  // ---- identity and host objects ----
  chart::ChartClass GetChartClass() const { return m_chartClass; }
  int32_t GetValuesPerPoint() const { return m_valuesPerPoint; }
  const CXWString& GetName() const { return m_name; }
  void SetName(const WCHAR* name) { m_name.Assign(name); }
  CXChartEnvironment* GetEnvironment() const { return m_environment; }
  void SetEnvironment(CXChartEnvironment* environment) { m_environment = environment; }

  // Holds vm (one reference, taken before the previous one is dropped);
  // null drops the held one.
  void BindVM(IXVM* vm);
  IXVM* GetVM() const { return m_vm.Get(); }
  // The held data-file service; asked of the held IXVM when none is held.
  IXDatabase* GetDatabase();
  void SetDatabase(IXDatabase* database);
  void SetPersistence(IXPersistence* persistence);
  IXPersistence* GetPersistence() const { return m_persistence.Get(); }

  // ---- parameter blocks and series ----
  CXChartParams& Requested() { return m_requested; }
  CXChartParams& Applied() { return m_applied; }
  const CXChartParams& Requested() const { return m_requested; }
  const CXChartParams& Applied() const { return m_applied; }
  CXSeriesList& Series() { return m_series; }
  // Copies the requested block onto the applied one for a drawing. When
  // the requested type belongs to another class (the type change could not
  // be made), the applied type stays this object's, so the next drawing
  // tries the change again.
  void ApplyRequested();

  // ---- pending error ----
  uint32_t GetPendingError() const { return m_pendingError; }
  void SetPendingError(uint32_t error) { m_pendingError = error; }
  // The pending error, then none pending.
  uint32_t TakePendingError();

  // ---- setters (60003 pending for a refused value, nothing stored) ----
  void SetType(int32_t type);
  void SetTitle(const WCHAR* text);
  // SetTitle with a text the caller hands over: nothing to copy, so it
  // cannot run out of memory half-way through a set of changes.
  void TakeTitle(CXWString&& text);
  void SetTitlePosition(int32_t position);
  void SetLegendPosition(int32_t position);
  void SetOrientation(int32_t a, int32_t b, int32_t c);
  void SetXOrigin(double value);
  // axis 0 is the value (Y) axis, 1 the category (X) axis.
  void SetBounds(double minimum, double maximum, int32_t axis);
  // Answers the applied colour of index 0-7. 0xFBADC0DE only queries, -3
  // stores the default colour, -1 is stored only for index 5. Never sets an
  // error; an index outside 0-7 answers -1 and changes nothing.
  COLORREF SetColor(int32_t index, COLORREF colour);
  COLORREF GetColor(int32_t index) const;
  void SetPullOut(int32_t sector, int32_t percent);

  // ---- series operations of the script functions ----
  // series <= 0 sets 60003; a store that fails sets 60004.
  void AddData(int32_t series, double value);
  void AddDataAt(int32_t series, int32_t index, double value);
  void IncreaseData(int32_t series, int32_t index, double increment);
  // X in series 2 pair - 1, Y in series 2 pair; an X series that did not
  // exist before takes the palette colour of pair. Pair 0, or series numbers
  // outside 32 bits, set 60003.
  void ScatterAddDataXY(int32_t pair, double x, double y);
  void ScatterAddDataXYAt(int32_t pair, int32_t index, double x, double y);
  // The four values in series 4s - 3 .. 4s.
  void StockAddData(int32_t series, const double values[4]);
  void StockAddDataAt(int32_t series, int32_t index, const double values[4]);
  void SetCategoryLabel(int32_t index, const WCHAR* text);
  // With v values per point, deletes series n·v, n·v - 1, .., n·v - v + 1.
  void DeleteSeriesGroup(int32_t n);
  void DeleteAllSeries();
  // CXSeriesList::SetSource, refused with 60015 in *error while the chart
  // is busy.
  int32_t SetSeriesSource(int32_t n, const SourceDescription* description, uint32_t* error);

  // ---- destination ----
  void SetDestinationControl(IXControl* control);
  void SetDestinationBitmap(const WCHAR* path);
  // Kind none, control released, no window.
  static void ClearDestination(CXChartParams& block);
  // On the applied block: a bitmap is valid; a control is valid while its
  // window is null or still exists; none is not valid.
  bool IsDestinationValid() const;
  // Gives the applied destination window its procedure back and tells the
  // control; only for a control destination.
  void ReleaseWindow();
  // ReleaseWindow for any destination kind: nothing when the applied window
  // is gone (its entry forgets it).
  void UnhookWindow();
  // The rectangle drawing lays out in: (0, 0, width, height) of the applied
  // control while its window lives (each side bounded), else the applied
  // output rectangle, or (0, 0, 639, 479) when that one is empty.
  ChartRect GetChartRect() const;
  // Slot 39 of the applied control's second interface, for the data files;
  // 0 unless the applied destination is a control.
  intptr_t GetControlContext() const;
  // slot 5's body: the filled and outlined key box (drawing).
  void DrawLegendKeyBox(int32_t n, const ChartRect* rect);

  // ---- drawing state ----
  // A chart is busy while it is drawn; a busy chart refuses deletion, a
  // type change, source replacement and nested drawing.
  // The series the chart holds when it becomes busy are held and marked
  // busy with it until it is no longer busy, so that a source replaced
  // through a series handle is refused too, and a series deleted meanwhile
  // stays alive for the fill that reads it.
  void BeginBusy();
  void EndBusy();
  bool IsBusy() const { return m_busyCount > 0; }
  void* GetDC() const { return m_dc; }
  void SetDC(void* dc) { m_dc = dc; }
  ChartRect& PlotRect() { return m_plotRect; }
  ChartRect& ExtentRect() { return m_extentRect; }
  ChartHitZones& HitZones() { return m_zones; }
  CXChartInfo& HitInfo() { return m_hitInfo; }
  int32_t GetChecksum() const { return m_checksum; }
  void SetChecksum(int32_t checksum) { m_checksum = checksum; }
  int32_t GetChangedFlag() const { return m_changed; }
  void SetChangedFlag(int32_t changed) { m_changed = changed; }
  int32_t GetHandleChangedFlag() const { return m_handleChanged; }
  void SetHandleChangedFlag(int32_t changed) { m_handleChanged = changed; }
  void* GetUserWord() const { return m_userWord; }
  void SetUserWord(void* word) { m_userWord = word; }
  chart::WindowSubclassEntry* GetSubclassEntry() const { return m_subclassEntry; }
  // The host's exchange-rate object (host memory, never released).
  const ExchangeRateObject* GetExchangeRate() const { return m_exchangeRate; }
  void SetExchangeRate(const ExchangeRateObject* object) { m_exchangeRate = object; }

  // ---- the chart handle ----
  // The handle points back through its own chart pointer, whose address it
  // gives here; the chart clears it when it goes and moves it to the new
  // object at a type change.
  void AttachHandle(IChartHandle* handle, CXChart** handle_chart);
  void DetachHandle();
  IChartHandle* GetHandle() const { return m_handle; }
  // The handle now designates target; this chart forgets it.
  void MoveHandleTo(CXChart& target);

  // Makes this new object (of another class) take over source's name,
  // blocks, series, host objects and overlay for a type change.
  void CopyFrom(CXChart& source);

 protected:
  explicit CXChart(chart::ChartClass chart_class, int32_t values_per_point);
  ~CXChart();

 private:
  void ColourNewPair(bool x_is_new, int32_t pair, int32_t x_series);
  // A title that shows and has no place yet goes to the top.
  void PlaceNewTitle();

  CXChartEnvironment* m_environment = nullptr;
  CXWString m_name;
  void* m_dc = nullptr;
  CXChartParams m_applied;
  CXChartParams m_requested;
  CXSeriesList m_series;
  uint32_t m_pendingError = chart::kErrorNone;
  int32_t m_valuesPerPoint;
  ChartRect m_plotRect{};
  ChartRect m_extentRect{};
  const ExchangeRateObject* m_exchangeRate = nullptr;
  RefHolder<IXVM> m_vm;
  RefHolder<IXDatabase> m_database;
  RefHolder<IXPersistence> m_persistence;
  int32_t m_checksum = 0;
  int32_t m_handleChanged = 0;
  void* m_userWord = nullptr;
  IChartHandle* m_handle = nullptr;
  CXChart** m_handleChart = nullptr;
  ChartHitZones m_zones{};
  CXChartInfo m_hitInfo;
  int32_t m_changed = 0;
  chart::ChartClass m_chartClass;
  int32_t m_busyCount = 0;
  std::unique_ptr<RefHolder<CXSeries>[]> m_busySeries;
  int32_t m_busySeriesCount = 0;
  chart::WindowSubclassEntry* m_subclassEntry = nullptr;
};
