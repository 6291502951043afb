// CXNumericSeries: a numbered series of doubles indexed by point (category)
// number, with its legend label, colour and line thickness.
#pragma once

#include "framework/array.h"
#include "framework/wide_string.h"
#include "series/series.h"

class CXNumericSeries final : public CXSeries {
 public:
  // A series with the default source (values given by the program), or with
  // the described source when description is not null. Null when out of
  // memory or when the source could not be made (*error then says why).
  static CXNumericSeries* Create(COLORREF colour, int32_t thickness,
                                 const SourceDescription* description, uint32_t* error);

  // ---- primary slots ----
  void DeletingDestructor(unsigned flags) override;
  void AppendArrayElement(IXArrayVariable* array, const void* locator, CXError* error,
                          int32_t element_type, void* format_settings) override;
  void AppendValue(CXValue* value, int32_t null_flag, int32_t kind,
                   void* format_settings) override;
  // A text that is not one finite number from its first to its last
  // character (leading white space allowed) appends the missing value.
  void AppendText(const WCHAR* text) override;
  int32_t IsSet(int32_t index) override;
  void Reserve(int32_t n) override;
  void Clear() override;

  // ---- interface slots the numeric series answers itself ----
  const WCHAR* GetLabel() override;
  void SetLabel(const WCHAR* text) override;
  int32_t GetThickness() override;
  void SetThickness(int32_t thickness) override;
  COLORREF GetColor() override;
  void SetColor(COLORREF colour) override;
  int32_t GetProperty(int32_t index, IXPropertyValue* value, CXError* error) override;
  int32_t SetProperty(int32_t index, IXPropertyValue* value, CXError* error) override;
  int32_t GetValueAt(int32_t index, double* value) override;
  int32_t SetValueAt(int32_t index, double value, CXError* error) override;

  // Stores v at the index; a value that is not finite is stored as the
  // missing value. Answers 0 when the slot lies beyond the cap or memory
  // runs out (nothing changed).
  int32_t SetValue(int32_t index, double value);
  // Stores at the highest index + 1, or at 1 when the series is empty; 0
  // when the highest index is already INT_MAX.
  int32_t Append(double value);
  // 1 and the value when the index holds one; 0 otherwise. exists is 1 when
  // the index lies inside the storage.
  int32_t GetValue(int32_t index, double* value, int32_t* exists) const;

  double GetMinimum() const { return m_minimum; }
  double GetMaximum() const { return m_maximum; }
  bool IsAllInteger() const { return m_integer != 0; }
  int GetSlotCount() const { return m_values.GetCount(); }

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);

  CXNumericSeries(COLORREF colour, int32_t thickness);
  ~CXNumericSeries() = default;

  double* Values() const { return static_cast<double*>(m_values.GetData()); }
  void ResetValueBounds();

  CXWString m_label;
  COLORREF m_colour;
  int32_t m_thickness;
  CXArray m_values;
  double m_minimum;
  double m_maximum;
  int32_t m_integer;
};
