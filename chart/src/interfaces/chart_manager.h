// IChartManager: one per chart proxy, made when another component first
// asks for it. It creates and finds the proxy's charts by name, hands out
// their handles, and makes series, also from serialized blocks. It outlives
// its proxy while callers hold it, answering null and 0 from then on.
#pragma once

#include <cstdint>

#include "component/proxy_observer.h"
#include "interfaces/chart_handle.h"
#include "platform/types.h"

class CXChartProxy;
class ISeriesHandle;

class IChartManager {
 public:
  virtual intptr_t GetInterfaceId() { return 3; }        // 0
  virtual intptr_t GetInterfaceVersion() { return 1; }   // 1
  virtual intptr_t GetComponentNumber() { return 6; }    // 2
  virtual void Reserved3() {}                            // 3
  virtual void Reserved4() {}                            // 4
  virtual void Reserved5() {}                            // 5
  virtual int32_t AddRef() = 0;                          // 6
  virtual int32_t Release() = 0;                         // 7
  virtual int32_t IsAlive() = 0;                         // 8
  virtual IChartHandle* CreateChart(const WCHAR* name, int32_t type) = 0;  // 9
  virtual int32_t ReleaseChart(IChartHandle* handle) = 0;                  // 10
  virtual IChartHandle* FindChart(const WCHAR* name) = 0;                  // 11
  virtual ISeriesHandle* NewNumericSeries() = 0;                           // 12
  virtual ISeriesHandle* NumericSeriesFromBlock(const void* block, intptr_t unread,
                                                void* description, IChartHandle* chart) = 0;  // 13
  virtual intptr_t GetConstant14() { return 0; }         // 14
  virtual ISeriesHandle* NewTextSeries() = 0;            // 15
  virtual ISeriesHandle* TextSeriesFromBlock(const void* block, intptr_t unread, void* description,
                                             IChartHandle* chart) = 0;  // 16

 protected:
  ~IChartManager() = default;
};

class CXChartManager final : public IChartManager, public IChartRelease, public CXProxyObserver {
 public:
  // The proxy holds the first reference.
  explicit CXChartManager(CXChartProxy* proxy);

  int32_t AddRef() override { return m_refCount++; }
  int32_t Release() override;
  int32_t IsAlive() override { return m_proxy != nullptr ? 1 : 0; }
  IChartHandle* CreateChart(const WCHAR* name, int32_t type) override;
  // Deletes an owning handle's chart at its last reference, only when this
  // proxy's table holds that very chart under its name; otherwise the
  // handle just detaches.
  int32_t ReleaseChart(IChartHandle* handle) override;
  IChartHandle* FindChart(const WCHAR* name) override;
  ISeriesHandle* NewNumericSeries() override;
  ISeriesHandle* NumericSeriesFromBlock(const void* block, intptr_t unread, void* description,
                                        IChartHandle* chart) override;
  ISeriesHandle* NewTextSeries() override;
  ISeriesHandle* TextSeriesFromBlock(const void* block, intptr_t unread, void* description,
                                     IChartHandle* chart) override;

  void DeletingDestructor(unsigned flags) override;
  int32_t ReleaseSecond() override { return Release(); }
  void ProxyDestroyed() override;

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXChartManager() = default;

  int32_t m_refCount = 1;
  CXChartProxy* m_proxy;
};

namespace chart {

// The proxy's manager, made on first use, with one reference for the
// caller; null for a null proxy or out of memory.
IChartManager* ManagerOf(CXChartProxy* proxy);

}  // namespace chart
