/*
 * Keeps texts under a key and a name, and hands out counted service objects that read them. Each
 * service holds a plain pointer to the store, where it also keeps the counts of live services and
 * reads, so the store must outlive its services.
 */
#include "host/persistence_store.h"

#include <cstring>
#include <new>

namespace host {

// One service object: counted references, reads answered with texts the
// caller frees with slot 10.
class PersistenceService final : public IXPersistence {
 public:
  explicit PersistenceService(PersistenceStore* store) : m_store(store) { ++store->m_liveServices; }
  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override {
    const int32_t left = --m_refCount;
    if (left == 0) {
      --m_store->m_liveServices;
      delete this;
    }
    return left;
  }
  int32_t ReadValue(const WCHAR* key, const WCHAR* name, WCHAR** text, const WCHAR* default_text,
                    CXError* error) override {
    if (text == nullptr) return 0;
    *text = nullptr;
    // Failed lookups count as reads too, but a call without an output pointer does not.
    ++m_store->m_reads;
    const std::u16string* value = m_store->Find(key != nullptr ? key : u"", name != nullptr ? name : u"");
    if (value == nullptr) return 0;
    auto* copy = new (std::nothrow) WCHAR[value->size() + 1];
    if (copy == nullptr) return 0;
    // The terminator is copied as well: "ab" takes three characters.
    std::memcpy(copy, value->c_str(), (value->size() + 1) * sizeof(WCHAR));
    *text = copy;
    return 1;
  }
  // Matches the array new in ReadValue.
  void FreeText(WCHAR* text) override { delete[] text; }

 private:
  PersistenceStore* m_store;
  int32_t m_refCount = 1;
};

void PersistenceStore::Set(const std::u16string& key, const std::u16string& name,
                           const std::u16string& value) {
  for (Entry& entry : m_entries)
    if (entry.key == key && entry.name == name) {
      entry.value = value;
      return;
    }
  m_entries.push_back({key, name, value});
}

// The result points into the stored entry, so ReadValue copies the text before handing it out.
const std::u16string* PersistenceStore::Find(const std::u16string& key, const std::u16string& name) const {
  for (const Entry& entry : m_entries)
    if (entry.key == key && entry.name == name) return &entry.value;
  return nullptr;
}

IXPersistence* PersistenceStore::NewService(void* owner) {
  if (!m_available) return nullptr;
  // The owner is recorded only while the store is available; a refused request leaves the last one
  // in place.
  m_lastOwner = owner;
  return new (std::nothrow) PersistenceService(this);
}

}  // namespace host
