// CXChartInfo: the hit-test record of a chart's last drawing. Here it holds
// its owner; the answers and the cache come with the hit test.
#pragma once

class CXChart;

class CXChartInfo {
 public:
  // A fresh record for the owner.
  void Initialise(CXChart* owner) { m_owner = owner; }
  // Forgets everything; the record designates no chart any more.
  void Finish() { m_owner = nullptr; }
  CXChart* GetOwner() const { return m_owner; }

 private:
  CXChart* m_owner = nullptr;
};
