// IChartHandle: how another component reaches one chart. A chart has at
// most one handle and points back to it; the chart clears the handle's
// chart pointer when it goes and moves the handle at a type change, so a
// handle outlives its chart safely. The block getters (slots 24, 26, 28,
// 30) hand out the address of the chart's own requested block: it stays
// valid until the next type change or deletion of the chart.
#pragma once

#include <cstdint>

#include "chart/chart_records.h"
#include "platform/gdi.h"
#include "platform/types.h"

class CXChart;
class IXControl;
class IXDatabase;
class IXVM;
class ISeriesHandle;

// The second face of the manager and the handle objects.
class IChartRelease {
 public:
  virtual void DeletingDestructor(unsigned flags) = 0;  // 0
  virtual int32_t ReleaseSecond() = 0;                  // 1

 protected:
  ~IChartRelease() = default;
};

class IChartHandle {
 public:
  virtual intptr_t GetInterfaceId() { return 5; }        // 0
  virtual intptr_t GetInterfaceVersion() { return 1; }   // 1
  virtual intptr_t GetComponentNumber() { return 6; }    // 2
  virtual void Reserved3() {}                            // 3
  virtual void Reserved4() {}                            // 4
  virtual void Reserved5() {}                            // 5
  virtual int32_t AddRef() = 0;                          // 6
  virtual int32_t Release() = 0;                         // 7
  virtual int32_t GetRefCount() = 0;                     // 8
  virtual int32_t IsAttached() = 0;                      // 9
  virtual int32_t IsOwner() = 0;                         // 10
  virtual void Detach() = 0;                             // 11
  virtual const WCHAR* GetName() = 0;                    // 12
  virtual void Rename(const WCHAR* text) = 0;            // 13
  virtual void SetDestinationControl(IXControl* control) = 0;  // 14
  virtual void Reserved15() {}                           // 15
  virtual void ResetDestination(int32_t flag) = 0;       // 16
  virtual void Draw(IXVM* vm, IXDatabase* database) = 0;       // 17
  virtual void BindHost(IXVM* vm, IXDatabase* database) = 0;   // 18
  virtual void* GetUserWord() = 0;                       // 19
  virtual void SetUserWord(void* word) = 0;              // 20
  virtual int32_t HitZone(const POINT* point, ChartRect* out, int32_t zone) = 0;  // 21
  virtual const WCHAR* GetTitle(int32_t index) = 0;      // 22
  virtual int32_t SetTitle(int32_t index, const WCHAR* text) = 0;  // 23
  virtual int32_t GetFont(int32_t index, ChartFontRecord** block) = 0;        // 24
  virtual int32_t SetFont(int32_t index, const ChartFontRecord* block) = 0;   // 25
  virtual int32_t GetAxisBlock(ChartAxisBlock** block) = 0;                   // 26
  virtual int32_t SetAxisBlock(const ChartAxisBlock* block) = 0;              // 27
  virtual int32_t GetStyleBlock(ChartStyleBlock** block) = 0;                 // 28
  virtual int32_t SetStyleBlock(const ChartStyleBlock* block) = 0;            // 29
  virtual int32_t Get3DBlock(Chart3DBlock** block) = 0;                       // 30
  virtual int32_t Set3DBlock(const Chart3DBlock* block) = 0;                  // 31
  virtual ISeriesHandle* GetSeries(int32_t index) = 0;   // 32
  virtual int32_t GetSeriesCount() = 0;                  // 33
  virtual ISeriesHandle* AddSourceSeries(int32_t index, const void* block) = 0;  // 34
  virtual int32_t ReplaceSeries(int32_t index, ISeriesHandle* series) = 0;       // 35
  virtual int32_t RemoveSeries(ISeriesHandle* series) = 0;                       // 36
  virtual int32_t DeleteSeries(int32_t index) = 0;       // 37
  virtual int32_t DeleteAllSeries() = 0;                 // 38
  virtual void Reserved39() {}                           // 39
  virtual int32_t FoldType(int32_t type) = 0;            // 40
  virtual int32_t GetShowFlags(int32_t* flags, int32_t count) = 0;        // 41
  virtual int32_t SetShowFlags(const int32_t* flags, int32_t count) = 0;  // 42
  virtual ISeriesHandle* GetCategoryLabels() = 0;        // 43
  virtual int32_t SetCategoryLabels(ISeriesHandle* series) = 0;  // 44

