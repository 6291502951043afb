// The host's persisted values and the "Persistance" service objects that
// IXHost slot 9 makes over them. Tests seed the store; the components only
// read it. Values are found by their exact key and name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/host_interfaces.h"

namespace host {

class PersistenceStore {
 public:
  // Stores (or replaces) the value under key and name.
  void Set(const std::u16string& key, const std::u16string& name, const std::u16string& value);
  void Clear() { m_entries.clear(); }
  // The value, or null when there is none.
  const std::u16string* Find(const std::u16string& key, const std::u16string& name) const;

  // A new service object with one reference, made for owner; null when the
  // store is switched off.
  IXPersistence* NewService(void* owner);
  void SetAvailable(bool available) { m_available = available; }

  // Service objects made and not yet released to 0, the owner the last one
  // was made for, and the reads they answered.
  int LiveServices() const { return m_liveServices; }
  void* LastOwner() const { return m_lastOwner; }
  int Reads() const { return m_reads; }

 private:
  friend class PersistenceService;
  struct Entry {
    std::u16string key;
    std::u16string name;
    std::u16string value;
  };
  std::vector<Entry> m_entries;
  bool m_available = true;
  int m_liveServices = 0;
  void* m_lastOwner = nullptr;
  int m_reads = 0;
};

}  // namespace host
