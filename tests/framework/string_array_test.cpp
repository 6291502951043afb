/*
 * Checks an array that owns a string object for each text, first through its methods and then
 * through raw table slots. Adding and inserting answer the new count, removing answers the count
 * left, and replacing answers 1. A bad index gives 0, -1 or null depending on the call and leaves
 * the contents alone. Searches can ignore case and can start partway in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/string_array.h"
#include "support/text_support.h"

namespace {

// Copies the texts out, so the result survives later changes to the array. Each element must be
// non-null, because GetAt's result is used unchecked.
std::vector<std::u16string> Contents(CXStringArray& a) {
  std::vector<std::u16string> out;
  for (int i = 0; i < a.GetCount(); ++i) out.push_back(Text(a.GetAt(i)->GetText()));
  return out;
}

}  // namespace

TEST(CXStringArray, OwnsCopiesOfTheTexts) {
  CXStringArray a;
  EXPECT_EQ(a.GetElementSize(), static_cast<int>(sizeof(void*)));
  EXPECT_EQ(a.GetGrowStep(), 1);
  std::u16string text = u"b";
  EXPECT_EQ(a.Add(text.c_str()), 1);
  text[0] = u'x';  // the array holds its own copy
  // A null text is stored as an empty string, not as a null element.
  EXPECT_EQ(a.Add(nullptr), 2);
  EXPECT_EQ(a.InsertAt(u"a", 0), 3);
  // An index equal to the count, here 3, is accepted and appends.
  EXPECT_EQ(a.InsertAt(u"d", 3), 4);
  EXPECT_EQ(Contents(a), (std::vector<std::u16string>{u"a", u"b", u"", u"d"}));
  EXPECT_EQ(a.SetAt(u"c", 2), 1);
  // Replacing an element by its own text.
  EXPECT_EQ(a.SetAt(a.GetAt(0)->GetText(), 0), 1);
  EXPECT_EQ(a.RemoveAt(1), 3);
  EXPECT_EQ(Contents(a), (std::vector<std::u16string>{u"a", u"c", u"d"}));
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.Add(u"e"), 1);  // usable again; the destructor frees it
}

TEST(CXStringArray, IndexesOutOfRangeChangeNothing) {
  CXStringArray a;
  a.Add(u"a");
  for (int index : {-1, 1, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(a.SetAt(u"z", index), 0);
    EXPECT_EQ(a.RemoveAt(index), -1);
    EXPECT_EQ(a.GetAt(index), nullptr);
  }
  EXPECT_EQ(a.InsertAt(u"z", 2), 0);
  EXPECT_EQ(a.InsertAt(u"z", -1), 0);
  EXPECT_EQ(Contents(a), (std::vector<std::u16string>{u"a"}));
}

TEST(CXStringArray, Find) {
  CXStringArray a;
  for (const char16_t* t : {u"Alpha", u"beta", u"", u"BETA", u"alpha"}) a.Add(t);
  struct Case {
    const char16_t* text;
    int exact;
    int start;
    int found;
  };
  // The array holds Alpha, beta, an empty text, BETA and alpha at 0 to 4. Ignoring case, alpha is
  // found at 0, but an exact search passes over Alpha and finds 4. An exact beta from 2 fails
  // because its only match is at 1.
  const Case cases[] = {
      {u"alpha", 0, 0, 0}, {u"alpha", 1, 0, 4}, {u"BETA", 0, 2, 3}, {u"beta", 1, 2, -1},
      {nullptr, 0, 0, 2},  {u"", 1, 0, 2},       {u"gamma", 0, 0, -1},
      {u"alpha", 0, 5, -1},  // start equal to the count
      {u"alpha", 0, 6, -1},  // start one past the count
      {u"alpha", 0, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.Find(c.text, c.exact, c.start), c.found)
        << (c.text ? U8(c.text) : "null") << " exact " << c.exact << " from " << c.start;
  }
}

TEST(CXStringArray, SlotsCalledThroughTheTable) {
  auto* a = new CXStringArray();
  // The object's first word points to its table. The slot numbers are fixed, so reordering the
  // virtual methods would make these calls land on the wrong one.
  void** table = *reinterpret_cast<void***>(a);
  using AddFn = int (*)(CXStringArray*, const WCHAR*);
  using InsertFn = int (*)(CXStringArray*, const WCHAR*, int);
  using SetFn = int (*)(CXStringArray*, const WCHAR*, int);
  using RemoveFn = int (*)(CXStringArray*, int);
  using RemoveAllFn = void (*)(CXStringArray*);
  using GetFn = CXWString* (*)(CXStringArray*, int);
  using FillFn = int (*)(CXStringArray*, const void*, int);
  using DeleteFn = void (*)(CXStringArray*, unsigned);
  EXPECT_EQ(reinterpret_cast<AddFn>(table[5])(a, u"b"), 1);
  EXPECT_EQ(reinterpret_cast<InsertFn>(table[6])(a, u"a", 0), 2);
  EXPECT_EQ(reinterpret_cast<SetFn>(table[7])(a, u"c", 1), 1);
  EXPECT_EQ(Text(reinterpret_cast<GetFn>(table[10])(a, 1)->GetText()), u"c");
  EXPECT_EQ(reinterpret_cast<RemoveFn>(table[8])(a, 0), 1);
  reinterpret_cast<RemoveAllFn>(table[9])(a);
  EXPECT_EQ(a->GetCount(), 0);
  // The fill value is passed by address. Two copies of this null pointer raise the count to 2 with
  // no string behind them.
  CXWString* none = nullptr;
  EXPECT_EQ(reinterpret_cast<FillFn>(table[4])(a, &none, 2), 1);  // slot 4 fills as slot 2
  EXPECT_EQ(a->GetCount(), 2);
  EXPECT_EQ(a->GetCapacity(), 2);
  reinterpret_cast<FillFn>(table[2])(a, &none, 0);
  // Leaves the array owning a string when it is deleted.
  a->Add(u"kept");
  reinterpret_cast<DeleteFn>(table[1])(a, 1);  // frees the strings and the object
}
