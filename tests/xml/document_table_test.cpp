// The table of named documents.
#include "document/document_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "host/slot_call.h"
#include "out_of_memory/allocation_failures.h"

namespace {

// Checks the document table as a hash map from names to documents, from single lookups to
// rehashing, threads and shutdown. A document enters in one step through Create, or in two through
// Reserve followed by Publish or Discard, and Find and Remove reach it once it is published. Each
// test builds its own table and empties it before the end, so no state passes between tests.
// Name(7) gives "doc7", which makes distinct keys for the bulk tests.
std::u16string Name(int i) {
  std::string s = "doc" + std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

TEST(DocumentTable, NamesIgnoreLetterCase) {
  CXMLDocumentTable table;
  CXMLDocument* doc = table.Create(u"Doc");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(table.Find(u"Doc"), doc);
  EXPECT_EQ(table.Find(u"DOC"), doc);
  EXPECT_EQ(table.Find(u"doc"), doc);
  EXPECT_EQ(table.Find(u"Do"), nullptr);
  EXPECT_EQ(table.Find(u"Docs"), nullptr);
  // Letter case is ignored for matching only: the document keeps the spelling it was created with.
  EXPECT_EQ(std::u16string(doc->GetName()), u"Doc");

  // The empty name is a key like any other, in bucket 0; null reads as it.
  CXMLDocument* empty = table.Create(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(table.HashKey(reinterpret_cast<uintptr_t>(u"")), 0u);
  EXPECT_EQ(table.Find(nullptr), empty);
  EXPECT_EQ(table.GetCount(), 2);

  // Remove answers how the lookup went: 1 when an entry matched, 0 once the name is gone.
  EXPECT_EQ(table.Remove(u"dOc"), 1);
  EXPECT_EQ(table.Remove(u"Doc"), 0);
  EXPECT_EQ(table.Find(u"Doc"), nullptr);
  EXPECT_EQ(table.Find(u""), empty);
  table.DeleteAll();
}

TEST(DocumentTable, NamesOfOneBucketAreToldApart) {
  CXMLDocumentTable table;
  CXMLDocument* ab = table.Create(u"ab");
  CXMLDocument* ba = table.Create(u"BA");
  ASSERT_NE(ab, nullptr);
  ASSERT_NE(ba, nullptr);
  // The hash adds up the upper-cased letters, so their order does not count: "ab" and "BA" both
  // give 65 + 66 = 131, and 131 % 43 = 2 puts them in one bucket. Only the comparison of the names
  // can then tell them apart.
  uint32_t hash = table.HashKey(reinterpret_cast<uintptr_t>(u"ab"));
  EXPECT_EQ(hash, table.HashKey(reinterpret_cast<uintptr_t>(u"ba")));
  EXPECT_EQ(table.GetBucket(static_cast<int>(hash % 43))->GetCount(), 2);
  EXPECT_EQ(table.Find(u"AB"), ab);
  EXPECT_EQ(table.Find(u"ba"), ba);
  EXPECT_EQ(table.Remove(u"ab"), 1);
  EXPECT_EQ(table.Find(u"ab"), nullptr);
  EXPECT_EQ(table.Find(u"ba"), ba);
  table.DeleteAll();
}

TEST(DocumentTable, GrowsAndShrinksWithTheDocuments) {
  CXMLDocumentTable table;
  // Three documents per bucket are the limit: 3 * 43 = 129 still fit in 43 buckets, and the 130th
  // brings the growth to 89.
  for (int i = 0; i < 129; ++i) ASSERT_NE(table.Create(Name(i).c_str()), nullptr);
  EXPECT_EQ(table.GetBucketCount(), 43);
  ASSERT_NE(table.Create(Name(129).c_str()), nullptr);
  EXPECT_EQ(table.GetBucketCount(), 89);

  int next = 0;
  // Removes the oldest names first, so those left are always Name(next) to Name(129). A failed
  // ASSERT returns from the lambda, which ends a loop whose count no longer falls.
  auto closeDownTo = [&](int count) {
    while (table.GetCount() > count) ASSERT_EQ(table.Remove(Name(next++).c_str()), 1);
  };
  closeDownTo(89);
  EXPECT_EQ(table.GetBucketCount(), 89);
  // Shrinking starts when there are fewer documents than buckets: 89 in 89 buckets stay, 88 bring
  // 47 buckets; 47 stay, 46 bring back the initial 43.
  closeDownTo(88);
  EXPECT_EQ(table.GetBucketCount(), 47);
  closeDownTo(47);
  EXPECT_EQ(table.GetBucketCount(), 47);
  closeDownTo(46);
  EXPECT_EQ(table.GetBucketCount(), 43);
  // Every document left is still found after the rehashing.
  for (int i = next; i < 130; ++i) EXPECT_NE(table.Find(Name(i).c_str()), nullptr) << i;
  table.DeleteAll();
}

TEST(DocumentTable, ShutdownRemovesTheLockAndEveryDocument) {
  CXMLDocumentTable table;
  EXPECT_FALSE(table.IsLockEnabled());
  EXPECT_EQ(table.EnableLock(), 1);
  // Enabling twice is no error and is not counted: the single Shutdown below undoes both calls.
  EXPECT_EQ(table.EnableLock(), 1);
  EXPECT_TRUE(table.IsLockEnabled());
  for (int i = 0; i < 200; ++i) ASSERT_NE(table.Create(Name(i).c_str()), nullptr);
  table.Shutdown();
  EXPECT_FALSE(table.IsLockEnabled());
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.Find(Name(7).c_str()), nullptr);
  // A former name can be used again, and the table works unguarded.
  EXPECT_NE(table.Create(Name(7).c_str()), nullptr);
  EXPECT_EQ(table.Remove(Name(7).c_str()), 1);
}

TEST(DocumentTable, ReserveIsOneStepUnderTheLock) {
  CXMLDocumentTable table;
  table.EnableLock();
  // Starts as true so that the false expected below must have been written by Reserve.
  bool exists = true;
  CXMLDocument* first = table.Reserve(u"Shared", &exists);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(exists);
  EXPECT_EQ(table.Reserve(u"SHARED", &exists), nullptr);
  EXPECT_TRUE(exists);
  table.Publish(first);
  EXPECT_EQ(table.Reserve(u"shared", &exists), nullptr);
  EXPECT_TRUE(exists);
  EXPECT_EQ(table.Remove(u"shared"), 1);

  // Many threads reserving the same new names: each name is reserved once.
  constexpr int kThreads = 8;
  constexpr int kNames = 200;
  std::atomic<int> made{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kNames; ++i) {
        bool e = false;
        if (CXMLDocument* doc = table.Reserve(Name(i).c_str(), &e)) {
          ++made;
          table.Publish(doc);
        } else if (!e) {
          // Null without the exists flag would mean a failed allocation. Adding 1000 pushes the
          // sum past the 200 expected, so the check after the joins fails.
          made += 1000;  // no memory shortage here
        }
      }
    });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(made.load(), kNames);
  EXPECT_EQ(table.GetCount(), kNames);
  table.Shutdown();
}

