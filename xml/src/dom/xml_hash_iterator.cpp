/*
 * Steps through a libxml2 hash table by position: Next rescans the whole table and keeps the
 * payload whose number equals the caller's index, so a full listing takes quadratic time. First
 * resets that index and then takes the same path, while the shorter lookups pass null names on to
 * Lookup3.
 */
#include "dom/xml_hash_iterator.h"

#include <new>

namespace {

// The payload of entry number wanted in scan order.
struct NthEntry {
  int32_t wanted;
  int32_t seen = 0;
  void* payload = nullptr;
};

void TakeNth(void* payload, void* data, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* nth = static_cast<NthEntry*>(data);
  // The scan cannot be stopped early, so seen counts on past the match; with wanted 2, the third
  // call (seen 2) stores its payload.
  if (nth->seen++ == nth->wanted) nth->payload = payload;
}

}  // namespace

void CXMLHashIterator::DeletingDestructor(unsigned flags) {
  this->~CXMLHashIterator();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

void* CXMLHashIterator::First(XMLHashState* state) {
  if (state == nullptr) return nullptr;
  state->entry = nullptr;
  state->index = 0;
  return Next(state);
}

void* CXMLHashIterator::Next(XMLHashState* state) {
  xmlHashTablePtr table = Table();
  if (state == nullptr || table == nullptr || state->index < 0) return nullptr;
  NthEntry nth{state->index};
  xmlHashScanFull(table, TakeNth, &nth);
  // At the end the index stays put, so a repeated call scans for the same place again.
  if (nth.payload != nullptr) ++state->index;
  return nth.payload;
}

int CXMLHashIterator::Lookup(const xmlChar* name, void** out) {
  return Lookup3(name, nullptr, nullptr, out);
}

int CXMLHashIterator::Lookup2(const xmlChar* name, const xmlChar* second, void** out) {
  return Lookup3(name, second, nullptr, out);
}

int CXMLHashIterator::Lookup3(const xmlChar* name, const xmlChar* second, const xmlChar* third,
                              void** out) {
  xmlHashTablePtr table = Table();
  void* found = table != nullptr && name != nullptr ? xmlHashLookup3(table, name, second, third)
                                                    : nullptr;
  if (out != nullptr) *out = found;
  return found != nullptr ? 1 : 0;
}
