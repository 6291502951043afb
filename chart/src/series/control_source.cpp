/*
 * Feeds a series from the rows of a list box or table column, reading them through the host's
 * object gate. CheckWithHost settles the control name; Fill resolves it to an element, finds the
 * table that knows the row count, obtains the gate and hands all of them to ReadRows. There the
 * first row that reports a data type decides the date or time kind for itself and the rows after
 * it. The holders in Fill own the references, so the plain pointers given to ReadRows are good
 * only during that call.
 */
#include "series/control_source.h"

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "component/chart_environment.h"
#include "core/host_settings.h"
#include "framework/host_interfaces.h"
#include "framework/ref_counted.h"
#include "framework/value.h"
#include "series/local_error.h"
#include "series/series.h"

namespace {

// The first three are member numbers for the gate's ReadMember, the fourth is compared with an
// element's kind, and the last two are answers of the data type member.
enum : int32_t {
  kMemberCell = 1,
  kMemberDataType = 2,
  kMemberRowCount = 26,
  kElementWithoutDates = 7,
  kDataTypeDate = 20002,
  kDataTypeTime = 20003,
};

IXHost* HostOf(CXChart* chart) {
  if (chart == nullptr || chart->GetEnvironment() == nullptr) return nullptr;
  return chart->GetEnvironment()->GetHost();
}

// The gate's id of the program's object behind an element; 0 when none.
intptr_t ObjectIdOf(IXElement* element) {
  const RefHolder<IXElement> object = RefHolder<IXElement>::Adopt(element->GetElement());
  return object ? object->GetObjectId() : 0;
}

// Converts the value in place, so the caller's value changes. A status of 100 or more counts as
// failure and gives 0; a row count that cannot be converted therefore reads no rows.
int32_t ReadInteger(CXValue& value) {
  int32_t number = 0;
  if (value.ConvertTo(kHostTypeInt32) >= 100) return 0;
  value.GetInt32(&number);
  return number;
}

}  // namespace

CXControlSource::CXControlSource(CXSeries* series, bool table_column)
    : CXSeriesSource(series, 1), m_tableColumn(table_column ? 1 : 0) {}

void CXControlSource::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

const WCHAR* CXControlSource::GetText1() { return m_control.GetText(); }

void CXControlSource::SetTexts(const WCHAR* text1, const WCHAR*, const WCHAR*) {
  m_control.Assign(text1);
}

// m_tableColumn is kept as exactly 0 or 1 because it is added here: 4 + 0 is a list box, 4 + 1 a
// table column.
int32_t CXControlSource::GetKind() { return kSourceListBox + m_tableColumn; }

int32_t CXControlSource::TakeDescription(const SourceDescription* description, uint32_t* error) {
  return TakeCheckedDescription(description, error);
}

int32_t CXControlSource::CheckWithHost(const SourceDescription* description, uint32_t* error) {
  // Restoring comes before the host test, so a stored name can be taken back while no host is
  // there.
  if (description->restore != 0) {
    if (description->text1 == nullptr) return 0;
    m_control.Assign(description->text1);
    return 1;
  }
  if (HostOf(description->chart) == nullptr) {
    *error = chart::kErrorInternal;
    return 0;
  }
  // The chart can be used here without a test, since HostOf answers null for a null chart. The
  // element found only proves that the name exists; it is released again and just the name is
  // kept.
  if (description->text1 != nullptr && !chart::TrustsControlNames()) {
    const RefHolder<IXElement> element =
        RefHolder<IXElement>::Adopt(description->chart->GetVM()->FindControl(description->text1));
    if (!element) {
      *error = chart::kErrorField;
      return 0;
    }
  }
  m_control.Assign(description->text1);
  return 1;
}

