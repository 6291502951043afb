// CXChartEnvironment: what every chart of one proxy shares. It holds the
// platform's GradientFill (null: gradients are drawn as bands), the
// platform library it came from, the not-started flag, the host's services
// once the component is started, its owning proxy and a running program's
// interface held for the chart-object factory.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/types.h"

class CXChart;
class CXChartProxy;
class IXHost;
class IXVM;

class CXChartEnvironment {
 public:
  // Loads "CoreDll.dll" and looks GradientFill up in it.
  explicit CXChartEnvironment(CXChartProxy* owner);
  // Releases the held IXVM and frees the library.
  ~CXChartEnvironment();
  CXChartEnvironment(const CXChartEnvironment&) = delete;
  CXChartEnvironment& operator=(const CXChartEnvironment&) = delete;

  // slot 0
  virtual void DeletingDestructor(unsigned flags);

  // Keeps the host and clears the not-started flag; 1 when host is non-null.
  intptr_t Start(IXHost* host);
  void Stop() {}

  // The IXVM of the owner's current call; else the held one while it is
  // alive; else null.
  IXVM* GetCurrentVM();
  // Holds vm (one reference; the previous one is released).
  void SetHeldVM(IXVM* vm);

  GradientFillProc GetGradientFill() const { return m_gradientFill; }
  bool IsNotStarted() const { return m_notStarted != 0; }
  IXHost* GetHost() const { return m_host; }
  CXChartProxy* GetOwner() const { return m_owner; }
  // The owning proxy's chart of that name; null without an owner or chart.
  CXChart* FindChart(const WCHAR* name) const;

 private:
  GradientFillProc m_gradientFill = nullptr;
  HMODULE m_library = nullptr;
  int32_t m_notStarted = 1;
  IXHost* m_host = nullptr;
  CXChartProxy* m_owner;
  IXVM* m_heldVM = nullptr;
};
