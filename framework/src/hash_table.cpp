// CXHashTable: buckets are one malloc'd block of CXLists. Rehashing moves the
// existing nodes to their new buckets, so it never allocates a node and
// cannot lose an entry half-way.
#include "framework/hash_table.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "framework/memory.h"

namespace {

constexpr int kMinimumShrinkBuckets = 43;

}  // namespace

bool IsPrime(unsigned n) {
  if (n == 2) return true;
  if (n % 2 == 0) return false;
  for (unsigned d = 3; d <= n / d; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

CXHashTable::CXHashTable(int bucket_count)
    : m_growFactor(3), m_shrinkFactor(1), m_bucketCount(0), m_buckets(nullptr), m_entryCount(0) {
  // The slot table, then grow and shrink factors, bucket count, buckets and
  // entry count; an entry is a key word and a value word.
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(CXHashTable, m_growFactor) == 4);
  static_assert(offsetof(CXHashTable, m_shrinkFactor) == 8);
  static_assert(offsetof(CXHashTable, m_bucketCount) == 12);
  static_assert(offsetof(CXHashTable, m_buckets) == 16);
  static_assert(offsetof(CXHashTable, m_entryCount) == 20);
  static_assert(sizeof(Entry) == 8);
  static_assert(offsetof(Entry, value) == 4);
#pragma GCC diagnostic pop
#endif
  if (bucket_count > 0) {
    m_buckets = MakeBuckets(bucket_count);
    if (m_buckets) m_bucketCount = bucket_count;
  }
}

CXHashTable::~CXHashTable() {
  FreeBuckets(m_buckets, m_bucketCount);
  m_buckets = nullptr;
  m_bucketCount = 0;
  m_entryCount = 0;
}

CXList* CXHashTable::MakeBuckets(int n) {
  // Like the arrays, the bucket block stays within a signed 32-bit size.
  if (n < 1 || static_cast<size_t>(n) > INT_MAX / sizeof(CXList)) return nullptr;
  auto* buckets = static_cast<CXList*>(AllocateMemory(static_cast<size_t>(n) * sizeof(CXList)));
  if (!buckets) return nullptr;
  for (int i = 0; i < n; ++i) new (&buckets[i]) CXList(sizeof(Entry));
  return buckets;
}

void CXHashTable::FreeBuckets(CXList* buckets, int n) {
  if (!buckets) return;
  for (int i = 0; i < n; ++i) buckets[i].~CXList();
  ReleaseMemory(buckets);
}

int CXHashTable::NextPrime(int64_t start) {
  if (start < 0) start = 0;
  for (int64_t n = start; n <= INT_MAX; ++n) {
    if (IsPrime(static_cast<unsigned>(n))) return static_cast<int>(n);
  }
  return 0;
}

CXList* CXHashTable::GetBucket(int index) const {
  if (index < 0 || index >= m_bucketCount) return nullptr;
  return &m_buckets[index];
}

CXHashTable::Entry* CXHashTable::Find(uintptr_t key, CXList** bucket) {
  if (m_bucketCount < 1) return nullptr;
  CXList* list = &m_buckets[HashKey(key) % static_cast<uint32_t>(m_bucketCount)];
  if (bucket) *bucket = list;
  for (void* e = list->MoveFirst(); e; e = list->MoveNext()) {
    auto* entry = static_cast<Entry*>(e);
    if (KeysEqual(entry->key, key)) return entry;
  }
  return nullptr;
}

int CXHashTable::Insert(uintptr_t key, uintptr_t value) {
  if (static_cast<int64_t>(m_entryCount) >= static_cast<int64_t>(m_growFactor) * m_bucketCount) {
    int n = NextPrime(2 * static_cast<int64_t>(m_bucketCount));
    if (n > 0) Rehash(n);  // a failed growth keeps the present buckets
  }
  if (m_bucketCount < 1 || m_entryCount == INT_MAX) return 0;
  CXList& list = m_buckets[HashKey(key) % static_cast<uint32_t>(m_bucketCount)];
  Entry entry{key, value};
  if (!list.Insert(&entry, 1)) return 0;
  ++m_entryCount;
  return 1;
}

int CXHashTable::Lookup(uintptr_t key, uintptr_t* value, uintptr_t* stored_key) {
  Entry* entry = Find(key, nullptr);
  if (!entry) return 0;
  if (value) *value = entry->value;
  if (stored_key) *stored_key = entry->key;
  return 1;
}

int CXHashTable::Remove(uintptr_t key) {
  CXList* list = nullptr;
  if (!Find(key, &list)) return 0;
  list->RemoveCurrent();
  --m_entryCount;
  if (static_cast<int64_t>(m_entryCount) < static_cast<int64_t>(m_shrinkFactor) * m_bucketCount) {
    int n = NextPrime(m_bucketCount / 2);
    if (n < kMinimumShrinkBuckets) n = kMinimumShrinkBuckets;
    Rehash(n);
  }
  return 1;
}

int CXHashTable::TakeNext(int* bucket, uintptr_t* value, uintptr_t* key) {
  int start = bucket && *bucket > 0 ? *bucket : 0;
  for (int i = start; i < m_bucketCount; ++i) {
    CXList& list = m_buckets[i];
    auto* entry = static_cast<Entry*>(list.MoveFirst());
    if (!entry) continue;
    if (value) *value = entry->value;
    if (key) *key = entry->key;
    list.RemoveCurrent();
    --m_entryCount;
    if (bucket) *bucket = i;
    return m_entryCount;
  }
  if (value) *value = 0;
  if (key) *key = 0;
  return 0;
}

int CXHashTable::Rehash(int n) {
  if (n < 1 || n == m_bucketCount) return 0;
  CXList* buckets = MakeBuckets(n);
  if (!buckets) return 0;
  // Every node moves, bucket by bucket from the first, taking each bucket's
  // first node; a new node is linked before its new bucket's current node.
  for (int i = 0; i < m_bucketCount; ++i) {
    CXList& old = m_buckets[i];
    while (old.MoveFirst()) {
      unsigned char* node = old.UnlinkCurrent();
      auto* entry = static_cast<Entry*>(CXList::ElementOf(node));
      buckets[HashKey(entry->key) % static_cast<uint32_t>(n)].LinkNode(node, 1);
    }
  }
  FreeBuckets(m_buckets, m_bucketCount);
  m_buckets = buckets;
  m_bucketCount = n;
  return 1;
}
