/*
 * Tests CXHashTable through two small subclasses that supply the hashing and key comparison: one
 * for plain numbers, one for texts without regard to case. Number keys hash to themselves, so a
 * test can choose collisions and work out each bucket by hand. The tests fill and drain tables to
 * pin down when the bucket count changes, then walk the buckets or look keys up to show that no
 * entry was lost. Zero is used as a key and as a value throughout, since neither may be taken to
 * mean an empty place.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <set>
#include <vector>

#include "framework/hash_table.h"
#include "platform/text.h"
#include "support/text_support.h"

namespace {

// Keys are numbers hashed to themselves.
class NumberTable : public CXHashTable {
 public:
  explicit NumberTable(int buckets) : CXHashTable(buckets) {}
  // Bit 0 of flags decides whether the memory is freed after the destructor has run. It may be set
  // only for an object made with new.
  void DeletingDestructor(unsigned flags) override {
    this->~NumberTable();
    if (flags & 1) ::operator delete(this);
  }
  uint32_t HashKey(uintptr_t key) override { return static_cast<uint32_t>(key); }
  int KeysEqual(uintptr_t stored, uintptr_t key) override { return stored == key; }
};

// CharUpperW accepts a single character in place of a string when the high part of the pointer is
// zero, and returns the converted character the same way; hence the casts in both directions.
WCHAR Upper(WCHAR c) {
  return static_cast<WCHAR>(reinterpret_cast<uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c)))));
}

// Keys are texts compared without letter case.
class TextTable : public CXHashTable {
 public:
  TextTable() : CXHashTable(43) {}
  void DeletingDestructor(unsigned flags) override {
    this->~TextTable();
    if (flags & 1) ::operator delete(this);
  }
  uint32_t HashKey(uintptr_t key) override { return HashTextNoCase(reinterpret_cast<const WCHAR*>(key)); }
  int KeysEqual(uintptr_t stored, uintptr_t key) override {
    auto* a = reinterpret_cast<const WCHAR*>(stored);
    auto* b = reinterpret_cast<const WCHAR*>(key);
    // Only the stored text needs an end test: if the other ends first, its zero differs from the
    // current unit and stops the loop. The final comparison is then true only when both ended
    // together, so "ab" and "abc" differ.
    for (; *a && Upper(*a) == Upper(*b); ++a, ++b) {}
    return Upper(*a) == Upper(*b);
  }
};

// The key is the address of the text, so the text must outlive its entry. String literals do.
uintptr_t Key(const char16_t* text) { return reinterpret_cast<uintptr_t>(text); }

// Every entry, taken out of the table by walking it with the cursor.
std::multimap<uintptr_t, uintptr_t> Entries(CXHashTable& t) {
  // A multimap, because the table accepts equal keys and a map would hide the second one.
  std::multimap<uintptr_t, uintptr_t> out;
  for (int b = 0; b < t.GetBucketCount(); ++b) {
    CXList* list = t.GetBucket(b);
    for (void* e = list->MoveFirst(); e; e = list->MoveNext()) {
      auto* entry = static_cast<CXHashTable::Entry*>(e);
      // Holds only for tables whose hash is the key itself, such as NumberTable.
      EXPECT_EQ(entry->key % t.GetBucketCount(), static_cast<uintptr_t>(b));
      out.emplace(entry->key, entry->value);
    }
  }
  return out;
}

}  // namespace

TEST(IsPrime, SmallNumbers) {
  // 1 counts as prime here. 4294967291 is the largest prime below 2^32, which tries the arithmetic
  // at the top of the range.
  for (unsigned n : {1u, 2u, 3u, 5u, 7u, 43u, 47u, 89u, 4294967291u}) EXPECT_EQ(IsPrime(n), 1) << n;
  // The squares 9, 25 and 49 have no divisor below their root, so a search that stops just short
  // of the root would call them prime.
  for (unsigned n : {0u, 4u, 9u, 25u, 49u, 86u, 87u, 4294967295u}) EXPECT_EQ(IsPrime(n), 0) << n;
}

TEST(HashTextNoCase, SumsUpperCaseUnits) {
  EXPECT_EQ(HashTextNoCase(nullptr), 0u);
  EXPECT_EQ(HashTextNoCase(u""), 0u);
  EXPECT_EQ(HashTextNoCase(u"a"), static_cast<uint32_t>(u'A'));
  EXPECT_EQ(HashTextNoCase(u"Doc"), HashTextNoCase(u"DOC"));
  // The accented letter is raised to U+00C9 too, so the sum is 2 x 201 + 84 = 486.
  EXPECT_EQ(HashTextNoCase(u"\u00e9t\u00e9"), 2u * 0xC9 + u'T');
  // Units are summed in 32 bits, not in 16.
  std::u16string many(100, u'\uFFFF');
  EXPECT_EQ(HashTextNoCase(many.c_str()), 100u * 0xFFFF);
}

TEST(CXHashTable, KeysDifferingInCaseShareABucket) {
  TextTable t;
  const char16_t* stored = u"Doc";
  ASSERT_EQ(t.Insert(Key(stored), 7), 1);
  ASSERT_EQ(t.Insert(Key(u"ab"), 1), 1);
  ASSERT_EQ(t.Insert(Key(u"BA"), 2), 1);  // same sum as ab, told apart by the comparison
  for (const char16_t* name : {u"doc", u"DOC", u"Doc"}) {
    uintptr_t value = 0, key = 0;
    ASSERT_EQ(t.Lookup(Key(name), &value, &key), 1) << U8(name);
    EXPECT_EQ(value, 7u);
    // Lookup hands back the address that was inserted, not the one asked with.
    EXPECT_EQ(key, Key(stored));
  }
  uintptr_t value = 0;
  ASSERT_EQ(t.Lookup(Key(u"Ba"), &value, nullptr), 1);
  EXPECT_EQ(value, 2u);
  ASSERT_EQ(t.Lookup(Key(u"aB"), &value, nullptr), 1);
  EXPECT_EQ(value, 1u);
  // Both sum to 65 + 66 = 131, and 131 % 43 = 2. "DOC" sums to 214 and falls in bucket 42, so it
  // is not counted here.
  EXPECT_EQ(t.GetBucket(HashTextNoCase(u"ab") % 43)->GetCount(), 2);
  EXPECT_EQ(t.Remove(Key(u"dOC")), 1);
  EXPECT_EQ(t.Lookup(Key(u"Doc"), nullptr, nullptr), 0);
}

TEST(CXHashTable, GrowsAndShrinksAtPrimeBucketCounts) {
  NumberTable t(43);
  // Values equal to the keys, so key 0 also carries the value 0.
  for (uintptr_t k = 0; k < 129; ++k) ASSERT_EQ(t.Insert(k, k), 1);
  EXPECT_EQ(t.GetBucketCount(), 43);  // 128 entries present at the last insertion
  // The check looks at the entries present before the new one goes in. The new count is the first
  // prime from twice the old one: 86, 87 and 88 are not prime, 89 is.
  ASSERT_EQ(t.Insert(129, 129), 1);   // 129 >= 3 x 43
  EXPECT_EQ(t.GetBucketCount(), 89);
  EXPECT_EQ(t.GetCount(), 130);
  EXPECT_EQ(Entries(t).size(), 130u);

  uintptr_t k = 129;
  while (t.GetCount() > 89) ASSERT_EQ(t.Remove(k--), 1);
  EXPECT_EQ(t.GetBucketCount(), 89);  // 89 entries: not fewer than the buckets
  // Leaves 88 entries, fewer than the 89 buckets, so the table shrinks. Half of 89 is 44, and the
  // next prime is 47.
  ASSERT_EQ(t.Remove(k--), 1);
  EXPECT_EQ(t.GetBucketCount(), 47);
  while (t.GetCount() > 47) ASSERT_EQ(t.Remove(k--), 1);
  EXPECT_EQ(t.GetBucketCount(), 47);
  // Leaves 46 entries for 47 buckets. Half would be 23, but shrinking does not go below 43.
  ASSERT_EQ(t.Remove(k--), 1);
  EXPECT_EQ(t.GetBucketCount(), 43);
  ASSERT_EQ(t.Remove(k--), 1);  // 43 stays 43
  EXPECT_EQ(t.GetBucketCount(), 43);

  auto entries = Entries(t);
  ASSERT_EQ(entries.size(), 45u);
  for (uintptr_t i = 0; i < 45; ++i) {
    // Neither variable starts at an expected result, so for key 0 the zeros must really have been
    // written.
    uintptr_t value = 99, stored = 99;
    ASSERT_EQ(t.Lookup(i, &value, &stored), 1) << i;
    EXPECT_EQ(value, i);
    EXPECT_EQ(stored, i);
  }
}

TEST(CXHashTable, SmallTableShrinksTo43AndEmptyTableMakesBuckets) {
  NumberTable small(5);
  for (uintptr_t k = 0; k < 7; ++k) small.Insert(k, 1);
  small.Remove(0);
  EXPECT_EQ(small.GetBucketCount(), 5);  // 6 entries, 5 buckets
  small.Remove(1);
  small.Remove(2);
  // With so small a table the shrink in fact adds buckets, because 43 is its lower bound.
  EXPECT_EQ(small.GetBucketCount(), 43);  // 4 < 5: the first shrink goes to 43
  EXPECT_EQ(small.GetCount(), 4);

  NumberTable none(0);
  EXPECT_EQ(none.GetBucketCount(), 0);
  // With no buckets there is nothing to take a remainder by, so Lookup and Remove must answer
  // before computing a bucket index.
  EXPECT_EQ(none.Lookup(1, nullptr, nullptr), 0);
  EXPECT_EQ(none.Remove(1), 0);
  ASSERT_EQ(none.Insert(1, 10), 1);
  EXPECT_EQ(none.GetBucketCount(), 1);
  EXPECT_EQ(none.Lookup(1, nullptr, nullptr), 1);
  EXPECT_EQ(none.Rehash(0), 0);
  EXPECT_EQ(none.Rehash(1), 0);
  EXPECT_EQ(none.Rehash(-3), 0);
}

TEST(CXHashTable, LookupAndRemoveFindTheFirstEqualKey) {
  NumberTable t(43);
  EXPECT_EQ(t.Lookup(7, nullptr, nullptr), 0);
  EXPECT_EQ(t.Remove(7), 0);
  t.Insert(7, 1);
  t.Insert(50, 2);  // same bucket as 7
  t.Insert(7, 3);   // a second equal key is not refused
  EXPECT_EQ(t.GetCount(), 3);
  uintptr_t value = 0;
  ASSERT_EQ(t.Lookup(7, &value, nullptr), 1);
  // Which of the two equal keys comes first is left open; the test only requires Remove to take
  // the one that Lookup finds.
  uintptr_t first = value;
  EXPECT_EQ(t.Remove(7), 1);
  ASSERT_EQ(t.Lookup(7, &value, nullptr), 1);
  EXPECT_NE(value, first);  // the one found first went
  EXPECT_EQ(t.Remove(7), 1);
  EXPECT_EQ(t.Remove(7), 0);
  ASSERT_EQ(t.Lookup(50, &value, nullptr), 1);
  EXPECT_EQ(value, 2u);
}

TEST(CXHashTable, TakeNextEmptiesTheTableIncludingZeroValues) {
  NumberTable t(43);
  std::set<uintptr_t> keys;
  for (uintptr_t k = 0; k < 200; k += 3) {
    // The zero values mean that a drained value of 0 cannot be read as the end, so the loop goes
    // by GetCount.
    t.Insert(k, k % 2 ? k : 0);  // half of the values are 0
    keys.insert(k);
  }
  // TakeNext keeps its place in this variable, so it starts at 0 and is passed unchanged from call
  // to call.
  int bucket = 0;
  int previous = t.GetCount();
  std::set<uintptr_t> taken;
  while (t.GetCount() > 0) {
    uintptr_t value = 1, key = 1;
    int before = bucket;
    int left = t.TakeNext(&bucket, &value, &key);
    // The result is the number of entries left. It is 0 after the last entry is taken and also on
    // an empty table, so 0 alone does not tell the two apart.
    EXPECT_EQ(left, previous - 1);
    EXPECT_GE(bucket, before);
    EXPECT_EQ(value, key % 2 ? key : 0);
    previous = left;
    taken.insert(key);
  }
  EXPECT_EQ(taken, keys);
  uintptr_t value = 1, key = 1;
  EXPECT_EQ(t.TakeNext(&bucket, &value, &key), 0);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(key, 0u);
  bucket = 0;
  EXPECT_EQ(t.TakeNext(&bucket, nullptr, nullptr), 0);
}

TEST(CXHashTable, RehashKeepsEveryEntryWhateverItsValue) {
  NumberTable t(43);
  for (uintptr_t k = 0; k < 100; ++k) t.Insert(k, 0);
  // An explicit Rehash ignores the growth limit: 100 entries stay in 7 buckets although 3 x 7 is
  // only 21.
  ASSERT_EQ(t.Rehash(7), 1);
  EXPECT_EQ(t.GetBucketCount(), 7);
  EXPECT_EQ(t.GetCount(), 100);
  EXPECT_EQ(Entries(t).size(), 100u);
  ASSERT_EQ(t.Rehash(101), 1);
  auto entries = Entries(t);
  ASSERT_EQ(entries.size(), 100u);
  for (auto& [key, value] : entries) EXPECT_EQ(value, 0u);

  // Buckets that cannot be made leave the table as it was.
  EXPECT_EQ(t.Rehash(INT32_MAX), 0);
  EXPECT_EQ(t.GetBucketCount(), 101);
  EXPECT_EQ(Entries(t), entries);
}

TEST(CXHashTable, SlotsCalledThroughTheTable) {
  // Made with new because the last call passes flag 1, which frees the object.
  CXHashTable* t = new NumberTable(43);
  void** table = *reinterpret_cast<void***>(t);
  using HashFn = uint32_t (*)(CXHashTable*, uintptr_t);
  using EqualFn = int (*)(CXHashTable*, uintptr_t, uintptr_t);
  using DeleteFn = void (*)(CXHashTable*, unsigned);
  // The slots follow the order deleting destructor, hash, comparison; reordering the virtual
  // functions in the class would break callers that use these indexes.
  EXPECT_EQ(reinterpret_cast<HashFn>(table[1])(t, 12345), 12345u);
  EXPECT_NE(reinterpret_cast<EqualFn>(table[2])(t, 4, 4), 0);
  EXPECT_EQ(reinterpret_cast<EqualFn>(table[2])(t, 4, 5), 0);
  t->Insert(1, 2);
  reinterpret_cast<DeleteFn>(table[0])(t, 1);  // frees the buckets, the nodes and the object
}
