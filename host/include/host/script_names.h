// Script names as the host compares them: letter case ignored over ASCII and
// the Latin-1 letters, nothing else folded.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

inline char16_t FoldNameChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  return c;
}

inline bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldNameChar(a[i]) != FoldNameChar(b[i])) return false;
  return true;
}

// The names of a component's descriptor table (functions or constants) by
// folded name, decoded from code page 1252 once rather than on every call.
// A name answers the first entry in table order that has it as its French
// or its English name, as a scan of the table would.
class ScriptNameIndex {
 public:
  // The position in the table of the first entry (each has frenchName and
  // englishName) with that name, or -1. The index is built on the first
  // lookup and again if the table moves; lookups may come from several
  // threads at once.
  template <class Entry>
  int32_t Find(const Entry* entries, int32_t count, std::u16string_view name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_table != entries || m_count != count) {
      Forget();
      m_table = entries;
      m_count = count;
      for (int32_t i = 0; entries != nullptr && i < count; ++i) {
        Add(entries[i].frenchName, i);
        Add(entries[i].englishName, i);
      }
    }
    return FindIndexed(name);
  }
  // Drops the index (the table's library goes).
  void Clear();

 private:
  struct FoldedHash {
    size_t operator()(std::u16string_view name) const;
  };
  struct FoldedEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const { return SameName(a, b); }
  };

  void Forget();
  void Add(const char* name_1252, int32_t position);
  int32_t FindIndexed(std::u16string_view name) const;

  std::mutex m_mutex;
  const void* m_table = nullptr;
  int32_t m_count = -1;
  // The decoded names; a deque keeps them in place as it grows, so the
  // map's keys can view them.
  std::deque<std::u16string> m_names;
  std::unordered_map<std::u16string_view, int32_t, FoldedHash, FoldedEqual> m_positions;
};

}  // namespace host
