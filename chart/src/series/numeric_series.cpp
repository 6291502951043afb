/*
 * Stores doubles under signed point indexes in one array of slots, with running bounds and an
 * all-integer flag beside them. Array elements, host values and texts are each turned into a
 * double, or into the missing value when that fails, and go through Append to SetValue, which
 * updates bounds and flag. Reads go through GetValue, which tells an index outside the storage
 * from a slot holding the missing value.
 */
#include "series/numeric_series.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "chart/chart_errors.h"
#include "framework/allocation_failures.h"
#include "framework/error.h"
#include "framework/host_interfaces.h"
#include "framework/value.h"
#include "series/missing_value.h"
#include "masks/number_text.h"
#include "series/slot_growth.h"

namespace {

constexpr int kInitialGrowStep = 10;
// Host type codes read and written by the series properties.
constexpr int32_t kHostBoolean = 1;
constexpr int32_t kHostUInt32 = 4;
constexpr int32_t kHostInt32 = 8;
constexpr uint32_t kHostDouble = 12;
constexpr int32_t kHostWideText = 18;

// The series properties, in the order of the chart's property table.
enum SeriesProperty : int32_t {
  kPropertyColour = 0,
  kPropertyLegend = 1,
  kPropertyThickness = 2,
  kPropertyAutoRefresh = 3,
  kPropertyMinValue = 4,
  kPropertyMaxValue = 5,
  kPropertySource = 6,
  kPropertySourceDescription = 7,
};

void SetNoProperty(CXError* error) {
  if (error != nullptr) error->SetError(chart::kErrorNoProperty);
}

}  // namespace

CXNumericSeries::CXNumericSeries(COLORREF colour, int32_t thickness)
    : m_colour(colour), m_thickness(thickness), m_values(sizeof(double), kInitialGrowStep, 30) {
  ResetValueBounds();
}

CXNumericSeries* CXNumericSeries::Create(COLORREF colour, int32_t thickness,
                                         const SourceDescription* description, uint32_t* error) {
  return WithSource(NotedIfNull(new (std::nothrow) CXNumericSeries(colour, thickness)), description, error);
}

void CXNumericSeries::DeletingDestructor(unsigned flags) {
  DeleteSource();
  DestroyInstance(this, flags);
}

// The bounds start inverted, so the first finite value replaces both; GetProperty recognises these
// same limits as bounds never set.
void CXNumericSeries::ResetValueBounds() {
  m_minimum = DBL_MAX;
  m_maximum = -DBL_MAX;
  m_integer = 1;
}

// Fills every slot up to the wanted one with the missing value before storing. Index 3 in an empty
// series has slot 6, so slots 0 to 6 are added, and indexes 0, -1, 1, -2, 2 and -3 then exist
// without a value.
int32_t CXNumericSeries::SetValue(int32_t index, double value) {
  const int64_t slot = IndexToSlot(index);
  if (!chart::ReserveSlot(m_values, slot)) return 0;
  const double missing = MissingValue();
  while (slot >= m_values.GetCount()) {
    if (m_values.Add(&missing) == 0) return 0;
  }
  value = chart::StoredValue(value);
  double& stored = Values()[slot];
  // An index counts once its slot has been stored, even with the missing
  // value.
  if (IsMissingValue(stored)) WidenIndexBounds(index);
  stored = value;
  if (!IsMissingValue(value)) {
    // Bounds only widen: overwriting the largest value with a smaller one leaves m_maximum as it
    // was until Clear.
    if (!(m_minimum < value)) m_minimum = value;
    if (!(m_maximum > value)) m_maximum = value;
    // For 2.5 the difference is -0.5, which clears the flag; for 3.0 it is 0. Once cleared, the
    // flag stays so until Clear.
    const double fraction = std::floor(value) - value;
    if (!(-1e-6 < fraction && fraction < 1e-6)) m_integer = 0;
  }
  chart::FollowGrowStep(m_values);
  return 1;
}

// Continues after the highest index stored, not after the last call: following SetValue at 10, the
// next value goes to 11. The empty case is apart because the highest index is then INT_MIN.
int32_t CXNumericSeries::Append(double value) {
  if (m_values.GetCount() == 0) return SetValue(1, value);
  if (GetHighIndex() == INT_MAX) return 0;
  return SetValue(GetHighIndex() + 1, value);
}

// The value is written only when 1 is answered, so a caller's default survives; exists alone
// separates a missing value from an index outside the storage.
int32_t CXNumericSeries::GetValue(int32_t index, double* value, int32_t* exists) const {
  const int64_t slot = IndexToSlot(index);
  if (slot >= m_values.GetCount()) {
    if (exists != nullptr) *exists = 0;
    return 0;
  }
  if (exists != nullptr) *exists = 1;
  const double stored = Values()[slot];
  if (IsMissingValue(stored)) return 0;
  if (value != nullptr) *value = stored;
  return 1;
}

void CXNumericSeries::AppendArrayElement(IXArrayVariable* array, const void* locator,
                                         CXError* error, int32_t, void*) {
  double value = MissingValue();
  if (array == nullptr || array->GetDoubleElement(&value, locator, error) == 0) {
    // The failed call may have written to value, so it is set again. A failed element still takes
    // up an index, which keeps later ones in position.
    value = MissingValue();
  }
  Append(value);
}

