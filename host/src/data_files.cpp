/*
 * Keeps named data files in memory and answers database calls on them. Files are looked up by
 * exact name through File, and a null name counts as the empty string. Each file has one
 * current-record index: ReadFirst and ReadNext move it, SavePosition and RestorePosition copy it
 * out and back, and -1 means no current record. A reader from GetItemReader holds names rather
 * than pointers into the file, so it follows the index as it moves and needs the database to
 * outlive it.
 */
#include "host/data_files.h"

#include <new>

#include "framework/value.h"

namespace host {

namespace {

std::u16string TextOf(LPCWSTR text) { return text != nullptr ? std::u16string(text) : u""; }

bool HasItem(const DataFile& file, const std::u16string& name) {
  for (const std::u16string& item : file.items) {
    if (item == name) return true;
  }
  return false;
}

// An empty cell becomes an empty text plus the null flag, which tells it apart from a stored empty
// text; the other two branches leave the flag alone.
void PutCell(const DataCell& cell, CXValue* value) {
  if (const double* number = std::get_if<double>(&cell)) {
    value->SetDouble(*number);
  } else if (const std::u16string* text = std::get_if<std::u16string>(&cell)) {
    value->SetWideText(text->c_str());
  } else {
    value->SetWideText(u"");
    value->SetNullFlag(1);
  }
}

}  // namespace

// Reads one item of the file's current record.
class HostItemReader final : public IXItemReader {
 public:
  // The count raised here is lowered only in Release, so a reader that is never released stays
  // visible in m_liveReaders.
  HostItemReader(HostDatabase* database, std::u16string file, std::u16string item)
      : m_database(database), m_file(std::move(file)), m_item(std::move(item)) {
    ++m_database->m_liveReaders;
  }

  // Returns 0 and leaves the value untouched when the file has no current record; an item the
  // record lacks still succeeds.
  int32_t ReadValue(CXValue* value, int32_t, int32_t) override {
    const DataCell* cell = Cell();
    if (cell == nullptr || value == nullptr) return 0;
    PutCell(*cell, value);
    return 1;
  }
  // There is no reference count: the first call destroys the reader, so the caller must not touch
  // it afterwards. The counter is lowered first because m_database is gone after the delete.
  int32_t Release() override {
    --m_database->m_liveReaders;
    delete this;
    return 0;
  }
  // Attribute 92 tells whether the cell is null, 1 or 0; the return value only says whether the
  // question was answered.
  int32_t ReadAttribute(int32_t, int32_t attribute, CXValue* value, int32_t) override {
    const DataCell* cell = Cell();
    if (attribute != 92 || cell == nullptr || value == nullptr) return 0;
    value->SetInt32(std::holds_alternative<std::monostate>(*cell) ? 1 : 0);
    return 1;
  }
  int32_t GetItemType() override {
    const DataFile* file = m_database->File(m_file);
    if (file == nullptr) return 0;
    const auto found = file->itemTypes.find(m_item);
    return found != file->itemTypes.end() ? found->second : 0;
  }

 private:
  // A null result means there is no current record. An item missing from an existing record yields
  // a shared default cell instead, so callers can tell the two cases apart.
  const DataCell* Cell() const {
    const DataFile* file = m_database->File(m_file);
    if (file == nullptr || file->current < 0 ||
        static_cast<size_t>(file->current) >= file->records.size())
      return nullptr;
    const auto& record = file->records[static_cast<size_t>(file->current)];
    const auto found = record.find(m_item);
    static const DataCell kAbsent;
    return found != record.end() ? &found->second : &kAbsent;
  }

