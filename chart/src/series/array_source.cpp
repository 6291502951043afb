/*
 * Feeds a series from an array variable of the program, which is held by name only. CheckWithHost
 * looks a new description up and, with CheckVariable, settles what Fill depends on: m_variable,
 * plus m_member for an array of objects or m_column for a two-dimensional array. Fill finds the
 * variable anew, as no reference is kept between the two, and appends elements in index order
 * until the series takes no more.
 */
#include "series/array_source.h"

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "framework/host_interfaces.h"
#include "framework/ref_counted.h"
#include "masks/number_text.h"
#include "series/local_error.h"
#include "series/series.h"

namespace {

enum : int32_t {
  kArrayOneDimension = 257,
  kArrayOfObjects = 258,
  kArrayTwoDimensions = 513,
};

}  // namespace

CXArraySource::CXArraySource(CXSeries* series) : CXSeriesSource(series, 1) {}

void CXArraySource::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

const WCHAR* CXArraySource::GetText1() { return m_variable.GetText(); }
const WCHAR* CXArraySource::GetText2() { return m_member.GetText(); }

void CXArraySource::SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR*) {
  m_variable.Assign(text1);
  m_member.Assign(text2);
}

int32_t CXArraySource::GetKind() { return kSourceArray; }

int32_t CXArraySource::TakeDescription(const SourceDescription* description, uint32_t* error) {
  return TakeCheckedDescription(description, error);
}

int32_t CXArraySource::CheckWithHost(const SourceDescription* description, uint32_t* error) {
  if (description->text1 == nullptr) {
    *error = chart::kErrorInternal;
    return 0;
  }
  // A restored description is taken without looking the variable up; a null text 2 leaves m_member
  // as it was.
  if (description->restore != 0) {
    m_variable.Assign(description->text1);
    if (description->text2 != nullptr) m_member.Assign(description->text2);
    return 1;
  }
  const RefHolder<IXArrayVariable> variable = RefHolder<IXArrayVariable>::Adopt(
      description->chart->GetVM()->FindVariable(description->text1, 0, 0));
  if (variable) return CheckVariable(variable.Get(), *description, error);
  // An unknown variable keeps its texts, so that the program can read back
  // what it asked for.
  m_variable.Assign(description->text1);
  // With no variable to tell what text 2 means, its form decides: "3" is kept as column 2, and a
  // text that does not parse to at least 1 as a member name.
  const int32_t column = chart::ParseIntegerText(description->text2);
  if (column >= 1) {
    m_column = column - 1;
  } else {
    m_member.Assign(description->text2);
  }
  *error = chart::kErrorArrayKind;
  return 0;
}

int32_t CXArraySource::CheckVariable(IXArrayVariable* variable,
                                     const SourceDescription& description, uint32_t* error) {
  const WCHAR* text2 = description.text2;
  // A refused member or column returns before m_variable is assigned, so the earlier name stays;
  // an unsupported kind stores the new name although it refuses.
  switch (variable->GetKind()) {
    case kArrayOneDimension:
      break;
    case kArrayOfObjects:
      if (text2 == nullptr || variable->FindMember(text2, 0, 0) != 0) {
        *error = chart::kErrorArrayMember;
        return 0;
      }
      m_member.Assign(text2);
      break;
    case kArrayTwoDimensions:
      if (text2 != nullptr && chart::ParseIntegerText(text2) < 1) {
        *error = chart::kErrorArrayColumn;
        return 0;
      }
      // Columns count from 1 in the text and from 0 in m_column: "3" gives 2, and no text means
      // the first column.
      m_column = text2 != nullptr ? chart::ParseIntegerText(text2) - 1 : 0;
      if (variable->FindColumn(m_column, 0, 0) != 0) {
        // Back to the unset mark, on which Fill appends nothing for a two-dimensional array.
        m_column = -1;
        *error = chart::kErrorArrayMember;
        return 0;
      }
      break;
    default:
      m_variable.Assign(description.text1);
      *error = chart::kErrorArrayKind;
      return 0;
  }
  m_variable.Assign(description.text1);
  return 1;
}

int32_t CXArraySource::Fill(CXChart* chart, int32_t) {
  if (!CanFill(chart)) return 0;
  // A missing name, variable, member or column is no failure: Fill answers 1 with nothing
  // appended, and 0 only when CanFill refuses.
  if (m_variable.IsEmpty()) return 1;
  const RefHolder<IXArrayVariable> variable =
      RefHolder<IXArrayVariable>::Adopt(chart->GetVM()->FindVariable(m_variable.GetText(), 0, 0));
  if (!variable) return 1;
  // One locator serves the whole loop: the switch sets the member or the column once, and only the
  // index changes per element. The member points at m_member's text, which must stay unchanged
  // until the loop ends.
  ArrayElementLocator locator{sizeof(ArrayElementLocator), 0, -1, nullptr, 0, 0};
  switch (variable->GetKind()) {
    case kArrayOneDimension:
      break;
    case kArrayOfObjects:
      if (m_member.IsEmpty()) return 1;
      locator.member = m_member.GetText();
      break;
    case kArrayTwoDimensions:
      if (m_column < 0) return 1;
      locator.column = m_column;
      break;
    default:
      return 1;
  }
  const RefHolder<IXFormatSettings> settings = AskFormatSettings(chart);
  const int32_t count = variable->GetCount();
  if (count < 0) return 1;
  CXSeries* series = GetSeries();
  series->Reserve(count);
  const int32_t element_type = static_cast<uint16_t>(variable->GetElementType());
  for (int32_t i = 0; i < count; ++i) {
    locator.index = i;
    const RefHolder<CXError> error = chart::MakeLocalError();
    const int32_t high_before = series->GetHighIndex();
    series->AppendArrayElement(variable.Get(), &locator, error.Get(), element_type, settings.Get());
    // A full series takes no more: stop rather than read every element.
    if (series->GetHighIndex() == high_before) break;
  }
  return 1;
}