 protected:
  ~IChartHandle() = default;
};

// The block AddSourceSeries takes: its size (at most sizeof), the source
// kind and the three source texts.
struct SourceSeriesBlock {
  intptr_t size;
  intptr_t kind;
  const WCHAR* text1;
  const WCHAR* text2;
  const WCHAR* text3;
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(SourceSeriesBlock) == 20);
#endif

class CXChartProxy;

class CXChartHandle final : public IChartHandle, public IChartRelease {
 public:
  // A handle on chart, which now points back to it; owner: made by the
  // manager's CreateChart, so that releasing it deletes the chart. Count 0.
  CXChartHandle(CXChart* chart, CXChartProxy* proxy, bool owner);

  int32_t AddRef() override;
  int32_t Release() override;
  int32_t GetRefCount() override { return m_refCount; }
  int32_t IsAttached() override { return m_chart != nullptr ? 1 : 0; }
  int32_t IsOwner() override { return m_owner; }
  void Detach() override;
  const WCHAR* GetName() override;
  void Rename(const WCHAR* text) override {}
  void SetDestinationControl(IXControl* control) override;
  void ResetDestination(int32_t flag) override;
  void Draw(IXVM* vm, IXDatabase* database) override;
  void BindHost(IXVM* vm, IXDatabase* database) override;
  void* GetUserWord() override;
  void SetUserWord(void* word) override;
  int32_t HitZone(const POINT* point, ChartRect* out, int32_t zone) override;
  const WCHAR* GetTitle(int32_t index) override;
  int32_t SetTitle(int32_t index, const WCHAR* text) override;
  int32_t GetFont(int32_t index, ChartFontRecord** block) override;
  int32_t SetFont(int32_t index, const ChartFontRecord* block) override;
  int32_t GetAxisBlock(ChartAxisBlock** block) override;
  int32_t SetAxisBlock(const ChartAxisBlock* block) override;
  int32_t GetStyleBlock(ChartStyleBlock** block) override;
  int32_t SetStyleBlock(const ChartStyleBlock* block) override;
  int32_t Get3DBlock(Chart3DBlock** block) override;
  int32_t Set3DBlock(const Chart3DBlock* block) override;
  ISeriesHandle* GetSeries(int32_t index) override;
  int32_t GetSeriesCount() override;
  ISeriesHandle* AddSourceSeries(int32_t index, const void* block) override;
  int32_t ReplaceSeries(int32_t index, ISeriesHandle* series) override;
  int32_t RemoveSeries(ISeriesHandle* series) override;
  int32_t DeleteSeries(int32_t index) override;
  int32_t DeleteAllSeries() override;
  int32_t FoldType(int32_t type) override;
  int32_t GetShowFlags(int32_t* flags, int32_t count) override;
  int32_t SetShowFlags(const int32_t* flags, int32_t count) override;
  ISeriesHandle* GetCategoryLabels() override;
  int32_t SetCategoryLabels(ISeriesHandle* series) override;

  void DeletingDestructor(unsigned flags) override;
  int32_t ReleaseSecond() override { return Release(); }

  CXChart* GetChart() const { return m_chart; }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  // The chart forgets a handle freed while it lives (an owning handle freed
  // this way only detaches).
  ~CXChartHandle();
  // Every setter marks the chart as changed through its handle.
  void MarkChanged();

  CXChart* m_chart;  // cleared by the chart when it goes
  int32_t m_owner;
  int32_t m_reserved = 0;
  int32_t m_refCount = 0;
  CXChartProxy* m_proxy;  // used only while m_chart is set: the proxy owns it
};
