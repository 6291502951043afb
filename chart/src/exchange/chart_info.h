// CXChartInfo: a chart's hit-test record. A full query runs the chart
// class's hit test (class slot 4) at a point and keeps its answers; a short
// query answers another item of the last full query. The class tests write
// the answers through the setters below.
//
// Two flags: the answers are valid from the first full query on, and the
// same point is not tested again while the cache is valid. Each drawing
// clears only the cache (ForgetPoint): a full query after a redraw tests
// afresh, a short one still answers the last full query.
#pragma once

#include <cstdint>

class CXChart;
class CXValue;

// The information kinds of grInfoXY.
enum : int32_t {
  kInfoSeries = 0,
  kInfoCategory = 1,
  kInfoValue = 2,     // also the X value and the minimum
  kInfoYValue = 3,    // also the maximum
  kInfoStartValue = 4,
  kInfoEndValue = 5,
  kInfoValueCount = 4,  // kinds 2-5 carry doubles
};

class CXChartInfo {
 public:
  CXChartInfo() { Reset(); }
  // A fresh record for the owner: no point tested.
  void Initialise(CXChart* owner);
  // Forgets everything; the record designates no chart any more.
  void Finish() { Initialise(nullptr); }
  CXChart* GetOwner() const { return m_owner; }

  // 60015 without an owner, 60029 for a kind outside 0-5: false with the
  // error. False without an error for a value kind the chart's points do
  // not carry (kinds 3, 4 and 5 need 2, 3 and 4 values per point).
  bool CheckKind(int32_t kind, uint32_t& error) const;
  // The answer of kind at (x, y) into result; (y, x) is tested when the
  // chart's X axis is not horizontal. The class test runs unless the same
  // point was tested since the last drawing.
  bool Query(int32_t x, int32_t y, int32_t kind, CXValue& result, uint32_t& error);
  // The answer of kind of the last full query; 60026 before the first.
  bool QueryLast(int32_t kind, CXValue& result, uint32_t& error);
  // Nothing found: series and category -1, values missing.
  void Reset();
  // The next full query tests again, even at the same point.
  void ForgetPoint() { m_cacheValid = false; }

  void SetSeries(int32_t series) { m_series = series; }
  void SetCategory(int32_t category) { m_category = category; }
  // kind 2-5.
  void SetValue(int32_t kind, double value) { m_values[kind - kInfoValue] = value; }

 private:
  // Series and category as integers (-1 when none); a value only when not
  // missing (result left as it was).
  void GetAnswer(int32_t kind, CXValue& result) const;

  bool m_answersValid = false;
  bool m_cacheValid = false;
  int32_t m_lastX = -1;
  int32_t m_lastY = -1;
  int32_t m_series = -1;
  int32_t m_category = -1;
  double m_values[kInfoValueCount] = {};
  CXChart* m_owner = nullptr;
};
