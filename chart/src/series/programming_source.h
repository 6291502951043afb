// CXProgrammingSource: values given by the program as one text, separated by
// ";" (grSourceSeries with grProgramming, and the default source of every
// series).
#pragma once

#include "framework/wide_string.h"
#include "series/series_source.h"

class CXProgrammingSource final : public CXSeriesSource {
 public:
  // Clears the series; auto-refresh starts off.
  explicit CXProgrammingSource(CXSeries* series);

  void DeletingDestructor(unsigned flags) override;
  // The values text; this kind has no texts 2 and 3.
  const WCHAR* GetText1() override;
  void SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) override;
  int32_t GetKind() override;
  // An empty values text leaves the series as it is (values given with
  // grAddData stay). Otherwise the series is refilled from the pieces of the
  // text; empty pieces are skipped.
  int32_t Fill(CXChart* chart, int32_t series_number) override;
  // Takes text 1 as the values text (empty when null); the program is not
  // asked, with or without the restore flag.
  int32_t TakeDescription(const SourceDescription* description, uint32_t* error) override;

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXProgrammingSource() = default;

  CXWString m_values;
};
