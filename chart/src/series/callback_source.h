// CXCallbackSource: a procedure of the running program called once per
// value (grSourceSeries with grCallback). The procedure receives the chart's
// name, the series number (-1 for the category labels) and the call number
// from 1, and ends the series by answering nothing or a boolean.
#pragma once

#include "framework/wide_string.h"
#include "series/series_source.h"

class CXCallbackSource final : public CXSeriesSource {
 public:
  explicit CXCallbackSource(CXSeries* series);

  void DeletingDestructor(unsigned flags) override;
  // The procedure name; this kind has no texts 2 and 3.
  const WCHAR* GetText1() override;
  void SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) override;
  int32_t GetKind() override;
  // Calls the procedure until it ends the series, or until the series can
  // store no more: a procedure that always answers a number still ends.
  int32_t Fill(CXChart* chart, int32_t series_number) override;
  int32_t TakeDescription(const SourceDescription* description, uint32_t* error) override;
  // The procedure must exist (60016; its name is then emptied).
  int32_t CheckWithHost(const SourceDescription* description, uint32_t* error) override;

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXCallbackSource() = default;

  CXWString m_procedure;
};
