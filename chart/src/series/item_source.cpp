/*
 * Feeds a series from one item of a data file. TakeDescription checks file, item and key while the
 * database is attached and stores them only once accepted. Fill attaches if needed, saves the
 * file's position, walks the records in key order and then undoes these steps: reader released,
 * position restored, database detached. AppendRecordValue, ShouldAttach and DefaultKey are static
 * because the series list's grouped pass uses them too, with its own loop over the records.
 */
#include "series/item_source.h"

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "component/chart_environment.h"
#include "framework/host_interfaces.h"
#include "framework/ref_counted.h"
#include "framework/value.h"
#include "series/file_descriptor.h"
#include "series/series.h"

namespace {

bool IsEmptyText(const WCHAR* text) { return text == nullptr || text[0] == 0; }

// Attach and Detach bracket one use of the data files; they always balance.
class DatabaseAttachment {
 public:
  DatabaseAttachment(IXDatabase* database, IXVM* vm, intptr_t context) : m_database(database) {
    m_database->Attach(vm, context);
  }
  ~DatabaseAttachment() { m_database->Detach(); }
  // A copy would detach a second time for a single Attach.
  DatabaseAttachment(const DatabaseAttachment&) = delete;
  DatabaseAttachment& operator=(const DatabaseAttachment&) = delete;

 private:
  IXDatabase* m_database;
};

// The item's type as the series' date and time kinds.
int32_t ReaderKind(IXItemReader* reader) {
  switch (reader->GetItemType()) {
    case 11:
      return kHostTypeTime;
    case 14:
      return kHostTypeDate;
    default:
      return 0;
  }
}

}  // namespace

CXItemSource::CXItemSource(CXSeries* series) : CXSeriesSource(series, 1) {}

void CXItemSource::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

const WCHAR* CXItemSource::GetText1() { return m_file.GetText(); }
const WCHAR* CXItemSource::GetText2() { return m_item.GetText(); }
const WCHAR* CXItemSource::GetText3() { return m_key.GetText(); }

void CXItemSource::SetTexts(const WCHAR* text1, const WCHAR* text2, const WCHAR* text3) {
  m_file.Assign(text1);
  m_item.Assign(text2);
  m_key.Assign(text3);
}

int32_t CXItemSource::GetKind() { return kSourceItem; }

int32_t CXItemSource::TakeDescription(const SourceDescription* description, uint32_t* error) {
  if (description == nullptr) return 0;
  // Restoring needs neither chart nor database. The file is required; a null item or key leaves
  // the present text in place.
  if (description->restore != 0) {
    if (description->text1 == nullptr) return 0;
    m_file.Assign(description->text1);
    if (description->text2 != nullptr) m_item.Assign(description->text2);
    if (description->text3 != nullptr) m_key.Assign(description->text3);
    return 1;
  }
  CXChart* chart = description->chart;
  IXDatabase* database = chart != nullptr ? chart->GetDatabase() : nullptr;
  if (database == nullptr) {
    *error = chart::kErrorInternal;
    return 0;
  }
  // CheckFile writes the key here rather than into m_key, so that a refusal cannot disturb the
  // source.
  CXWString key;
  {
    // The inner block limits the attachment to the check: Detach runs at its end and also on the
    // early return.
    const DatabaseAttachment attachment(database, chart->GetVM(), 0);
    if (CheckFile(database, *description, &key, error) == 0) return 0;
  }
  // Only an accepted description changes the texts, the key included.
  m_file.Assign(description->text1);
  m_item.Assign(description->text2);
  m_key = key;
  return 1;
}

