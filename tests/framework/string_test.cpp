/*
 * Exercises CXString, a reference-counted handle on a UTF-16 block, through construction, sharing,
 * growth, truncation, refused lengths, failed allocation and conversion from 8-bit text. Each test
 * runs on a fixture that compares the number of live blocks before and after the body, so a lost
 * or extra reference fails the test even when the texts match. Blocks normally come from the
 * process heap; two tests use a local CountingHeap instead, to count or fail reallocations.
 */
#include "framework/string.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "support/string_heap_support.h"

namespace {

using StringFixture = StringHeapTest;

// The letters repeat every 26 characters, so Chars(50) is a prefix of Chars(60), whose last letter
// is 'h' (59 % 26 = 7).
std::u16string Chars(size_t n) {
  std::u16string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char16_t>(u'a' + i % 26);
  return text;
}

// A null handle reads as empty text, so tests that care about the difference also ask IsNull. Each
// read of a block checks its terminator too.
std::u16string Read(const CXString& s) {
  if (s.IsNull()) return {};
  EXPECT_EQ(s.Data()[s.Length()], 0) << "terminator";
  return std::u16string(s.Data(), s.Length());
}

TEST_F(StringFixture, NullAndEmptyTextsGiveTheNullHandle) {
  CXString none(nullptr), empty(u"");
  EXPECT_TRUE(none.IsNull());
  EXPECT_TRUE(empty.IsNull());
  EXPECT_EQ(empty.Length(), 0u);
  CXString copy(empty);
  EXPECT_TRUE(copy.IsNull());

  CXString text(u"abc");
  EXPECT_EQ(Read(text), u"abc");
  EXPECT_EQ(text.RefCount(), 1);
  EXPECT_EQ(text.Flags(), kOriginWide);
  EXPECT_EQ(text.Header()->allocator, ProcessStringHeap());
  // Assigning nothing releases the block.
  EXPECT_EQ(text.Assign(u"x", 0), kStringStatusOk);
  EXPECT_TRUE(text.IsNull());
}

TEST_F(StringFixture, CapacityFollowsTheSizeClasses) {
  struct Case {
    size_t length;
    uint32_t capacity;
  };
  // Capacity is in bytes and leaves out the terminator: 52 characters take 104 bytes and just fit,
  // 53 need 106 and move to 1000. Beyond that it is twice the bytes needed: 501 characters, 1002
  // bytes, 2004.
  for (const Case c : {Case{1, 104}, Case{52, 104}, Case{53, 1000}, Case{500, 1000}, Case{501, 2004}}) {
    std::u16string text = Chars(c.length);
    CXString s(text.c_str());
    EXPECT_EQ(s.Capacity(), c.capacity) << c.length;
    EXPECT_EQ(Read(s), text);
  }
}

TEST_F(StringFixture, UnsharedTextGrowsInPlaceAndKeepsItsBlock) {
  CountingHeap heap;
  CXString s;
  std::u16string fifty = Chars(50), sixty = Chars(60);
  // A block made by another heap is grown by that heap.
  ASSERT_EQ(heap.AllocString(&s, 100), kStringStatusOk);
  // AllocString was asked for bytes, so its 100 hold exactly these 50 characters.
  s.CopyChars(fifty.c_str(), 50, 0);
  ASSERT_EQ(s.Capacity(), 104u);
  // Sixty characters need 120 bytes, more than the 104 available, which forces one reallocation.
  // The shorter text assigned later stays in the larger block.
  ASSERT_EQ(s.Assign(sixty.c_str(), 60), kStringStatusOk);
  EXPECT_EQ(heap.reallocs, 1);
  EXPECT_EQ(s.Capacity(), 1000u);
  EXPECT_EQ(Read(s), sixty);
  const char16_t* block = s.Data();
  ASSERT_EQ(s.Assign(fifty.c_str(), 50), kStringStatusOk);
  EXPECT_EQ(s.Data(), block);
  EXPECT_EQ(s.Capacity(), 1000u);
  EXPECT_EQ(Read(s), fifty);
  EXPECT_EQ(heap.reallocs, 1);
  s.Assign(nullptr, 0);
}

// Reserving keeps the text: an unshared block grows by the heap's rule
// (a fifth more for a small step), a shared one is copied and the other
// holder keeps its block.
TEST_F(StringFixture, ReserveKeepsTheText) {
  CXString none;
  ASSERT_EQ(none.Reserve(10), kStringStatusOk);
  EXPECT_EQ(none.Capacity(), 104u);
  EXPECT_EQ(none.Length(), 0u);

  std::u16string text = Chars(600);
  CXString s(text.c_str());
  ASSERT_EQ(s.Capacity(), 2400u);
  // Reserve counts characters: 1300 need 2600 bytes, so 2400 grows by a fifth to 2880. The later
  // request for 1000 fits and does not shrink the block.
  ASSERT_EQ(s.Reserve(1300), kStringStatusOk);
  EXPECT_EQ(s.Capacity(), 2880u);
  EXPECT_EQ(Read(s), text);
  ASSERT_EQ(s.Reserve(1000), kStringStatusOk);
  EXPECT_EQ(s.Capacity(), 2880u);

  CXString other(s);
  ASSERT_EQ(s.Reserve(1500), kStringStatusOk);
  EXPECT_NE(s.Data(), other.Data());
  EXPECT_EQ(Read(s), text);
  EXPECT_EQ(Read(other), text);
  EXPECT_EQ(other.RefCount(), 1);
  EXPECT_EQ(s.Reserve(0x7FFFFFFF), kStringStatusTooLong);
  EXPECT_EQ(Read(s), text);
}

TEST_F(StringFixture, CopiesShareUntilOneIsWritten) {
  CXString a(u"shared text");
  CXString b(a);
  CXString c;
  c = a;
  EXPECT_EQ(b.Data(), a.Data());
  EXPECT_EQ(c.Data(), a.Data());
  EXPECT_EQ(a.RefCount(), 3);

  ASSERT_EQ(b.Assign(u"other", 5), kStringStatusOk);
  EXPECT_NE(b.Data(), a.Data());
  EXPECT_EQ(Read(a), u"shared text");
  EXPECT_EQ(Read(b), u"other");
  EXPECT_EQ(a.RefCount(), 2);

  // Assigning the shares among themselves never drops the block.
  c = a;
  // Source and target already hold the same block here, so the count must end where it began, at
  // 2.
  a = c;
  EXPECT_EQ(a.RefCount(), 2);
  EXPECT_EQ(Read(c), u"shared text");
}

TEST_F(StringFixture, Truncate) {
  struct Case {
    bool shared;
    int32_t length;
    std::u16string expected;
    bool newBlock;
  };
  // Only lengths 0 to 5 shorten; -1, 6 and 9 succeed and leave text and block alone. An unshared
  // text cut to 0 keeps its block, whereas assigning no characters leaves a null handle.
  const Case cases[] = {
      {true, 3, u"abc", true},       {false, 3, u"abc", false},    {true, 0, u"", true},
      {false, 0, u"", false},        {true, -1, u"abcdef", false}, {false, 6, u"abcdef", false},
      {true, 9, u"abcdef", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CXString s(u"abcdef");
    s.Header()->flags |= kStringFlagHost;
    CXString other;
    if (c.shared) other = s;
    const char16_t* before = s.Data();
    EXPECT_EQ(s.Truncate(c.length), kStringStatusOk);
    EXPECT_EQ(Read(s), c.expected);
    EXPECT_EQ(s.Data() != before, c.newBlock);
    if (c.shared) {
      EXPECT_EQ(Read(other), u"abcdef");
    }
    const bool shortened = c.length >= 0 && c.length < 6;
    // The bit lives in the block's header, so it is checked only where the handle still has the
    // block on which it was set.
    if (!s.IsNull() && !c.newBlock) {
      EXPECT_EQ((s.Flags() & kStringFlagHost) != 0, !shortened) << "host bit cleared only by shortening";
    }
  }
}

TEST_F(StringFixture, OwnDataAsSource) {
  CXString s(u"abcdef");
  s = s;
  EXPECT_EQ(Read(s), u"abcdef");
  EXPECT_EQ(s.RefCount(), 1);
  s.Share(s.Data(), -1);
  EXPECT_EQ(s.RefCount(), 1);
  s.AssignHandle(s.Data(), 4);
  EXPECT_EQ(Read(s), u"abcd");
  EXPECT_EQ(s.RefCount(), 1);
  // Source and destination overlap by design: two characters from offset 1 of "abcd" move to the
  // front of the same block.
  ASSERT_EQ(s.Assign(s.Data() + 1, 2), kStringStatusOk);
  EXPECT_EQ(Read(s), u"bc");

  // A text that must move to grow, assigned from its own characters.
  std::u16string fifty = Chars(50);
  CXString t(fifty.c_str());
  ASSERT_EQ(t.Capacity(), 104u);
  // Room for 60 characters means 120 bytes, so the block holding the source must be replaced or
  // moved before the copy is complete.
  ASSERT_EQ(t.AllocCopy(60, t.Data(), 50), kStringStatusOk);
  EXPECT_EQ(Read(t), fifty);
  EXPECT_EQ(t.Capacity(), 1000u);
}

TEST_F(StringFixture, LengthsFromTheLimitAreRefused) {
  CXString s(u"keep");
  const char16_t* before = s.Data();
  EXPECT_EQ(s.Assign(u"x", static_cast<int32_t>(kMaxHandleLength)), kStringStatusTooLong);
  // A length of -1 is refused here, while AssignAnsi takes it as "up to the terminator".
  EXPECT_EQ(s.Assign(u"x", -1), kStringStatusTooLong);
  EXPECT_EQ(s.Data(), before);
  EXPECT_EQ(Read(s), u"keep");
  CXString empty;
  EXPECT_EQ(empty.AllocCopy(kMaxHandleLength, nullptr, 0), kStringStatusTooLong);
  EXPECT_TRUE(empty.IsNull());
  EXPECT_EQ(empty.AllocCopy(0, u"x", 1), kStringStatusOk);
  EXPECT_TRUE(empty.IsNull());
}

TEST_F(StringFixture, OutOfMemory) {
  // Growing an unshared text fails: the old text stays.
  CountingHeap heap;
  CXString s;
  ASSERT_EQ(heap.AllocString(&s, 10), kStringStatusOk);
  s.CopyChars(u"old", 3, 0);
  heap.failRealloc = true;
  std::u16string sixty = Chars(60);
  EXPECT_EQ(s.Assign(sixty.c_str(), 60), kStringStatusOutOfMemory);
  EXPECT_EQ(Read(s), u"old");

  // With a process heap that cannot allocate, a shared text is released
  // before the new block fails: the handle is null, the other holder intact.
  CXString a(u"abcdef");
  CXString b(a);
  CXString c(a);
  CountingHeap failing;
  failing.failAlloc = true;
  SetHostStringHeap(&failing);
  EXPECT_EQ(b.Assign(u"new", 3), kStringStatusOutOfMemory);
  EXPECT_TRUE(b.IsNull());
  // Even shortening needs an allocation when the text is shared, so it can run out of memory.
  EXPECT_EQ(c.Truncate(2), kStringStatusOutOfMemory);
  EXPECT_TRUE(c.IsNull());
  EXPECT_EQ(Read(a), u"abcdef");
  EXPECT_EQ(a.RefCount(), 1);
  // A constructor has no status to return; the null handle is the only sign of the failure.
  CXString d(u"x");
  EXPECT_TRUE(d.IsNull());
  s.Assign(nullptr, 0);
}

TEST_F(StringFixture, AssignAnsi) {
  CXString s(u"previous");
  EXPECT_EQ(s.AssignAnsi("abc", 0, 1252, 0, 0), kStringStatusOk);
  EXPECT_TRUE(s.IsNull());

  ASSERT_EQ(s.AssignAnsi("caf\xe9", -1, 1252, 0, 0), kStringStatusOk);
  EXPECT_EQ(Read(s), u"caf\u00e9");
  EXPECT_EQ(s.Flags(), kOriginAnsi);
  ASSERT_EQ(s.AssignAnsi("caf\xe9 au lait", 3, 1252, 0, 0), kStringStatusOk);
  EXPECT_EQ(Read(s), u"caf");

  // Extra characters are reserved beyond the converted ones.
  ASSERT_EQ(s.AssignAnsi("abc", -1, CP_UTF8, 0, 60), kStringStatusOk);
  EXPECT_EQ(Read(s), u"abc");
  // Three converted characters plus 60 extra need 126 bytes, which selects the 1000-byte class.
  EXPECT_EQ(s.Capacity(), 1000u);

  // Bytes the code page cannot take.
  EXPECT_EQ(s.AssignAnsi("ab\xff\xfe", -1, CP_UTF8, MB_ERR_INVALID_CHARS, 0), kStringStatusConversion);
  EXPECT_EQ(s.Length(), 0u);
}

TEST_F(StringFixture, AssignAnsiFromTheHandlesOwnBlock) {
  // 8-bit text read from the block the handle is giving up: the bytes of
  // u"AB" are 'A', 0, 'B', 0.
  CXString s(u"AB");
  const char* bytes = reinterpret_cast<const char*>(s.Data());
  // The source must be read before its block is overwritten. Widening front to back in place would
  // write the second unit over bytes 2 and 3 and lose the 'B' before it was read. The middle zero
  // byte becomes a real character, hence the explicit length of 3 in the expected text.
  ASSERT_EQ(s.AssignAnsi(bytes, 3, 1252, 0, 0), kStringStatusOk);
  EXPECT_EQ(Read(s), std::u16string(u"A\0B", 3));

  // Shared: the other holder keeps its text.
  CXString t(u"caf\u00e9");
  CXString other(t);
  ASSERT_EQ(t.AssignAnsi(reinterpret_cast<const char*>(t.Data()), 1, 1252, 0, 0), kStringStatusOk);
  EXPECT_EQ(Read(t), u"c");
  EXPECT_EQ(Read(other), u"caf\u00e9");
  EXPECT_EQ(other.RefCount(), 1);
}

}  // namespace
