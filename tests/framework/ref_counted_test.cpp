#include "framework/ref_counted.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions and frees so a test can see which one slot 0 did.
struct Tally {
  int destroyed = 0;
};

class Probe : public CXRefCounted {
 public:
  explicit Probe(Tally* tally) : m_tally(tally) {}
  ~Probe() { ++m_tally->destroyed; }
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }
  // An appended slot, after the two of the root.
  virtual int Extra() { return 42; }

 private:
  Tally* m_tally;
};

using DeletingFn = void (*)(CXRefCounted*, unsigned);
using ReleaseFn = int32_t (*)(CXRefCounted*);
using ExtraFn = int (*)(CXRefCounted*);

void** TableOf(CXRefCounted* object) { return *reinterpret_cast<void***>(object); }

TEST(RefCountedTest, SlotsThroughRawTable) {
  Tally tally;
  auto* probe = new Probe(&tally);
  CXRefCounted* object = probe;
  void** table = TableOf(object);
  EXPECT_EQ(object->RefCount(), 0);

  // Slot 2 is the first appended slot of the derived class.
  EXPECT_EQ(reinterpret_cast<ExtraFn>(table[2])(object), 42);

  // Slot 1: release with count 2 answers 1 and keeps the object.
  object->AddRef();
  object->AddRef();
  EXPECT_EQ(reinterpret_cast<ReleaseFn>(table[1])(object), 1);
  EXPECT_EQ(tally.destroyed, 0);
  // The last release destroys through slot 0 and answers 0.
  EXPECT_EQ(reinterpret_cast<ReleaseFn>(table[1])(object), 0);
  EXPECT_EQ(tally.destroyed, 1);

  // Slot 0 with flag 0 destroys without freeing: the storage stays ours.
  alignas(Probe) unsigned char storage[sizeof(Probe)];
  CXRefCounted* placed = new (storage) Probe(&tally);
  reinterpret_cast<DeletingFn>(TableOf(placed)[0])(placed, 0);
  EXPECT_EQ(tally.destroyed, 2);

  // Slot 0 with flag 1 destroys and frees (the sanitizer build sees a leak
  // or a double free otherwise).
  CXRefCounted* heap = new Probe(&tally);
  reinterpret_cast<DeletingFn>(TableOf(heap)[0])(heap, 1);
  EXPECT_EQ(tally.destroyed, 3);
}

TEST(RefCountedTest, CountSitsRightAfterTable) {
  Tally tally;
  Probe probe(&tally);
  probe.AddRef();
  probe.AddRef();
  probe.AddRef();
  int32_t count;
  __builtin_memcpy(&count, reinterpret_cast<unsigned char*>(static_cast<CXRefCounted*>(&probe)) + sizeof(void*),
                   sizeof count);
  EXPECT_EQ(count, 3);
}

}  // namespace
