// XMLBuildString of a document of about 20 MB to host text (the UTF-16
// encoding constant), against libxml2's own dump of the same tree to UTF-16.
// Time of both interleaved; peak heap of the build (heap_peak.h) against the
// size of the dump's text.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <string>

#include "bench_document.h"
#include "framework/string.h"
#include "heap_peak.h"
#include "interleaved.h"
#include "ratio_table.h"

namespace {

constexpr int kUTF16 = 3;  // the encoding constant of UTF-16

std::string LargeDocument() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><catalogue>";
  for (int i = 0; xml.size() < 20u * 1000 * 1000; ++i) {
    std::string n = std::to_string(i);
    xml += "<item id=\"" + n + "\" price=\"" + std::to_string(i % 97) + "\"><name>Item " + n +
           "</name><note>text &amp; more of item " + n + " \xC3\xA9t\xC3\xA9</note></item>";
  }
  return xml + "</catalogue>";
}

void BM_RatioBuildString(benchmark::State& state) {
  for (auto _ : state) {
    BenchDocument document(HostTextOf(LargeDocument()));
    xmlDocPtr tree = document.Tree();
    int dump_bytes = 0;
    uint32_t characters = 0;
    auto build = [&] {
      CXString text;
      document->BuildString(text, 0, kUTF16, document.Error());
      characters = text.Length();
    };
    auto dump = [&] {
      xmlChar* bytes = nullptr;
      xmlDocDumpFormatMemoryEnc(tree, &bytes, &dump_bytes, "UTF-16", 0);
      xmlFree(bytes);
    };
    InterleavedTimes times = TimeInterleaved(5, build, dump);
    if (characters == 0) state.SkipWithError("no text was built");
    AddRatioRow({"build text 20 MB to UTF-16, time", "XMLBuildString", "libxml2 dump", "ms",
                 times.component_seconds * 1e3, times.anchor_seconds * 1e3, 1.2});
    HeapPeakStart();
    build();
    int64_t peak = HeapPeakStop();
    AddRatioRow({"build text 20 MB, peak heap vs dump size", "XMLBuildString", "dump text", "MB",
                 static_cast<double>(peak) / 1e6, static_cast<double>(dump_bytes) / 1e6, 1.5});
  }
}

}  // namespace

BENCHMARK(BM_RatioBuildString)->Iterations(1)->Unit(benchmark::kMillisecond);