IXElement* CXControlSource::FindTable(IXVM* vm, IXElement* element) const {
  if (m_tableColumn != 0) {
    const WCHAR* name = m_control.GetText();
    // The table's name is the part before the first dot: for "ORDERS.TOTAL" dot ends at 6 and the
    // prefix is "ORDERS".
    int dot = 0;
    while (name[dot] != 0 && name[dot] != u'.') ++dot;
    if (name[dot] == u'.') {
      const CXWString prefix(name, dot);
      IXElement* table = vm->FindControl(prefix.GetText());
      if (table != nullptr) return table;
    }
  }
  // The caller adopts the result and releases it later. FindControl's result already carries a
  // reference for that; the element passed in needs one more, or it would be released twice.
  element->AddRef();
  return element;
}

int32_t CXControlSource::Fill(CXChart* chart, int32_t) {
  if (!CanFill(chart)) return 0;
  IXHost* host = HostOf(chart);
  if (host == nullptr || m_control.IsEmpty()) return 0;
  IXVM* vm = chart->GetVM();
  const RefHolder<IXElement> element =
      RefHolder<IXElement>::Adopt(vm->FindControl(m_control.GetText()));
  if (!element) return 0;
  const RefHolder<IXElement> table = RefHolder<IXElement>::Adopt(FindTable(vm, element.Get()));
  const RefHolder<CXError> error = chart::MakeLocalError();
  const RefHolder<IXObjectGate> gate = RefHolder<IXObjectGate>::Adopt(
      static_cast<IXObjectGate*>(host->GetModule(18, 1, u"ObjGate", error.Get())));
  if (!gate) return 0;
  const RefHolder<IXFormatSettings> settings = AskFormatSettings(chart);
  return ReadRows(gate.Get(), table.Get(), element.Get(), settings.Get());
}

int32_t CXControlSource::ReadRows(IXObjectGate* gate, IXElement* table, IXElement* element,
                                  void* settings) {
  const intptr_t table_id = ObjectIdOf(table);
  if (table_id == 0) return 0;
  const RefHolder<CXError> error = chart::MakeLocalError();
  CXValue count_value;
  if (gate->ReadMember(table_id, kMemberRowCount, &count_value, error.Get()) == 0) return 0;
  const int32_t count = ReadInteger(count_value);
  CXSeries* series = GetSeries();
  series->Reserve(count);
  // Elements of kind 7 never hold dates or times: the data type is taken as
  // known from the start.
  bool type_known = element->GetElementKind() == kElementWithoutDates;
  // 0 stands for neither date nor time. Rows appended before a data type is known go in with it.
  int32_t kind = 0;
  // Children are numbered from 1, so a count of 3 asks for 1, 2 and 3.
  for (int32_t i = 1; i <= count; ++i) {
    // A fresh value per row: when the row, its object or its id is missing, it stays empty and is
    // appended as null. The later rows thus keep their positions.
    CXValue value;
    const RefHolder<IXElement> row = RefHolder<IXElement>::Adopt(element->GetChild(i, error.Get()));
    if (row) {
      const RefHolder<IXElement> object = RefHolder<IXElement>::Adopt(row->GetElement());
      const intptr_t id = object ? object->GetObjectId() : 0;
      if (id != 0) {
        gate->ReadMember(id, kMemberCell, &value, error.Get());
        if (!type_known) {
          CXValue type;
          if (gate->ReadMember(id, kMemberDataType, &type, error.Get()) != 0 &&
              type.Code() != kHostTypeEmpty) {
            // The first data type that is not empty settles the question, even if it is neither
            // date nor time; later rows are not asked again.
            type_known = true;
            const int32_t data_type = ReadInteger(type);
            if (data_type == kDataTypeDate) kind = kHostTypeDate;
            if (data_type == kDataTypeTime) kind = kHostTypeTime;
          }
        }
      }
    }
    const int32_t null_flag = value.Code() == kHostTypeEmpty ||
                              (value.TypeWord() & (kValueNullFlag | kValueCarriedFlag)) != 0;
    const int32_t high_before = series->GetHighIndex();
    series->AppendValue(&value, null_flag, kind, settings);
    // A full series takes no more rows.
    if (series->GetHighIndex() == high_before) break;
  }
  return 1;
}