// The code is checked again after the conversion, so CopyData fills number only from a double; a
// null or unconvertible value is appended as missing.
void CXNumericSeries::AppendValue(CXValue* value, int32_t null_flag, int32_t, void*) {
  double number = MissingValue();
  if (value != nullptr && null_flag == 0 && !value->IsNull() &&
      value->ConvertTo(kHostDouble) < 100 && value->Code() == kHostDouble) {
    value->Storage()->CopyData(&number);
  }
  Append(number);
}

void CXNumericSeries::AppendText(const WCHAR* text) {
  double number = 0;
  if (!chart::ParseNumberText(text, &number)) number = MissingValue();
  Append(number);
}

int32_t CXNumericSeries::IsSet(int32_t index) { return GetValue(index, nullptr, nullptr); }

void CXNumericSeries::Reserve(int32_t n) { chart::ReserveAppends(m_values, n); }

void CXNumericSeries::Clear() {
  CXSeries::Clear();
  m_values.RemoveAll();
  m_values.SetGrowStep(kInitialGrowStep);
  ResetValueBounds();
}

const WCHAR* CXNumericSeries::GetLabel() { return m_label.GetText(); }

void CXNumericSeries::SetLabel(const WCHAR* text) { m_label.Assign(text); }

int32_t CXNumericSeries::GetThickness() { return m_thickness; }

void CXNumericSeries::SetThickness(int32_t thickness) { m_thickness = thickness; }

COLORREF CXNumericSeries::GetColor() { return m_colour; }

void CXNumericSeries::SetColor(COLORREF colour) { m_colour = colour; }

int32_t CXNumericSeries::GetProperty(int32_t index, IXPropertyValue* value, CXError* error) {
  if (value == nullptr) return 0;
  switch (index) {
    case kPropertyColour:
      value->SetInteger(static_cast<int32_t>(m_colour));
      return 1;
    case kPropertyLegend:
      value->SetText(m_label.GetText());
      return 1;
    case kPropertyThickness:
      value->SetInteger(m_thickness);
      return 1;
    case kPropertyAutoRefresh:
      value->SetBoolean(GetAutoRefresh());
      return 1;
    case kPropertyMinValue:
      // A bound never set reads 0.0.
      value->SetDouble(m_minimum == DBL_MAX ? 0.0 : m_minimum);
      return 1;
    case kPropertyMaxValue:
      value->SetDouble(m_maximum == -DBL_MAX ? 0.0 : m_maximum);
      return 1;
    case kPropertySource:
      value->SetInteger(GetSource()->GetKind());
      return 1;
    case kPropertySourceDescription: {
      const WCHAR* text1 = GetSource()->GetText1();
      CXWString description(text1 != nullptr ? text1 : u"");
      // Only this kind joins two texts: "Book" and "Price" read as "Book.Price".
      if (GetSource()->GetKind() == kSourceItem) {
        description.AppendChar(u'.');
        description.Append(GetSource()->GetText2());
      }
      value->SetText(description.GetText());
      return 1;
    }
    default:
      SetNoProperty(error);
      return 0;
  }
}

// Each value is read into a local first, so a failed read leaves the field unchanged. The bounds
// and source properties cannot be set and end in the default case.
int32_t CXNumericSeries::SetProperty(int32_t index, IXPropertyValue* value, CXError* error) {
  if (value == nullptr) return 0;
  switch (index) {
    case kPropertyColour: {
      uint32_t colour = 0;
      if (value->ReadAs(kHostUInt32, &colour) == 0) return 0;
      m_colour = colour;
      return 1;
    }
    case kPropertyLegend: {
      const WCHAR* text = nullptr;
      if (value->ReadAs(kHostWideText, &text) == 0) return 0;
      m_label.Assign(text);
      return 1;
    }
    case kPropertyThickness: {
      int32_t thickness = 0;
      if (value->ReadAs(kHostInt32, &thickness) == 0) return 0;
      m_thickness = thickness;
      return 1;
    }
    case kPropertyAutoRefresh: {
      int32_t flag = 0;
      if (value->ReadAs(kHostBoolean, &flag) == 0) return 0;
      SetAutoRefresh(flag);
      return 1;
    }
    default:
      SetNoProperty(error);
      return 0;
  }
}

// Answers 1 in every case: an index outside the storage gives 0.0, a slot without a value gives
// the missing value.
int32_t CXNumericSeries::GetValueAt(int32_t index, double* value) {
  if (value == nullptr) return 1;
  int32_t exists = 0;
  double stored = 0;
  if (GetValue(index, &stored, &exists) != 0) {
    *value = stored;
  } else {
    *value = exists != 0 ? MissingValue() : 0.0;
  }
  return 1;
}

int32_t CXNumericSeries::SetValueAt(int32_t index, double value, CXError* error) {
  if (SetValue(index, value) != 0) return 1;
  // Every failure of SetValue is reported under this one code, whether the cap or memory stopped
  // it.
  if (error != nullptr) error->SetError(chart::kErrorDataCapacity);
  return 0;
}
