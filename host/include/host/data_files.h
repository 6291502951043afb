// The program's data files as the host serves them to a component
// (IXDatabase): in-memory files of records with named items, a state, an
// optional key, and a current record that reads move and that a saved
// position restores. Calls are counted so tests can check that Attach and
// Detach balance and how often a file is read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "framework/host_interfaces.h"

namespace host {

// An item's value in a record: absent (null), a number or a text (dates as
// "AAAAMMJJ", times as "HHMMSS").
using DataCell = std::variant<std::monostate, double, std::u16string>;

struct DataFile {
  int32_t state = 0;                          // GetFileState's answer
  std::vector<std::u16string> items;          // item names (keys included)
  std::map<std::u16string, int32_t> itemTypes;  // 11 time, 14 date
  std::u16string defaultKey;                  // what request 98 answers
  std::vector<std::map<std::u16string, DataCell>> records;
  int32_t declareAnswer = 0;                  // slot 437's answer for state 8
  // Filled by the calls.
  int32_t current = -1;
  int32_t readFirstCalls = 0;
  std::u16string lastKey;
};

class HostDatabase final : public IXDatabase {
 public:
  DataFile& AddFile(const std::u16string& name);
  DataFile* File(const std::u16string& name);

  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override { return --m_refCount; }
  int32_t ReadFirst(LPCWSTR file, LPCWSTR key, int32_t options) override;
  int32_t ReadNext(LPCWSTR file, int32_t a, int32_t options) override;
  int32_t RestorePosition(intptr_t position, int32_t options) override;
  int32_t SavePosition(intptr_t* position, LPCWSTR file, int32_t a) override;
  IXItemReader* GetItemReader(LPCWSTR file, LPCWSTR item) override;
  int32_t Attach(IXVM* vm, intptr_t control_context) override;
  int32_t Detach() override;
  int32_t ItemExists(LPCWSTR file, LPCWSTR name) override;
  int32_t GetFileState(LPCWSTR file) override;
  int32_t GetFileInfo(LPCWSTR file, int32_t a, int32_t request, CXValue* value,
                      int32_t b) override;
  // Reads the descriptor's file and key during the call and keeps nothing.
  int32_t DeclareFile(IXFileDescriptor* descriptor) override;

  int32_t RefCount() const { return m_refCount; }
  int32_t Attached() const { return m_attached; }
  int32_t AttachCalls() const { return m_attachCalls; }
  // The control context of every Attach, in call order.
  const std::vector<intptr_t>& AttachContexts() const { return m_attachContexts; }
  void ClearAttachContexts() { m_attachContexts.clear(); }
  int32_t LiveReaders() const { return m_liveReaders; }
  const std::vector<std::u16string>& Declared() const { return m_declared; }

 private:
  friend class HostItemReader;
  DataFile* FileOf(LPCWSTR name);

  std::map<std::u16string, DataFile> m_files;
  std::vector<std::pair<std::u16string, int32_t>> m_positions;
  std::vector<std::u16string> m_declared;
  int32_t m_refCount = 0;
  int32_t m_attached = 0;
  int32_t m_attachCalls = 0;
  std::vector<intptr_t> m_attachContexts;
  int32_t m_liveReaders = 0;
};

}  // namespace host
