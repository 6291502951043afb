// CXTextSeries: texts indexed by point (category) number; the chart's
// category labels are one such series.
#pragma once

#include "framework/string_array.h"
#include "series/series.h"

class CXTextSeries final : public CXSeries {
 public:
  // With the default source, or the described one; null when out of memory
  // or when the source could not be made.
  static CXTextSeries* Create(const SourceDescription* description, uint32_t* error);

  void DeletingDestructor(unsigned flags) override;
  void AppendArrayElement(IXArrayVariable* array, const void* locator, CXError* error,
                          int32_t element_type, void* format_settings) override;
  void AppendValue(CXValue* value, int32_t null_flag, int32_t kind,
                   void* format_settings) override;
  void AppendText(const WCHAR* text) override;
  // Inside the storage and not empty.
  int32_t IsSet(int32_t index) override;
  void Reserve(int32_t n) override;
  void Clear() override;

  // Stores the text at the index (null reads as empty); the index bounds
  // always widen. 0 beyond the cap or out of memory.
  int32_t SetText(int32_t index, const WCHAR* text);
  // The text at the index, an empty text outside the storage.
  const WCHAR* GetText(int32_t index) const;
  int GetSlotCount() const { return m_texts.GetCount(); }

  // The text as dates (kind 24) or times (kind 25) are shown: through the
  // mask text of the host's date or time record. Other kinds, no settings
  // or no mask text leave it as it is.
  static void FormatDateTimeText(const WCHAR* text, CXWString* out, int32_t kind,
                                 void* format_settings);

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);

  CXTextSeries();
  ~CXTextSeries() = default;

  CXStringArray m_texts;
};
