/*
 * Maps script names to positions through a hash of their folded characters, so spellings that fold
 * alike land in the same bucket. The first position added for a name wins.
 */
#include "host/script_names.h"

#include "host/host.h"

namespace host {

size_t ScriptNameIndex::FoldedHash::operator()(std::u16string_view name) const {
  // FNV-1a over the folded units.
  uint64_t hash = 14695981039346656037ull;
  for (char16_t c : name) hash = (hash ^ FoldNameChar(c)) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

void ScriptNameIndex::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  Forget();
}

// Takes no lock itself, since Clear calls it with m_mutex already held. The count of -1 cannot
// equal a real count.
void ScriptNameIndex::Forget() {
  m_positions.clear();
  m_names.clear();
  m_table = nullptr;
  m_count = -1;
}

void ScriptNameIndex::Add(const char* name_1252, int32_t position) {
  m_names.push_back(NameFrom1252(name_1252));
  // An earlier entry with the same name keeps it.
  m_positions.emplace(m_names.back(), position);
}

int32_t ScriptNameIndex::FindIndexed(std::u16string_view name) const {
  auto found = m_positions.find(name);
  return found != m_positions.end() ? found->second : -1;
}

}  // namespace host
