/*
 * Checks how a host value stores binary data in two ways. The buffer type holds a counted
 * reference to a shared block, so copies of the value add references and the last release frees
 * it. The memory type holds a borrowed pointer and a length, and leaves the caller's bytes alone.
 * Both are driven through the value's storage slots, which answer 0 on success and write their
 * result through a pointer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/buffer.h"
#include "framework/buffer_value_storage.h"
#include "support/string_heap_support.h"

namespace {

// Copies the pointer out of the payload bytes, which avoids reading them through a cast pointer
// type.
const void* StoredPointer(CXValue& v) {
  const void* p;
  std::memcpy(&p, v.Storage()->Payload(), sizeof p);
  return p;
}

uint32_t Size(CXValue& v, int (CXValueStorage::*slot)(uint32_t*)) {
  // A value no test expects, so a slot that answers 0 without writing a size is noticed.
  uint32_t size = 0xDEAD;
  EXPECT_EQ((v.Storage()->*slot)(&size), 0);
  return size;
}

using BufferValueStorage = StringHeapTest;

}  // namespace

TEST_F(BufferValueStorage, CopiesShareOneBufferThatIsFreedOnce) {
  long live = LiveStringBlocks();
  {
    CXValue v;
    {
      CXBuffer bytes;
      ASSERT_EQ(bytes.Assign(reinterpret_cast<const BYTE*>("\x01\x02\x03"), 3), 0);
      v.SetBuffer(&bytes);
      EXPECT_EQ(bytes.RefCount(), 2);
    }
    CXValue copy(v);
    EXPECT_EQ(copy.TypeWord(), kHostTypeBuffer);
    EXPECT_EQ(StoredPointer(copy), StoredPointer(v));
    // The local buffer has gone out of scope by now; the two references are v and copy.
    EXPECT_EQ(StringBlockOf(StoredPointer(v))->refCount, 2);
    EXPECT_EQ(LiveStringBlocks(), live + 1);
  }
  EXPECT_EQ(LiveStringBlocks(), live);
}

TEST_F(BufferValueStorage, BufferSlots) {
  CXValue v;
  v.Retype(kHostTypeBuffer, 0);
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 0u);
  // Starts as non-null so that the null answer for an empty buffer must have been written by the
  // slot.
  void* address = reinterpret_cast<void*>(1);
  EXPECT_EQ(v.Storage()->GetDataAddress(&address), 0);
  EXPECT_EQ(address, nullptr);
  EXPECT_EQ(Size(v, &CXValueStorage::GetStorageSize), sizeof(void*));

  // Text is taken as raw bytes, the length as given.
  EXPECT_EQ(v.Storage()->AssignAnsi("ab\0c", 4), 0);
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 4u);
  // The length counts bytes: 4 covers the two 16-bit characters.
  EXPECT_EQ(v.Storage()->AssignWide(u"xy", 4), 0);
  EXPECT_EQ(Size(v, &CXValueStorage::GetRawSize), 4u);
  unsigned char out[8];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(v.Storage()->CopyData(out), 0);
  EXPECT_EQ(std::memcmp(out, u"xy", 4), 0);
  EXPECT_EQ(out[4], 0xEE);
  EXPECT_EQ(v.Storage()->AssignDataEx("12345", 5, 0), 0);
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 5u);

  CXBuffer mine;
  // For this type the storage form is a buffer object, so the caller receives another reference to
  // the block, not a copy of its bytes.
  EXPECT_EQ(v.Storage()->GetStorage(&mine), 0);
  EXPECT_EQ(mine.Data(), StoredPointer(v));
  EXPECT_EQ(mine.RefCount(), 2);
  v.Clear();
  EXPECT_EQ(mine.RefCount(), 1);
  EXPECT_EQ(mine.Length(), 5u);
}

TEST(MemoryValueStorage, BorrowsThePointerAndLength) {
  unsigned char block[6] = {1, 2, 3, 4, 5, 6};
  CXValue v;
  v.SetMemory(block, 4);
  v.SetNullFlag(1);
  EXPECT_EQ(v.TypeWord(), 0x100 | kHostTypeMemory);
  EXPECT_EQ(StoredPointer(v), block);
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 4u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetRawSize), 4u);
  // The storage form is the pointer followed by a 4-byte length, for example 8 + 4 = 12 bytes with
  // 64-bit pointers. The length is read back from just behind the pointer below.
  EXPECT_EQ(Size(v, &CXValueStorage::GetStorageSize), sizeof(void*) + 4);
  unsigned char out[16];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(v.Storage()->CopyRawData(out), 0);
  EXPECT_EQ(std::memcmp(out, block, 4), 0);
  EXPECT_EQ(out[4], 0xEE);
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(v.Storage()->GetStorage(out), 0);
  uint32_t length;
  std::memcpy(&length, out + sizeof(void*), 4);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(out[sizeof(void*) + 4], 0xEE);

  CXValue copy(v);
  EXPECT_EQ(copy.TypeWord(), 0x100 | kHostTypeMemory);
  EXPECT_EQ(StoredPointer(copy), block);
  EXPECT_EQ(Size(copy, &CXValueStorage::GetDataSize), 4u);

  v.SetNative(block + 1);  // the native form has no length
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 0u);
  v.Storage()->AssignAnsi(reinterpret_cast<const char*>(block), 6);
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 6u);
  v.Clear();
  EXPECT_EQ(block[0], 1);  // never freed nor written
}
