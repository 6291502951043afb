// CXArraySource: an array variable of the running program (grSourceSeries
// with grTable): one-dimensional arrays, a column of a two-dimensional
// array, or a member of an array of objects.
#pragma once

#include <cstdint>

#include "framework/wide_string.h"
#include "framework/host_interfaces.h"
#include "series/series_source.h"

class CXArraySource final : public CXSeriesSource {
 public:
  explicit CXArraySource(CXSeries* series);

  void DeletingDestructor(unsigned flags) override;
  // The variable and the member; this kind has no text 3.
  const WCHAR* GetText1() override;
  const WCHAR* GetText2() override;
  void SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) override;
  int32_t GetKind() override;
  int32_t Fill(CXChart* chart, int32_t series_number) override;
  int32_t TakeDescription(const SourceDescription* description, uint32_t* error) override;
  // Text 2 names the member (array of objects) or the column from 1
  // (two-dimensional array).
  int32_t CheckWithHost(const SourceDescription* description, uint32_t* error) override;

  int32_t GetColumn() const { return m_column; }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXArraySource() = default;

  // Checks a variable the program has; 1 on acceptance.
  int32_t CheckVariable(IXArrayVariable* variable, const SourceDescription& description,
                        uint32_t* error);

  CXWString m_variable;
  int32_t m_column = -1;
  CXWString m_member;
};
