// CXHashTable: a chained hash table whose buckets are CXLists of key/value
// entries. The bucket count follows the number of entries and is kept at
// prime numbers: before an insertion that finds three entries per bucket on
// average the table grows to the first prime at or above twice its bucket
// count; after a removal that leaves fewer entries than buckets it shrinks to
// the first prime at or above half, never below 43.
//
// Keys and values are pointer-width words, not owned by the table. The
// derived class supplies the table's slots: 0 its deleting destructor, 1 the
// hash of a key, 2 the comparison of a stored key with a key.
#pragma once

#include <cstdint>

#include "framework/list.h"
#include "platform/types.h"

class CXHashTable {
 public:
  // One entry of a bucket.
  struct Entry {
    uintptr_t key;
    uintptr_t value;
  };

  // bucket_count empty buckets (none when 0 or when they cannot be
  // allocated; the first insertion then makes some), 0 entries.
  explicit CXHashTable(int bucket_count);
  // Frees the buckets and their nodes. Not virtual: objects are destroyed
  // through slot 0.
  ~CXHashTable();

  CXHashTable(const CXHashTable&) = delete;
  CXHashTable& operator=(const CXHashTable&) = delete;

  // slot 0: destroys the object; bit 0 of flags frees it.
  virtual void DeletingDestructor(unsigned flags) = 0;
  // slot 1: the hash of a key.
  virtual uint32_t HashKey(uintptr_t key) = 0;
  // slot 2: non-zero when the stored key equals key.
  virtual int KeysEqual(uintptr_t stored_key, uintptr_t key) = 0;

  // Grows when needed, then adds the entry to its bucket, before that
  // bucket's current node; an equal key already there is not looked for.
  // Answers 1, or 0 when the entry could not be added (out of memory; the
  // table is unchanged).
  int Insert(uintptr_t key, uintptr_t value);
  // 1 and the outs (each may be null) filled when an entry's stored key
  // equals key, searching its bucket from the first node; 0 otherwise. The
  // bucket's cursor is left on the entry found (or on its last entry).
  int Lookup(uintptr_t key, uintptr_t* value, uintptr_t* stored_key);
  // Removes the first equal entry of its bucket, then shrinks when needed.
  // 1 when removed, 0 when absent.
  int Remove(uintptr_t key);
  // From bucket *bucket on (0 when bucket is null or negative), skips empty
  // buckets, takes the first entry of the first non-empty bucket out of the
  // table, stores that bucket's index in *bucket, fills the outs and answers
  // the new entry count. When no bucket from there on holds an entry it
  // answers 0 and stores 0 in *value (and *key).
  //
  // The answer and the value are 0 both after the last entry and when
  // nothing was left, and a stored value may itself be 0: to empty a table
  // whose values can be 0, call it while GetCount() is above 0.
  int TakeNext(int* bucket, uintptr_t* value, uintptr_t* key);
  // Redistributes every entry over n new buckets. n below 1 or equal to the
  // bucket count: nothing. Answers 1 when the table was rehashed, 0 when not
  // (also when the new buckets cannot be allocated, or would take more than
  // 2^31 - 1 bytes: the table is then unchanged).
  int Rehash(int n);

  int GetCount() const { return m_entryCount; }
  int GetBucketCount() const { return m_bucketCount; }
  // The list of bucket index, null outside 0 to bucket count - 1.
  CXList* GetBucket(int index) const;

 protected:
  int m_growFactor;
  int m_shrinkFactor;
  int m_bucketCount;
  CXList* m_buckets;
  int m_entryCount;

 private:
  // n empty buckets, null when they cannot be allocated.
  static CXList* MakeBuckets(int n);
  static void FreeBuckets(CXList* buckets, int n);
  // The first number from start upward for which IsPrime answers true; 0 when
  // none fits in an int.
  static int NextPrime(int64_t start);
  // Searches the key's bucket from its first node, leaving the cursor on
  // the entry found; null when absent.
  Entry* Find(uintptr_t key, CXList** bucket);
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(CXHashTable) == 24, "CXHashTable: slot table and five words");
#endif

// The sum of the upper-case forms of the text's units (16-bit values summed
// in 32 bits); 0 for null or empty. Keys that differ only in letter case
// fall into one bucket.
uint32_t HashTextNoCase(const WCHAR* text);

// True when n is 2 or an odd number with no odd divisor from 3 up to its square
// root, false otherwise (1 counts as prime, as does every odd number below 9).
bool IsPrime(unsigned n);
