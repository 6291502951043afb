/*
 * Answers hit-test questions about a chart from a small record of the last test. Query has the
 * owner's HitTest fill the record and reads one item from it, while QueryLast reads the same
 * record without testing. Initialise must supply an owner first, as both fail without one.
 */
#include "exchange/chart_info.h"

#include <utility>

#include "chart/chart.h"
#include "framework/value.h"
#include "series/missing_value.h"

void CXChartInfo::Initialise(CXChart* owner) {
  m_owner = owner;
  m_answersValid = false;
  m_cacheValid = false;
  m_lastX = -1;
  m_lastY = -1;
  Reset();
}

void CXChartInfo::Reset() {
  m_series = -1;
  m_category = -1;
  for (double& value : m_values) value = MissingValue();
}

bool CXChartInfo::CheckKind(int32_t kind, uint32_t& error) const {
  if (m_owner == nullptr) {
    error = chart::kErrorInternal;
    return false;
  }
  if (kind < kInfoSeries || kind > kInfoEndValue) {
    error = chart::kErrorHitInfoType;
    return false;
  }
  // Kind 3 needs two values per point, 4 three, 5 four.
  return kind <= kInfoValue || m_owner->GetValuesPerPoint() >= kind - 1;
}

bool CXChartInfo::Query(int32_t x, int32_t y, int32_t kind, CXValue& result, uint32_t& error) {
  if (!CheckKind(kind, error)) return false;
  // Swapped before the comparison, so the remembered point is in swapped coordinates too.
  if (m_owner->Applied().m_style.xAxisHorizontal == 0) std::swap(x, y);
  if (!m_cacheValid || x != m_lastX || y != m_lastY) {
    // Cleared first, so whatever the test does not set reads as -1 or missing and not as the
    // previous point's answer.
    Reset();
    m_owner->HitTest(x, y);
    m_lastX = x;
    m_lastY = y;
    m_answersValid = true;
    m_cacheValid = true;
  }
  GetAnswer(kind, result);
  return true;
}

bool CXChartInfo::QueryLast(int32_t kind, CXValue& result, uint32_t& error) {
  if (!CheckKind(kind, error)) return false;
  if (!m_answersValid) {
    error = chart::kErrorNoHitInfo;
    return false;
  }
  GetAnswer(kind, result);
  return true;
}

void CXChartInfo::GetAnswer(int32_t kind, CXValue& result) const {
  if (kind == kInfoSeries) {
    result.SetInt32(m_series);
  } else if (kind == kInfoCategory) {
    result.SetInt32(m_category);
  } else {
    // Kinds 2 to 5 map to indexes 0 to 3; CheckKind has already refused anything outside.
    const double value = m_values[kind - kInfoValue];
    if (!IsMissingValue(value)) result.SetDouble(value);
  }
}
