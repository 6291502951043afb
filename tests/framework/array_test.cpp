/*
 * Checks a growable array of fixed-size raw elements through its return values, count, capacity
 * and contents. Adding and inserting answer the new count and 0 on failure, while removal answers
 * the count left and -1 on failure. The cases go from ordinary edits to bad indexes, elements
 * taken from the array's own storage, size limits and calls through the function table. After a
 * refused call the tests look at the array again, since a failure must leave it unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/array.h"

namespace {

// Reads each element as an int, so it suits only arrays built with an element size of sizeof(int).
std::vector<int> Contents(const CXArray& a) {
  std::vector<int> out;
  for (int i = 0; i < a.GetCount(); ++i) out.push_back(*static_cast<int*>(a.ElementAt(i)));
  return out;
}

}  // namespace

TEST(CXArray, AddInsertRemoveKeepOrderAndGrowByStep) {
  CXArray a(sizeof(int), 2, 30);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
  // Add returns the new count, which equals v here because the values are 1, 2, 3.
  for (int v : {1, 2, 3}) EXPECT_EQ(a.Add(&v), v);
  EXPECT_EQ(a.GetCapacity(), 4);  // two growths of 2
  int v = 9;
  EXPECT_EQ(a.InsertAt(&v, 0), 4);
  v = 8;
  EXPECT_EQ(a.InsertAt(&v, 4), 5);  // at the count: appends
  EXPECT_EQ(Contents(a), (std::vector<int>{9, 1, 2, 3, 8}));
  EXPECT_EQ(a.RemoveAt(2), 4);
  // After the first removal the array is 9, 1, 3, 8, so index 3 now names the 8.
  EXPECT_EQ(a.RemoveAt(3), 3);
  EXPECT_EQ(Contents(a), (std::vector<int>{9, 1, 3}));
  v = 7;
  EXPECT_EQ(a.SetAt(&v, 1), 1);
  EXPECT_EQ(Contents(a), (std::vector<int>{9, 7, 3}));
  a.FreeExtra();
  EXPECT_EQ(a.GetCapacity(), 3);
  // GrowBy returns the number of places added, not the capacity, which goes from 3 to 8.
  EXPECT_EQ(a.GrowBy(5), 5);
  EXPECT_EQ(a.GetCapacity(), 8);
  EXPECT_EQ(Contents(a), (std::vector<int>{9, 7, 3}));
}

TEST(CXArray, IndexesOutOfRangeChangeNothing) {
  CXArray a(sizeof(int), 1, 30);
  int v = 5;
  a.Add(&v);
  // With one element, index 1 would still append, so 2 is the first index that InsertAt refuses.
  for (int index : {-1, 2, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(a.InsertAt(&v, index), 0);
    EXPECT_EQ(a.SetAt(&v, index), 0);
    EXPECT_EQ(a.ElementAt(index), nullptr);
  }
  EXPECT_EQ(a.SetAt(&v, 1), 0);   // one past the end is no element
  // Failure is -1 because 0 is a valid answer: the count after the last element goes.
  EXPECT_EQ(a.RemoveAt(1), -1);
  EXPECT_EQ(a.RemoveAt(-1), -1);
  EXPECT_EQ(Contents(a), (std::vector<int>{5}));
}

TEST(CXArray, FillAndFreeExtraOnEmpty) {
  CXArray a(sizeof(int), 1, 30);
  int v = 4;
  // Fill sets the count itself and reserves the three places at once, despite the grow step of 1.
  ASSERT_EQ(a.Fill(&v, 3), 1);
  EXPECT_EQ(a.GetCapacity(), 3);
  EXPECT_EQ(Contents(a), (std::vector<int>{4, 4, 4}));
  // An element taken from the array itself is still copied correctly.
  ASSERT_EQ(a.Fill(a.ElementAt(0), 2), 1);
  EXPECT_EQ(Contents(a), (std::vector<int>{4, 4}));
  EXPECT_EQ(a.Fill(&v, -1), 0);
  EXPECT_EQ(a.GetCount(), 2);
  while (a.GetCount()) a.RemoveAt(0);
  // With no elements left, the storage itself is released and the data pointer returns to null.
  a.FreeExtra();
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CXArray, InsertingAnOwnElementThatMovesWithTheStorage) {
  CXArray a(sizeof(int), 1, 30);
  // Two adds with a step of 1 leave capacity 2 and count 2, with no spare place.
  for (int v : {1, 2}) a.Add(&v);
  // Full: the insertion reallocates while the element points into the storage.
  EXPECT_EQ(a.InsertAt(a.ElementAt(1), 0), 3);
  EXPECT_EQ(Contents(a), (std::vector<int>{2, 1, 2}));
}

TEST(CXArray, SizesBeyondTheLimitFailAndLeaveTheArrayUnchanged) {
  CXArray a(0x10000, 0x8000, 30);  // one growth would need 2^31 bytes
  char element[0x10000] = {1};
  EXPECT_EQ(a.Grow(), 0);
  EXPECT_EQ(a.Add(element), 0);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetCapacity(), 0);
  // 0x8000 elements of 0x10000 bytes reach the same 2^31 bytes, so Fill meets the limit as well.
  EXPECT_EQ(a.Fill(element, 0x8000), 0);
  EXPECT_EQ(a.GetData(), nullptr);

  CXArray b(sizeof(int), 1, 30);
  int v = 3;
  b.Add(&v);
  EXPECT_EQ(b.GrowBy(INT32_MAX), 0);  // capacity would overflow
  EXPECT_EQ(b.GrowBy(0), 0);
  EXPECT_EQ(b.GetCapacity(), 1);
  EXPECT_EQ(Contents(b), (std::vector<int>{3}));

  CXArray none(sizeof(int), 0, 30);  // no grow step: nothing can be added
  EXPECT_EQ(none.Add(&v), 0);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(CXArray, SlotsCalledThroughTheTable) {
  auto* a = new CXArray(sizeof(int), 3, 30);
  // Slot order is part of what is tested: 0 grows, 1 deletes, 2 fills and 3 frees the extra.
  // Reordering the virtual methods would send these calls to the wrong ones.
  void** table = *reinterpret_cast<void***>(a);
  using GrowFn = int (*)(CXArray*);
  using DeleteFn = void (*)(CXArray*, unsigned);
  using FillFn = int (*)(CXArray*, const void*, int);
  using FreeExtraFn = void (*)(CXArray*);
  EXPECT_EQ(reinterpret_cast<GrowFn>(table[0])(a), 3);
  EXPECT_EQ(a->GetCapacity(), 3);
  int v = 6;
  EXPECT_EQ(reinterpret_cast<FillFn>(table[2])(a, &v, 2), 1);
  EXPECT_EQ(Contents(*a), (std::vector<int>{6, 6}));
  a->RemoveAt(0);
  reinterpret_cast<FreeExtraFn>(table[3])(a);
  EXPECT_EQ(a->GetCapacity(), 1);
  reinterpret_cast<DeleteFn>(table[1])(a, 1);  // frees the object (checked by the sanitizer build)
}
