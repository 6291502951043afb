// NotedVector: the standard vector for the component's short lists (the
// charts of an overlay chain, the legend's entry sizes, the series of one
// data-file pass), with its storage taken from the non-throwing new like
// every other object of the component. A failed growth is noted
// (allocation_failures.h), so the script call that saw it reports it, and
// throws std::bad_alloc with the vector left as it was: every growth is
// caught where it happens, and nothing is thrown out of the component.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "framework/allocation_failures.h"

namespace chart {

template <class T>
struct NotedAllocator {
  using value_type = T;

  NotedAllocator() = default;
  template <class U>
  NotedAllocator(const NotedAllocator<U>&) noexcept {}  // NOLINT: rebinds

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) {
      NoteAllocationFailure();
      throw std::bad_alloc();
    }
    void* block = NotedIfNull(::operator new(n * sizeof(T), std::nothrow));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) noexcept { ::operator delete(block, std::nothrow); }

  template <class U>
  bool operator==(const NotedAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using NotedVector = std::vector<T, NotedAllocator<T>>;

}  // namespace chart
