/*
 * Exercises a byte buffer whose copies share one block until one of them is written to. The tests
 * tell sharing from copying by comparing Data() pointers: equal means the same block, different
 * means the writer took its own. They also cover growth, truncation, a null source and refused
 * lengths.
 */
#include "framework/buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/string_heap_support.h"

namespace {

using BufferFixture = StringHeapTest;

std::string Read(const CXBuffer& b) {
  // Built from the length, not from a terminator, so zero bytes inside the data survive the
  // comparison.
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

const BYTE* Bytes(const char* text) { return reinterpret_cast<const BYTE*>(text); }

TEST_F(BufferFixture, AssignSharesAndCopiesOnWrite) {
  CXBuffer a;
  ASSERT_EQ(a.Assign(Bytes("a\0b\0c"), 5), kStringStatusOk);
  EXPECT_EQ(Read(a), std::string("a\0b\0c", 5));
  EXPECT_EQ(a.Flags(), kOriginBytes);
  EXPECT_EQ(a.Capacity(), 104u);

  CXBuffer b(a);
  EXPECT_EQ(b.Data(), a.Data());
  ASSERT_EQ(b.Assign(Bytes("xy"), 2), kStringStatusOk);
  EXPECT_NE(b.Data(), a.Data());
  EXPECT_EQ(Read(a), std::string("a\0b\0c", 5));
  EXPECT_EQ(Read(b), "xy");

  // Unshared: the block is reused, then grown when too small.
  const BYTE* block = b.Data();
  ASSERT_EQ(b.Assign(Bytes("123"), 3), kStringStatusOk);
  EXPECT_EQ(b.Data(), block);
  std::string big(700, 'z');
  ASSERT_EQ(b.Assign(Bytes(big.c_str()), 700), kStringStatusOk);
  EXPECT_EQ(b.Capacity(), 1000u);
  EXPECT_EQ(Read(b), big);

  // A zero length empties the buffer even though the source pointer is valid.
  ASSERT_EQ(b.Assign(Bytes("x"), 0), kStringStatusOk);
  EXPECT_TRUE(b.IsNull());
}

TEST_F(BufferFixture, NullSourceReservesTheLength) {
  CXBuffer b;
  ASSERT_EQ(b.Assign(nullptr, 10), kStringStatusOk);
  EXPECT_EQ(b.Length(), 10u);
  ASSERT_EQ(b.Assign(nullptr, 300), kStringStatusOk);
  EXPECT_EQ(b.Length(), 300u);
  // 300 bytes do not fit the small block made for 10, so the next capacity step, 1000, is used.
  EXPECT_EQ(b.Capacity(), 1000u);
}

TEST_F(BufferFixture, TruncateAtTheCurrentLengthChangesNothing) {
  CXBuffer a;
  ASSERT_EQ(a.Assign(Bytes("abcdef"), 6), kStringStatusOk);
  a.Header()->flags |= kStringFlagHost;
  // Unshared at the same length: nothing is shortened, the host's bit stays.
  const BYTE* block = a.Data();
  a.Truncate(6);
  EXPECT_EQ(a.Data(), block);
  EXPECT_EQ(a.Flags() & kStringFlagHost, kStringFlagHost);
  // Shared at the same length: still shared.
  CXBuffer b(a);
  ASSERT_EQ(b.Truncate(6), kStringStatusOk);
  EXPECT_EQ(b.Data(), a.Data());
  EXPECT_EQ(Read(b), "abcdef");
  // Sharing with the current length therefore shares too.
  CXBuffer c;
  c.AssignHandle(a.Data(), 6);
  EXPECT_EQ(c.Data(), a.Data());
  // Here the length really shrinks, so c must leave the shared block; otherwise a would be cut to
  // "ab" too.
  c.AssignHandle(a.Data(), 2);
  EXPECT_EQ(Read(c), "ab");
  EXPECT_EQ(Read(a), "abcdef");
  // -1 and longer lengths do nothing.
  c = a;
  c.Truncate(-1);
  c.Truncate(7);
  EXPECT_EQ(c.Data(), a.Data());
  // Its own data as source.
  a = a;
  a.AssignHandle(a.Data(), 3);
  EXPECT_EQ(Read(a), "abc");
  EXPECT_EQ(Read(c), "abcdef");
}

TEST_F(BufferFixture, LengthsFromTheLimitAreRefused) {
  CXBuffer b;
  ASSERT_EQ(b.Assign(Bytes("keep"), 4), kStringStatusOk);
  // The source holds far fewer bytes than the length claims, so the refusal has to come before any
  // copying. The limit itself is already too long.
  EXPECT_EQ(b.Assign(Bytes("x"), static_cast<int32_t>(kMaxHandleLength)), kStringStatusTooLong);
  EXPECT_EQ(Read(b), "keep");
  CXBuffer empty;
  EXPECT_EQ(empty.AllocCopy(kMaxHandleLength, nullptr, 0), kStringStatusTooLong);
  EXPECT_TRUE(empty.IsNull());
}

}  // namespace
