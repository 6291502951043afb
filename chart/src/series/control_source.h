// CXControlSource: the rows of a list box (grListBox) or of a table column
// (grTableColumn, named TABLE.COLUMN) of the running program's window, read
// through the host's object gate.
#pragma once

#include "framework/wide_string.h"
#include "framework/host_interfaces.h"
#include "series/series_source.h"


class CXControlSource final : public CXSeriesSource {
 public:
  CXControlSource(CXSeries* series, bool table_column);

  void DeletingDestructor(unsigned flags) override;
  // The control name; this kind has no texts 2 and 3.
  const WCHAR* GetText1() override;
  void SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) override;
  // 4 list box, 5 table column.
  int32_t GetKind() override;
  int32_t Fill(CXChart* chart, int32_t series_number) override;
  int32_t TakeDescription(const SourceDescription* description, uint32_t* error) override;
  // The control must exist (60019), unless the host says to trust names.
  int32_t CheckWithHost(const SourceDescription* description, uint32_t* error) override;

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXControlSource() = default;

  // The element that holds the rows' count: the table of a column, else
  // the element itself. One reference for the caller.
  IXElement* FindTable(IXVM* vm, IXElement* element) const;
  int32_t ReadRows(IXObjectGate* gate, IXElement* table, IXElement* element, void* settings);

  CXWString m_control;
  int32_t m_tableColumn;
};
