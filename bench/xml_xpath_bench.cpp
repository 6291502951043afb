// XMLExecuteXPath of an expression that selects about 1,000 nodes, then
// XMLNext through the whole node set reading each node's name, called on the
// named document directly, against libxml2 evaluating the same expression
// with a fresh context (as a caller without one kept would) and converting
// each selected node's name to UTF-16.
#include <benchmark/benchmark.h>
#include <libxml/xpath.h>

#include <string>

#include "bench_document.h"
#include "framework/wide_string.h"
#include "interleaved.h"
#include "platform/text.h"
#include "ratio_table.h"

namespace {

constexpr int kRuns = 20;

std::string Catalogue(int items) {
  std::string xml = "<catalogue>";
  for (int i = 0; i < items; ++i) {
    std::string n = std::to_string(i);
    xml += "<item id=\"" + n + "\" price=\"" + std::to_string((i * 37) % 100) + "\"><name>Item " +
           n + "</name><note>text of item " + n + "</note></item>";
  }
  return xml + "</catalogue>";
}

void BM_RatioXPathSteps(benchmark::State& state) {
  for (auto _ : state) {
    BenchDocument document(Widened(Catalogue(2000)));
    int64_t ours = 0, theirs = 0;
    auto steps = [&] {
      for (int run = 0; run < kRuns; ++run) {
        CXWString name;
        for (int moved = document->ExecuteXPath(u"//item[@price >= 50]/name", document.Error());
             moved; moved = document->MoveNext(document.Error())) {
          document->GetElementName(name);
          benchmark::DoNotOptimize(name.GetText());
          ++ours;
        }
      }
    };
    auto plain = [&] {
      WCHAR units[256];
      for (int run = 0; run < kRuns; ++run) {
        xmlXPathContextPtr context = xmlXPathNewContext(document.Tree());
        xmlXPathObjectPtr result = xmlXPathEval(BAD_CAST "//item[@price >= 50]/name", context);
        for (int i = 0; result->nodesetval && i < result->nodesetval->nodeNr; ++i) {
          MultiByteToWideChar(CP_UTF8, 0,
                              reinterpret_cast<const char*>(result->nodesetval->nodeTab[i]->name),
                              -1, units, 256);
          benchmark::DoNotOptimize(units);
          ++theirs;
        }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
      }
    };
    InterleavedTimes times = TimeInterleaved(11, steps, plain);
    if (ours != theirs) state.SkipWithError("the walks visited different node counts");
    AddRatioRow({"XPath node set of 1000 stepped with XMLNext", "document", "libxml2 XPath",
                 "ms", times.component_seconds * 1e3 / kRuns, times.anchor_seconds * 1e3 / kRuns,
                 0});
  }
}

}  // namespace

BENCHMARK(BM_RatioXPathSteps)->Iterations(1)->Unit(benchmark::kMillisecond);
