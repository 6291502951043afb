// CXSeriesList::RefreshItemFiles: the item sources without a key are read
// together, one reading of each data file for all the series it feeds.
#include <new>

#include "chart/chart.h"
#include "core/noted_vector.h"
#include "framework/host_interfaces.h"
#include "framework/ref_holder.h"
#include "series/item_source.h"
#include "series/series_list.h"

namespace {

struct FileReader {
  RefHolder<CXSeries> series;
  IXItemReader* reader;
};

// An item source without a key, or null.
CXItemSource* UnkeyedItemSource(CXSeries* series) {
  if (series == nullptr || series->GetSource()->GetKind() != kSourceItem) return nullptr;
  auto* source = static_cast<CXItemSource*>(series->GetSource());
  return source->HasKey() ? nullptr : source;
}

void RefreshFile(IXDatabase* database, const CXWString& file,
                 const chart::NotedVector<RefHolder<CXSeries>>& collected, void* settings) {
  // Room for every series first: out of memory reads nothing (noted).
  chart::NotedVector<FileReader> readers;
  try {
    readers.reserve(collected.size());
  } catch (const std::bad_alloc&) {
    return;
  }
  for (const RefHolder<CXSeries>& series : collected) {
    CXItemSource* source = static_cast<CXItemSource*>(series->GetSource());
    // Names that differ only in letter case share the pass but not the
    // reading: the program's file is the exact name.
    if (source->GetFile() != file) continue;
    IXItemReader* reader = database->GetItemReader(file.GetText(), source->GetItem().GetText());
    if (reader == nullptr) break;
    series->Clear();
    readers.push_back({series, reader});
  }
  intptr_t position = 0;
  const bool saved = database->SavePosition(&position, file.GetText(), 0) != 0;
  const CXWString key = CXItemSource::DefaultKey(database, file.GetText());
  const WCHAR* key_name = key.IsEmpty() ? nullptr : key.GetText();
  for (int32_t more = database->ReadFirst(file.GetText(), key_name, 0x4000); more != 0;
       more = database->ReadNext(file.GetText(), 0, 128)) {
    for (const FileReader& pair : readers) {
      CXItemSource::AppendRecordValue(pair.series.Get(), pair.reader, settings);
    }
  }
  if (saved) database->RestorePosition(position, 8);
  for (const FileReader& pair : readers) {
    pair.reader->Release();
    pair.series->GetSource()->SetPending(false);
  }
}

}  // namespace

void CXSeriesList::RefreshItemFiles(CXChart* chart) {
  if (chart == nullptr) return;
  IXDatabase* database = chart->GetDatabase();
  if (database == nullptr) return;
  // Room for every series first, so that collecting cannot fail half-way:
  // out of memory reads nothing (noted).
  chart::NotedVector<RefHolder<CXSeries>> collected;
  chart::NotedVector<CXWString> files;
  try {
    collected.reserve(static_cast<size_t>(GetCount()) + 1);
    files.reserve(static_cast<size_t>(GetCount()) + 1);
  } catch (const std::bad_alloc&) {
    return;
  }
  const RefHolder<IXFormatSettings> settings = CXSeriesSource::AskFormatSettings(chart);
  const bool attach = CXItemSource::ShouldAttach(chart);
  if (attach) database->Attach(chart->GetVM(), chart->GetControlContext());
  auto collect = [&](CXSeries* series) {
    CXItemSource* source = UnkeyedItemSource(series);
    if (source == nullptr) return;
    collected.push_back(RefHolder<CXSeries>::Share(series));
    for (const CXWString& file : files) {
      if (file.EqualsNoCase(source->GetFile())) return;
    }
    files.push_back(source->GetFile());
  };
  for (int32_t i = 0; i < GetCount(); ++i) collect(Slots()[i]);
  collect(m_labels.Get());
  for (const CXWString& file : files) RefreshFile(database, file, collected, settings.Get());
  if (attach) database->Detach();
}
