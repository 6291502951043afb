// The framework's memory blocks, over the platform's process heap.
#include "framework/memory.h"

#include "framework/allocation_failures.h"
#include "platform/core.h"

namespace {

// Passes the block on unchanged, so allocation and resizing note a null result in one place.
void* Noted(void* block) {
  if (!block) NoteAllocationFailure();
  return block;
}

}  // namespace

void* AllocateMemory(size_t bytes) { return Noted(HeapAlloc(GetProcessHeap(), 0, bytes)); }

// When resizing fails the old block stays valid and still belongs to the caller.
void* ResizeMemory(void* block, size_t bytes) {
  if (!block) return AllocateMemory(bytes);
  return Noted(HeapReAlloc(GetProcessHeap(), 0, block, bytes));
}

void ReleaseMemory(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}
