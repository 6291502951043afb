/*
 * Creates the process string heap for the test run through a GoogleTest environment, and rebuilds
 * it when a fixture asks.
 */
#include "support/string_heap_support.h"

void ResetProcessStringHeap() {
  DestroyStringHeap();
  ASSERT_EQ(CreateStringHeap(u"TEST"), 1);
}

namespace {

class ProcessHeapEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { CreateStringHeap(u"TEST"); }
  void TearDown() override { DestroyStringHeap(); }
};

// GoogleTest owns the registered environment and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ProcessHeapEnvironment);

}  // namespace
