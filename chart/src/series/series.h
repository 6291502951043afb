// CXSeries: the reference-counted base of the chart's series. Its primary
// table (slots 0-7) is what the data sources feed; ISeriesHandle and
// ISeriesObject are the faces other components and the host see. The
// numeric and text series derive from it. The object's words, in order:
// its own table, the count, the ISeriesHandle table, the ISeriesObject
// table, then the fields; a peer given the object by ISeriesHandle slot 10
// finds ISeriesObject at the fourth word.
#pragma once

#include <climits>
#include <cstdint>

#include "chart/chart_errors.h"
#include "framework/ref_counted.h"
#include "series/series_interfaces.h"
#include "series/series_source.h"

class CXValue;
class IXArrayVariable;

class CXSeries : public CXRefCounted, public ISeriesHandle, public ISeriesObject {
 public:
  // ---- primary slots (0 and 1 are CXRefCounted's) ----
  // slot 0: deletes the source first, then the series (each class).
  void DeletingDestructor(unsigned flags) override = 0;
  // slot 1: drops a reference; at 0 the series is destroyed and 0 answered.
  int32_t Release() override;
  // slot 2: appends the array element the locator designates.
  virtual void AppendArrayElement(IXArrayVariable* array, const void* locator, CXError* error,
                                  int32_t element_type, void* format_settings) = 0;
  // slot 3: appends a host value (the null flag set appends nothing useful:
  // the missing value or an empty text).
  virtual void AppendValue(CXValue* value, int32_t null_flag, int32_t kind,
                           void* format_settings) = 0;
  // slot 4: appends a value given as text.
  virtual void AppendText(const WCHAR* text) = 0;
  // slot 5: true when the index holds a value.
  virtual int32_t IsSet(int32_t index) = 0;
  // slot 6: announces n values to come.
  virtual void Reserve(int32_t n) = 0;
  // slot 7: the base resets the index bounds; derived classes also empty
  // their storage.
  virtual void Clear();

  // ---- ISeriesHandle and ISeriesObject slots shared by both classes ----
  int32_t AddRef() override;
  int32_t GetRefCount() override;
  CXSeries* GetSeriesObject() override;
  int32_t Serialize(void** block) override;
  void FreeBlock(void* block) override;
  const WCHAR* GetLabel() override;
  void SetLabel(const WCHAR* text) override;
  int32_t GetSourceKind() override;
  void SetSourceKind(int32_t kind) override;
  const WCHAR* GetSourceText1() override;
  const WCHAR* GetSourceText2() override;
  const WCHAR* GetSourceText3() override;
  int32_t SetSourceTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) override;
  int32_t GetAutoRefresh() override;
  void SetAutoRefresh(int32_t flag) override;
  int32_t GetThickness() override;
  void SetThickness(int32_t thickness) override;
  COLORREF GetColor() override;
  void SetColor(COLORREF colour) override;
  CXSeries* AddRefSeries() override;
  int32_t GetProperty(int32_t index, IXPropertyValue* value, CXError* error) override;
  int32_t SetProperty(int32_t index, IXPropertyValue* value, CXError* error) override;
  int32_t GetValueAt(int32_t index, double* value) override;
  int32_t SetValueAt(int32_t index, double value, CXError* error) override;

  // Replaces the source by a new one of the description's kind, which then
  // takes the description. Answers the new source's verdict; *error holds
  // the reason of a refusal (60003 unknown kind, 60015 no memory or the
  // series is being filled). The series is cleared by the new source.
  // When memory runs out while the new source takes the description, the
  // old source stays (none for a series still being made) and so do the
  // series' values: 0 and 60015.
  int32_t SetSource(const SourceDescription* description, uint32_t* error);
  CXSeriesSource* GetSource() const { return m_source; }
  // Slot 7, which a source runs as it is made and deleted; held back while
  // SetSource tries a new source, so that a failed try changes nothing.
  void ClearForSource() {
    if (!m_keepsContents) Clear();
  }

  int32_t GetLowIndex() const { return m_lowIndex; }
  int32_t GetHighIndex() const { return m_highIndex; }
  bool HasIndexes() const { return m_lowIndex <= m_highIndex; }

  // While a series is being filled its source may not be replaced: the fill
  // runs inside that source.
  void BeginBusy() { ++m_busyCount; }
  void EndBusy() { --m_busyCount; }
  bool IsBusy() const { return m_busyCount > 0; }

 protected:
  // Count 0 and empty bounds; the derived constructor installs the source
  // (InstallSource), which must succeed before the series is used.
  CXSeries();
  ~CXSeries();

  // Makes the default source or the described one; false when out of memory
  // or refused (error set).
  bool InstallSource(const SourceDescription* description, uint32_t* error);
  // The last step of each class's factory: series (null when it could not
  // be made) with its source installed, or null with *error set and the
  // series destroyed.
  template <class T>
  static T* WithSource(T* series, const SourceDescription* description, uint32_t* error) {
    if (series == nullptr) {
      if (error != nullptr) *error = chart::kErrorInternal;
      return nullptr;
    }
    if (!series->InstallSource(description, error)) {
      series->DeletingDestructor(1);
      return nullptr;
    }
    return series;
  }
  // Deletes the source while the series is whole (the source clears it as
  // it goes); the first step of every class's slot 0.
  void DeleteSource();
  void WidenIndexBounds(int32_t index);
  void ResetIndexBounds();

 private:
  CXSeriesSource* m_source = nullptr;
  int32_t m_sourceKind = kSourceProgramming;
  int32_t m_lowIndex = INT_MAX;
  int32_t m_highIndex = INT_MIN;
  int32_t m_busyCount = 0;
  bool m_keepsContents = false;
};