// A reserved name is taken but not found: neither Find nor Remove reaches a
// document before it is published, and Discard gives the name back.
TEST(DocumentTable, AReservedNameIsNotFoundUntilPublished) {
  CXMLDocumentTable table;
  table.EnableLock();
  CXMLDocument* loading = table.Reserve(u"Z", nullptr);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(table.Find(u"z"), nullptr);
  EXPECT_EQ(table.Remove(u"Z"), 0);
  // The reserved entry counts although Find and Remove pass over it.
  EXPECT_EQ(table.GetCount(), 1);
  table.Discard(loading);
  EXPECT_EQ(table.GetCount(), 0);

  CXMLDocument* again = table.Reserve(u"z", nullptr);
  ASSERT_NE(again, nullptr);
  table.Publish(again);
  EXPECT_EQ(table.Find(u"Z"), again);
  // A published document is no longer discarded as a failed load.
  table.Discard(again);
  EXPECT_EQ(table.Find(u"Z"), again);
  EXPECT_EQ(table.Remove(u"Z"), 1);

  // Reserved entries go with the rest at the last stop.
  ASSERT_NE(table.Reserve(u"left", nullptr), nullptr);
  table.Shutdown();
  EXPECT_EQ(table.GetCount(), 0);
}

TEST(DocumentTable, CreateWithoutMemoryLeavesTheTableUnchanged) {
  CXMLDocumentTable table;
  CXMLDocument* kept = table.Create(u"kept");
  ASSERT_NE(kept, nullptr);
  CXMLDocument* none;
  CXMLDocument* none2;
  CXMLDocument* none3;
  // Both flags start opposite to the expected answer, so a Reserve that leaves them untouched is
  // noticed.
  bool absent = true;
  bool present = false;
  {
    FailingNothrowNew failing;  // the table's document allocation fails
    none = table.Create(u"new");
    none2 = table.Reserve(u"new", &absent);
    // A taken name is reported as such even without memory, which lets a caller tell a duplicate
    // from a shortage.
    none3 = table.Reserve(u"KEPT", &present);
  }
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(none2, nullptr);
  EXPECT_FALSE(absent);
  EXPECT_EQ(none3, nullptr);
  EXPECT_TRUE(present);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.Find(u"new"), nullptr);
  EXPECT_EQ(table.Find(u"kept"), kept);
  table.DeleteAll();
}

TEST(DocumentTable, SlotsByNumber) {
  // On the heap because slot 0, called with 1, destroys the object and frees it; no delete may
  // follow.
  auto* table = new CXMLDocumentTable();
  EXPECT_EQ(host::CallSlot<uint32_t>(table, 1, reinterpret_cast<uintptr_t>(u"ab")),
            static_cast<uint32_t>(u'A' + u'B'));
  // Slot 2 compares two keys and answers 1 for equal names, ignoring case.
  EXPECT_EQ(host::CallSlot<int>(table, 2, reinterpret_cast<uintptr_t>(u"Name"),
                                reinterpret_cast<uintptr_t>(u"nAME")),
            1);
  EXPECT_EQ(host::CallSlot<int>(table, 2, reinterpret_cast<uintptr_t>(u"Name"),
                                reinterpret_cast<uintptr_t>(u"Names")),
            0);
  // A document goes through its slot 0 as the table deletes it.
  auto* doc = new CXMLDocument(u"alone");
  host::CallSlot<void>(doc, 0, 1u);
  host::CallSlot<void>(table, 0, 1u);
}

}  // namespace