int32_t CXItemSource::CheckFile(IXDatabase* database, const SourceDescription& description,
                                CXWString* key, uint32_t* error) {
  const WCHAR* file = description.text1;
  const WCHAR* item = description.text2;
  if (IsEmptyText(file)) {
    *error = chart::kErrorFile;
    return 0;
  }
  if (IsEmptyText(item)) {
    *error = chart::kErrorItem;
    return 0;
  }
  // The key is set before the switch because a declaration made there points at its text.
  key->Assign(description.text3);
  // State 9 accepts at once, with item and key as given. Only states 0 and 8 can reach the item
  // check below the switch.
  switch (database->GetFileState(file)) {
    case 9:
      return 1;
    case 8: {
      CXFileDeclaration declaration(file, key->GetText());
      if (database->DeclareFile(&declaration) == 0) return 1;
      break;
    }
    case 0:
      break;
    default:
      *error = chart::kErrorFile;
      return 0;
  }
  if (database->ItemExists(file, item) == 0) {
    *error = chart::kErrorItem;
    return 0;
  }
  // An unknown key is dropped, not refused: the description is accepted and HasKey then answers
  // false, which moves the source to the grouped pass.
  if (key->IsEmpty() || database->ItemExists(file, key->GetText()) == 0) key->Empty();
  return 1;
}

void CXItemSource::AppendRecordValue(CXSeries* series, IXItemReader* reader,
                                     void* format_settings) {
  CXValue value;
  // A record whose value cannot be read adds no point, not even a null one.
  if (reader->ReadValue(&value, -1, 0) == 0) return;
  int32_t null_flag = 0;
  CXValue attribute;
  if (reader->ReadAttribute(-1, 92, &attribute, 0) != 0) {
    int32_t flag = 0;
    if (attribute.GetInt32(&flag) == kValueDone) null_flag = flag;
  }
  // The value's own flags have the last word: they make it null even when the attribute said 0,
  // but never clear a flag the attribute set.
  if ((value.TypeWord() & (kValueNullFlag | kValueCarriedFlag)) != 0) null_flag = 1;
  series->AppendValue(&value, null_flag, ReaderKind(reader), format_settings);
}

bool CXItemSource::ShouldAttach(CXChart* chart) {
  const CXChartEnvironment* environment = chart->GetEnvironment();
  return chart->GetVM() != nullptr && environment != nullptr && !environment->IsNotStarted();
}

CXWString CXItemSource::DefaultKey(IXDatabase* database, const WCHAR* file) {
  CXValue named;
  const char16_t* text = nullptr;
  // Each step runs only if the one before succeeded; a conversion status below 100 is success. The
  // text belongs to the value named, so the result is built from it before named goes out of
  // scope.
  if (database->GetFileInfo(file, -1, 98, &named, 0) != 0 &&
      named.ConvertTo(kHostTypeWideText) < 100 && named.Storage()->GetText(&text) == kValueDone) {
    return CXWString(text);
  }
  return CXWString();
}

int32_t CXItemSource::Fill(CXChart* chart, int32_t) {
  if (!BeginFill(chart)) return 0;
  IXDatabase* database = chart->GetDatabase();
  if (database == nullptr) return 1;
  const RefHolder<IXFormatSettings> settings = AskFormatSettings(chart);
  // Asked once and remembered, so that Detach matches Attach even if the answer would change
  // during the reading.
  const bool attach = ShouldAttach(chart);
  if (attach) database->Attach(chart->GetVM(), chart->GetControlContext());
  const WCHAR* file = m_file.GetText();
  intptr_t position = 0;
  // Reading moves the file's current position, so it is saved before the first read and put back
  // afterwards, provided that saving worked.
  const bool saved = database->SavePosition(&position, file, 0) != 0;
  IXItemReader* reader = database->GetItemReader(file, m_item.GetText());
  // Stays 0 when the database gives no reader for the item; a file without records still ends with
  // 1.
  int32_t result = 0;
  if (reader != nullptr) {
    const CXWString key = m_key.IsEmpty() ? DefaultKey(database, file) : m_key;
    // The source's own key wins over the default. With three records ReadFirst and two ReadNext
    // calls succeed, the third ReadNext answers 0, and three values have been offered to the
    // series.
    for (int32_t more = database->ReadFirst(file, key.GetText(), 0x4000); more != 0;
         more = database->ReadNext(file, 0, 128)) {
      AppendRecordValue(GetSeries(), reader, settings.Get());
    }
    reader->Release();
    if (saved) database->RestorePosition(position, 8);
    result = 1;
  }
  if (attach) database->Detach();
  return result;
}
