#include <gtest/gtest.h>

#include <vector>

#include "framework/list.h"

namespace {

// The elements from first to last; the cursor is restored afterwards.
std::vector<int> Contents(CXList& list) {
  std::vector<int> out;
  int index = list.GetCurrentIndex();
  for (void* e = list.MoveFirst(); e; e = list.MoveNext()) out.push_back(*static_cast<int*>(e));
  list.MoveFirst();
  for (int i = 0; i < index; ++i) list.MoveNext();
  return out;
}

int Current(const CXList& list) { return *static_cast<int*>(list.GetCurrent()); }

void Insert(CXList& list, int v, int before) { ASSERT_EQ(list.Insert(&v, before), 1); }

}  // namespace

TEST(CXList, EmptyListHasNoCursor) {
  CXList list(sizeof(int));
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_EQ(list.MoveNext(), nullptr);
  EXPECT_EQ(list.MoveFirst(), nullptr);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
  EXPECT_EQ(list.RemoveCurrent(), -1);
  Insert(list, 1, 0);
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(Current(list), 1);
}

TEST(CXList, InsertBeforeFirstAndAfterLast) {
  CXList list(sizeof(int));
  Insert(list, 2, 0);
  Insert(list, 1, 1);  // before the first: becomes first, index stays 0
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  EXPECT_EQ(Current(list), 1);
  list.MoveNext();
  Insert(list, 3, 0);  // after the last: becomes last, index + 1
  EXPECT_EQ(list.GetCurrentIndex(), 2);
  EXPECT_EQ(list.MoveNext(), nullptr);  // nothing after: cursor stays
  EXPECT_EQ(list.GetCurrentIndex(), 2);
  EXPECT_EQ(Current(list), 3);
  list.MoveFirst();
  Insert(list, 9, 0);  // after the first, in the middle
  EXPECT_EQ(list.GetCurrentIndex(), 1);
  EXPECT_EQ(Contents(list), (std::vector<int>{1, 9, 2, 3}));
  EXPECT_EQ(list.GetCount(), 4);
}

TEST(CXList, RemoveCurrentMovesTheCursor) {
  struct Case {
    const char* name;
    int position;  // index made current before the removal
    std::vector<int> left;
    int index;     // answered and current index afterwards
    int current;   // element current afterwards
  };
  const Case cases[] = {
      {"first node: the new first is current", 0, {2, 3}, 0, 2},
      {"middle node: the previous is current", 1, {1, 3}, 0, 1},
      {"last node: the previous is current", 2, {1, 2}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXList list(sizeof(int));
    for (int v : {1, 2, 3}) Insert(list, v, 0);
    list.MoveFirst();
    for (int i = 0; i < c.position; ++i) list.MoveNext();
    EXPECT_EQ(list.RemoveCurrent(), c.index);
    EXPECT_EQ(list.GetCurrentIndex(), c.index);
    EXPECT_EQ(Current(list), c.current);
    EXPECT_EQ(Contents(list), c.left);
    Insert(list, 7, 0);  // the links are still sound at both ends
    EXPECT_EQ(list.GetCount(), 3);
  }
  CXList only(sizeof(int));
  Insert(only, 5, 0);
  EXPECT_EQ(only.RemoveCurrent(), -1);
  EXPECT_EQ(only.GetCount(), 0);
  EXPECT_EQ(only.GetCurrent(), nullptr);
  Insert(only, 6, 1);
  EXPECT_EQ(Contents(only), (std::vector<int>{6}));
}

TEST(CXList, RemoveAllEmptiesTheList) {
  CXList list(sizeof(int));
  for (int v : {1, 2, 3}) Insert(list, v, 0);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurrentIndex(), -1);
  EXPECT_EQ(list.GetCurrent(), nullptr);
}
