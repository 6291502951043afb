// Interface of a cache of free string blocks. The string heap is one; the
// host keeps one per thread and hands them over through a TLS index. Blocks
// are named by their data address (see string_block.h). Slots, in order:
//   0 TakeBlock(size)     a cached block of exactly that capacity, or null
//   1 ReturnBlock(data)   1 when the block was taken in, 0 when refused (the
//                         caller then frees it)
//   2 Flush()             frees every cached block
//   3 DeletingDestructor(flags)  bit 0 also frees the object
// Of a host's per-thread cache the components call only slots 0 and 1.
#pragma once

#include <cstdint>

class CXBlockCache {
 public:
  virtual void* TakeBlock(uint32_t size) = 0;
  virtual int ReturnBlock(void* data) = 0;
  virtual void Flush() = 0;
  virtual void DeletingDestructor(unsigned flags) = 0;

 protected:
  ~CXBlockCache() = default;
};
