// The framework's memory blocks, over the platform's process heap.
#include "framework/memory.h"

#include "platform/core.h"

void* AllocateMemory(size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); }

void* ResizeMemory(void* block, size_t bytes) {
  if (!block) return AllocateMemory(bytes);
  return HeapReAlloc(GetProcessHeap(), 0, block, bytes);
}

void ReleaseMemory(void* block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
}