  HostDatabase* m_database;
  std::u16string m_file;
  std::u16string m_item;
};

// Adding a name that exists returns the existing file with its contents kept.
DataFile& HostDatabase::AddFile(const std::u16string& name) { return m_files[name]; }

DataFile* HostDatabase::File(const std::u16string& name) {
  const auto found = m_files.find(name);
  return found != m_files.end() ? &found->second : nullptr;
}

DataFile* HostDatabase::FileOf(LPCWSTR name) { return File(TextOf(name)); }

// The key is only recorded; it neither sorts nor filters, so reading starts at the first stored
// record.
int32_t HostDatabase::ReadFirst(LPCWSTR file, LPCWSTR key, int32_t) {
  DataFile* data = FileOf(file);
  if (data == nullptr) return 0;
  ++data->readFirstCalls;
  data->lastKey = TextOf(key);
  data->current = data->records.empty() ? -1 : 0;
  return data->current >= 0 ? 1 : 0;
}

// Stepping past the end drops the current record. With two records the index goes 0, 1, then 2
// becomes -1, and further calls return 0 until ReadFirst or RestorePosition sets it again.
int32_t HostDatabase::ReadNext(LPCWSTR file, int32_t, int32_t) {
  DataFile* data = FileOf(file);
  if (data == nullptr || data->current < 0) return 0;
  ++data->current;
  if (static_cast<size_t>(data->current) >= data->records.size()) {
    data->current = -1;
    return 0;
  }
  return 1;
}

// The position handed out is the entry's index plus one, so the first is 1 and 0 is not valid.
int32_t HostDatabase::SavePosition(intptr_t* position, LPCWSTR file, int32_t) {
  DataFile* data = FileOf(file);
  if (data == nullptr || position == nullptr) return 0;
  m_positions.emplace_back(TextOf(file), data->current);
  *position = static_cast<intptr_t>(m_positions.size());
  return 1;
}

// The entry stays in the list, so a position can be restored repeatedly. A saved -1 brings back
// the state without a current record and still returns 1.
int32_t HostDatabase::RestorePosition(intptr_t position, int32_t) {
  if (position < 1 || static_cast<size_t>(position) > m_positions.size()) return 0;
  const auto& saved = m_positions[static_cast<size_t>(position - 1)];
  DataFile* data = File(saved.first);
  if (data == nullptr) return 0;
  data->current = saved.second;
  return 1;
}

// The caller owns the reader and ends it with Release. No current record is needed yet.
IXItemReader* HostDatabase::GetItemReader(LPCWSTR file, LPCWSTR item) {
  DataFile* data = FileOf(file);
  if (data == nullptr || !HasItem(*data, TextOf(item))) return nullptr;
  return new (std::nothrow) HostItemReader(this, TextOf(file), TextOf(item));
}

int32_t HostDatabase::Attach(IXVM*, intptr_t control_context) {
  ++m_attachCalls;
  m_attachContexts.push_back(control_context);
  return ++m_attached;
}

int32_t HostDatabase::Detach() { return --m_attached; }

int32_t HostDatabase::ItemExists(LPCWSTR file, LPCWSTR name) {
  const DataFile* data = FileOf(file);
  return data != nullptr && HasItem(*data, TextOf(name)) ? 1 : 0;
}

int32_t HostDatabase::GetFileState(LPCWSTR file) {
  const DataFile* data = FileOf(file);
  return data != nullptr ? data->state : -1;
}

int32_t HostDatabase::GetFileInfo(LPCWSTR file, int32_t, int32_t request, CXValue* value,
                                  int32_t) {
  const DataFile* data = FileOf(file);
  if (data == nullptr || request != 98 || value == nullptr || data->defaultKey.empty()) return 0;
  value->SetWideText(data->defaultKey.c_str());
  return 1;
}

// Logs "name|key" even for an unknown file, which is then answered with 1.
int32_t HostDatabase::DeclareFile(IXFileDescriptor* descriptor) {
  if (descriptor == nullptr) return 1;
  const std::u16string name = TextOf(descriptor->GetFileName());
  m_declared.push_back(name + u"|" + TextOf(descriptor->GetKeyName()));
  const DataFile* data = File(name);
  return data != nullptr ? data->declareAnswer : 1;
}

}  // namespace host
