/*
 * Owns the charts and fonts through two tables that store bare pointers, so this class does the
 * deleting that the tables leave out. Start and stop pass on to the environment, which in turn
 * finds charts through this proxy.
 */
#include "component/chart_proxy.h"

#include "chart/chart.h"
#include "component/font_description.h"
#include "framework/destroy_instance.h"

CXChartProxy::CXChartProxy() : m_environment(this) {}

CXChartProxy::~CXChartProxy() {
  // The observer hears first, while the charts and fonts still exist.
  if (m_observer != nullptr) m_observer->ProxyDestroyed();
  m_observer = nullptr;
  // The objects are deleted while their entries stay linked, since the walk needs the nodes;
  // RemoveAll then drops the stale pointers. m_environment outlives this body, so the charts go
  // before it does.
  m_charts.ForEach([](const CXWString&, CXChart* chart) {
    if (chart != nullptr) chart->DeletingDestructor(1);
  });
  m_charts.RemoveAll();
  m_fonts.ForEach([](int32_t, CXFontDescription* font) {
    if (font != nullptr) font->DeletingDestructor(1);
  });
  m_fonts.RemoveAll();
}

void CXChartProxy::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

intptr_t CXChartProxy::ComponentStart() { return m_environment.Start(m_host); }

intptr_t CXChartProxy::ComponentStop() {
  m_environment.Stop();
  return 0;
}

CXChart* CXChartProxy::FindChart(const WCHAR* name) const {
  // A null name is looked up as the empty name, as in AddChart and DeleteChart, so both reach the
  // same entry.
  return m_charts.Find(name != nullptr ? name : u"");
}

bool CXChartProxy::AddChart(const WCHAR* name, CXChart* chart) {
  CXChart** slot = m_charts.SetAt(name != nullptr ? name : u"");
  if (slot == nullptr) return false;
  *slot = chart;
  return true;
}

bool CXChartProxy::DeleteChart(const WCHAR* name) {
  CXChart* chart = FindChart(name);
  if (chart == nullptr) return false;
  // Out of the table before the chart goes, as the name may be the chart's
  // own: a copy of it could fail and leave the table on a deleted chart.
  m_charts.RemoveKey(name != nullptr ? name : u"");
  chart->DeletingDestructor(1);
  return true;
}

CXFontDescription* CXChartProxy::FindFont(int32_t number) const { return m_fonts.Find(number); }

bool CXChartProxy::SetFont(int32_t number, CXFontDescription* description) {
  CXFontDescription** slot = m_fonts.SetAt(number);
  if (slot == nullptr) return false;
  *slot = description;
  return true;
}

bool CXChartProxy::DeleteFont(int32_t number) {
  CXFontDescription* font = FindFont(number);
  if (font == nullptr) return false;
  font->DeletingDestructor(1);
  // The key is a plain number that does not live in the font, so the entry can go after the
  // object.
  m_fonts.RemoveKey(number);
  return true;
}

CXProxy* CreateChartProxy() { return CXProxy::Create<CXChartProxy>(); }
