// Memory of the framework's own containers, wide strings and error texts:
// blocks of the platform's process heap, so that every such allocation goes
// where the platform's other allocations go (and where a test can make it
// fail). A block is freed by ReleaseMemory only.
#pragma once

#include <cstddef>

// A block of bytes, or null when out of memory.
void* AllocateMemory(size_t bytes);
// The block resized, its contents kept up to the smaller size; a null block
// is a new one. Null when out of memory, the old block then unchanged.
void* ResizeMemory(void* block, size_t bytes);
// Frees a block; null does nothing.
void ReleaseMemory(void* block);
