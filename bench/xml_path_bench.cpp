// XMLRead and XMLWrite of one fixed path ("/r/item[500]") on documents of
// 1k, 10k and 100k items, called on the named document directly, beside
// libxml2 evaluating the same path on the same tree with one context kept
// and reading the value of what it selects. The figures are per call; the
// cost of a call must not grow with the document.
#include <benchmark/benchmark.h>
#include <libxml/xpath.h>

#include <map>
#include <string>

#include "bench_document.h"
#include "framework/string.h"
#include "framework/wide_string.h"
#include "interleaved.h"
#include "ratio_table.h"

namespace {

constexpr int kCalls = 2000;
const char16_t kPath[] = u"/r/item[500]";

std::string Items(int count) {
  std::string xml = "<r>";
  for (int i = 1; i <= count; ++i) xml += "<item>value " + std::to_string(i) + "</item>";
  return xml + "</r>";
}

void BM_RatioReadWritePath(benchmark::State& state) {
  std::map<int, double> read, write;
  for (auto _ : state) {
    for (int count : {1000, 10000, 100000}) {
      BenchDocument document(Widened(Items(count)));
      xmlXPathContextPtr context = xmlXPathNewContext(document.Tree());
      CXString value(u"changed");
      auto reads = [&] {
        for (int i = 0; i < kCalls; ++i) {
          CXWString result;
          document->ReadPath(kPath, document.Error(), result);
          benchmark::DoNotOptimize(result.GetText());
        }
      };
      auto writes = [&] {
        for (int i = 0; i < kCalls; ++i)
          benchmark::DoNotOptimize(document->WritePath(kPath, value, document.Error()));
      };
      auto evaluations = [&] {
        for (int i = 0; i < kCalls; ++i) {
          xmlXPathObjectPtr result = xmlXPathEval(BAD_CAST "/r/item[500]", context);
          xmlChar* text = xmlXPathCastToString(result);
          benchmark::DoNotOptimize(text);
          xmlFree(text);
          xmlXPathFreeObject(result);
        }
      };
      const std::string size = std::to_string(count / 1000) + "k items";
      InterleavedTimes r = TimeInterleaved(9, reads, evaluations);
      InterleavedTimes w = TimeInterleaved(9, writes, evaluations);
      read[count] = r.component_seconds * 1e6 / kCalls;
      write[count] = w.component_seconds * 1e6 / kCalls;
      AddRatioRow({"XMLRead fixed path, " + size, "XMLRead", "libxml2 XPath", "us/call",
                   read[count], r.anchor_seconds * 1e6 / kCalls, 0});
      AddRatioRow({"XMLWrite fixed path, " + size, "XMLWrite", "libxml2 XPath", "us/call",
                   write[count], w.anchor_seconds * 1e6 / kCalls, 0});
      xmlXPathFreeContext(context);
    }
  }
  AddRatioRow({"XMLRead per call, 100k vs 1k items", "100k", "1k", "us/call", read[100000],
               read[1000], 1.2});
  AddRatioRow({"XMLWrite per call, 100k vs 1k items", "100k", "1k", "us/call", write[100000],
               write[1000], 1.2});
}

}  // namespace

BENCHMARK(BM_RatioReadWritePath)->Iterations(1)->Unit(benchmark::kMillisecond);
