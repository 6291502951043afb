// CXSeriesList: the series of one chart. Numbered value series (numbers from
// 1, slot i holds series i + 1 or nothing) and one series of category
// labels, with the bounds over all series that drawing reads, series made on
// demand with palette colours, and the refresh that precedes every draw.
//
// Series numbers: -1 names the category labels where an operation accepts
// it; 0 means every series in SetThickness and SetAutoRefresh.
#pragma once

#include <climits>
#include <cstdint>

#include "framework/array.h"
#include "framework/ref_holder.h"
#include "series/numeric_series.h"
#include "series/text_series.h"

class CXChart;

class CXSeriesList {
 public:
  // Empty, with a category-label series of its own.
  CXSeriesList();
  // Releases every series and the label series.
  ~CXSeriesList();
  CXSeriesList(const CXSeriesList&) = delete;
  CXSeriesList& operator=(const CXSeriesList&) = delete;

  // Number of slots (the highest series number that has a slot).
  int32_t GetCount() const { return m_slots.GetCount(); }
  // Series n; null for n < 1 or above the cap. With create, an empty slot
  // gets a new series (palette colour of n, the default thickness) and the
  // slots up to n are made; without it nothing changes.
  CXNumericSeries* GetSeries(int32_t n, bool create);
  bool Exists(int32_t n) const;

  // The storing operations answer 0 when the series can't be made or the
  // store fails.
  int32_t SetValue(int32_t n, int32_t index, double value);
  int32_t AppendValue(int32_t n, double value);
  // The value at the index (missing or absent reads 0.0) plus increment.
  int32_t IncreaseValue(int32_t n, int32_t index, double increment);
  // 1 and the value when series n holds one at the index.
  int32_t GetValue(int32_t n, int32_t index, double* value) const;

  int32_t SetColor(int32_t n, COLORREF colour);
  // The series colour; the palette entry of n when the series is absent or
  // automatic (-1).
  COLORREF GetColor(int32_t n) const;
  int32_t SetThickness(int32_t n, int32_t thickness);
  int32_t GetThickness(int32_t n) const;
  int32_t SetAutoRefresh(int32_t n, int32_t flag);
  int32_t GetAutoRefresh(int32_t n) const;
  int32_t SetLabel(int32_t n, const WCHAR* text);
  const WCHAR* GetLabel(int32_t n) const;

  // Removes slot n - 1 (later series move down one number).
  void DeleteSeries(int32_t n);
  // See CXSeries::SetSource; n -1 is the label series, n >= 1 makes the
  // series when needed (kept only when the source accepts).
  int32_t SetSource(int32_t n, const SourceDescription* description, uint32_t* error);

  // 0-based slot access for the chart handle.
  CXNumericSeries* GetAt(int32_t i) const;
  int32_t ReplaceAt(int32_t i, CXNumericSeries* series);
  // Holds the text series behind the handle instead of the current labels;
  // 0 (labels kept) for a null handle or a series that holds no texts.
  int32_t SetCategoryLabelSeries(ISeriesHandle* handle);
  CXTextSeries* GetLabels() const { return m_labels.Get(); }

  // Shares every series of other at the same numbers, copies the default
  // thickness, then exchanges the two lists' label series.
  void CopyFrom(CXSeriesList& other);
  // Releases every series; the label series stays.
  void Clear();
  void RecomputeBounds();
  void ResetBounds();
  // Refills every pending source before a draw and merges the bounds.
  // Answers 1 when every fill succeeded.
  int32_t Refresh(CXChart* chart);
  // Reads every data-file item source without a key, one pass per file
  // whatever the sources' flags say; the sources read are no longer pending.
  void RefreshItemFiles(CXChart* chart);

  int32_t GetLowIndex() const { return m_lowIndex; }
  int32_t GetHighIndex() const { return m_highIndex; }
  double GetMinimum() const { return m_minimum; }
  double GetMaximum() const { return m_maximum; }
  int32_t GetDefaultThickness() const { return m_defaultThickness; }
  bool IsAllInteger() const { return m_allInteger != 0; }

 private:
  CXNumericSeries** Slots() const { return static_cast<CXNumericSeries**>(m_slots.GetData()); }
  // Null slots up to count; false when out of memory.
  bool ExtendTo(int32_t count);
  CXNumericSeries* MakeSeries(int32_t n, const SourceDescription* description, uint32_t* error);
  void MergeSeries(const CXNumericSeries& series);
  // Runs the series' fill when its source is pending (1 when not); the
  // series is marked busy meanwhile so that its source stays in place.
  static int32_t FillSeries(CXSeries& series, CXChart* chart, int32_t number);
  void WidenIndex(int32_t index);
  void WidenValue(double value);

  CXArray m_slots;
  RefHolder<CXTextSeries> m_labels;
  int32_t m_lowIndex;
  int32_t m_highIndex;
  double m_minimum;
  double m_maximum;
  int32_t m_defaultThickness;
  int32_t m_allInteger;
};
