/*
 * Creates a missing process string heap; a failed assertion returns only from here.
 */
#include "support/xml_test_support.h"

#include <gtest/gtest.h>

#include "framework/string_heap.h"

void EnsureProcessStringHeap() {
  if (ProcessStringHeap() == nullptr) {
    ASSERT_EQ(CreateStringHeap(u"TEST"), 1);
  }
}
