// Entry of the benchmark binary: makes the process string heap first, as
// library attach does, so that every benchmark can make texts.
#include <benchmark/benchmark.h>

#include "framework/string_heap.h"

int main(int argc, char** argv) {
  CreateStringHeap(u"BENCH");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DestroyStringHeap();
  return 0;
}
