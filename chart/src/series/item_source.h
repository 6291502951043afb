// CXItemSource: an item of a data file, read record by record in the order
// of a key (grSourceSeries with grItem). Sources without a key are read by
// the series list's grouped pass, one reading per file.
#pragma once

#include "framework/wide_string.h"
#include "framework/host_interfaces.h"
#include "series/series_source.h"

class CXItemSource final : public CXSeriesSource {
 public:
  explicit CXItemSource(CXSeries* series);

  void DeletingDestructor(unsigned flags) override;
  // File, item and key.
  const WCHAR* GetText1() override;
  const WCHAR* GetText2() override;
  const WCHAR* GetText3() override;
  void SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) override;
  int32_t GetKind() override;
  int32_t Fill(CXChart* chart, int32_t series_number) override;
  // Checks file and item with the program's data files (60017, 60018);
  // a refused description leaves the source's texts as they were.
  int32_t TakeDescription(const SourceDescription* description, uint32_t* error) override;

  const CXWString& GetFile() const { return m_file; }
  const CXWString& GetItem() const { return m_item; }
  bool HasKey() const { return !m_key.IsEmpty(); }

  // Appends the value of the item that the reader reads in the current
  // record (the grouped pass reads records for several sources at once).
  static void AppendRecordValue(CXSeries* series, IXItemReader* reader, void* format_settings);
  // Reads attach the data files to the chart's program once the component
  // has been started.
  static bool ShouldAttach(CXChart* chart);
  // The key the program names for reading a file without one (empty when
  // it names none).
  static CXWString DefaultKey(IXDatabase* database, const WCHAR* file);

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXItemSource() = default;

  // The file and item checks of a new description, run between Attach and
  // Detach: the file and the item named and known to the data files (a file
  // not yet declared is declared with the key), the key kept only when it
  // names an item of the file. *error gets the refusal; *key the key.
  int32_t CheckFile(IXDatabase* database, const SourceDescription& description, CXWString* key,
                    uint32_t* error);

  CXWString m_file;
  CXWString m_item;
  CXWString m_key;
};
