// Entry of the benchmark binary: makes the process string heap first, as
// library attach does, so that every benchmark can make texts.
//
// With --ratio_table only the ratio benchmarks run (those named BM_Ratio...,
// unless a --benchmark_filter is given), the per-benchmark lines are not
// shown, and the ratio table (ratio_table.h) is printed at the end. Without
// it the binary runs as any benchmark binary does, and prints the table
// after the usual output when a ratio benchmark ran.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "framework/string_heap.h"
#include "ratio_table.h"

namespace {

// Shows nothing: the ratio table is the only output asked for.
class SilentReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred)
        std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
    }
  }
};

// Takes --ratio_table out of the arguments; true when it was there.
bool TakeRatioTableFlag(int& argc, char** argv) {
  bool found = false;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--ratio_table") == 0) {
      found = true;
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  return found;
}

bool HasFilter(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CreateStringHeap(u"BENCH");
  bool table_only = TakeRatioTableFlag(argc, argv);
  bool filtered = HasFilter(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (table_only) {
    SilentReporter silent;
    if (filtered)
      benchmark::RunSpecifiedBenchmarks(&silent);
    else
      benchmark::RunSpecifiedBenchmarks(&silent, "BM_Ratio");
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  if (table_only || RatioRowCount() > 0) PrintRatioTable(stdout);
  benchmark::Shutdown();
  DestroyStringHeap();
  return 0;
}
