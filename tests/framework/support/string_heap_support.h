// Fixtures around the string heap for the framework tests. The test binary
// has no library attach, so string_heap_support.cpp makes the process heap
// for the whole run (as attach does) and destroys it at the end.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/string_heap.h"

// Makes a fresh process heap, as library attach does.
void ResetProcessStringHeap();

// Checks that a test gives back every block it took, and puts the host's
// settings back to "no caches" and the process heap back to an own heap.
class StringHeapTest : public ::testing::Test {
 protected:
  void SetUp() override { m_liveAtStart = LiveStringBlocks(); }
  void TearDown() override {
    SetBlockCacheSwitch(nullptr);
    if (ProcessStringHeapIsHostOwned() || !ProcessStringHeap()) ResetProcessStringHeap();
    EXPECT_EQ(LiveStringBlocks(), m_liveAtStart) << "blocks left behind";
  }

 private:
  long m_liveAtStart = 0;
};

// A heap that counts the slots it is asked for and can be told to fail.
class CountingHeap : public CXStringHeap {
 public:
  CountingHeap() : CXStringHeap(u"TEST") {}
  int AllocString(void* handle, uint32_t size) override {
    return failAlloc ? kStringStatusOutOfMemory : CXStringHeap::AllocString(handle, size);
  }
  int ReallocString(void* handle, uint32_t size) override {
    ++reallocs;
    return failRealloc ? kStringStatusOutOfMemory : CXStringHeap::ReallocString(handle, size);
  }
  void FreeBlock(void* data) override {
    ++freeBlocks;
    CXStringHeap::FreeBlock(data);
  }
  void DeletingDestructor(unsigned flags) override { ++destroyed; }

  bool failAlloc = false;
  bool failRealloc = false;
  int reallocs = 0;
  int freeBlocks = 0;
  int destroyed = 0;
};

// A host's per-thread cache: keeps whatever it is given, hands it back by
// capacity, and records the calls.
class FakeThreadCache : public CXBlockCache {
 public:
  void* TakeBlock(uint32_t size) override {
    taken.push_back(size);
    for (size_t i = blocks.size(); i-- > 0;) {
      if (StringBlockOf(blocks[i])->capacity == size) {
        void* data = blocks[i];
        blocks.erase(blocks.begin() + static_cast<long>(i));
        return data;
      }
    }
    return nullptr;
  }
  int ReturnBlock(void* data) override {
    blocks.push_back(data);
    return 1;
  }
  void Flush() override {
    for (void* data : blocks) StringBlockOf(data)->allocator->FreeBlock(data);
    blocks.clear();
  }
  void DeletingDestructor(unsigned flags) override { Flush(); }

  std::vector<void*> blocks;
  std::vector<uint32_t> taken;
};
