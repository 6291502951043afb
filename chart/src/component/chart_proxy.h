// component/: the chart component as the host sees it: its proxy with the
// chart and font tables, and the environment its charts share. Below it:
// render/, chart/, series/, core/; above it: functions/ and the library.
//
// CXChartProxy: the chart component's proxy, one per host context. It owns
// every chart (by name) and every font description (by number) made through
// it, and replaces slots 37 (destruction), 38 (start: the environment gets
// the host; every accepted start runs it) and 39 (stop: nothing).
#pragma once

#include <cstdint>

#include "component/chart_environment.h"
#include "component/proxy_observer.h"
#include "component/chart_table.h"
#include "component/font_table.h"
#include "framework/proxy.h"

class CXChart;
class CXFontDescription;

class CXChartProxy : public CXProxy {
 public:
  CXChartProxy();

  // slot 37: deletes every chart and font description, then the base.
  void DeletingDestructor(unsigned flags) override;
  // slot 38: 1 when the host is known, else 0 (the environment is marked
  // started either way).
  intptr_t ComponentStart() override;
  // slot 39
  intptr_t ComponentStop() override;

  CXChart* FindChart(const WCHAR* name) const;
  // Stores the chart under the name (an entry of that name gets the new
  // value: the caller deletes a previous chart first). False when the table
  // cannot grow; the caller still owns the chart.
  bool AddChart(const WCHAR* name, CXChart* chart);
  // Deletes the named chart and its entry; false when absent. name may be
  // the chart's own name buffer.
  bool DeleteChart(const WCHAR* name);

  CXFontDescription* FindFont(int32_t number) const;
  // As AddChart, for a font description.
  bool SetFont(int32_t number, CXFontDescription* description);
  bool DeleteFont(int32_t number);

  CXChartTable& Charts() { return m_charts; }
  CXFontTable& Fonts() { return m_fonts; }
  CXChartEnvironment& Environment() { return m_environment; }
  // The object told when the proxy is destroyed (the chart manager).
  void SetObserver(CXProxyObserver* observer) { m_observer = observer; }
  CXProxyObserver* GetObserver() const { return m_observer; }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXChartProxy();

  CXChartTable m_charts;
  CXFontTable m_fonts;
  CXChartEnvironment m_environment;
  CXProxyObserver* m_observer = nullptr;
};

// pQueryProxy 60: a new CXChartProxy, or null when out of memory.
CXProxy* CreateChartProxy();
