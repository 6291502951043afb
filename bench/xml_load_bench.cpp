// Loading a document from host text (UTF-16) into a named document, as
// XMLDocument loads its text (validation asked for, a text that is not
// well-formed not kept), against libxml2 parsing the same document from its
// UTF-8 bytes with the options the component parses with (no dictionary,
// DTD validation). Two documents at about 1 MB and 20 MB of UTF-8: a
// text-heavy one (long paragraphs, few elements) and an attribute-heavy one
// (many small elements with several attributes). Time and peak heap of one
// load (heap_peak.h), the input text not counted. Both free their previous
// tree at the start of their next load, as the named document does, so that
// each pays for freeing its own tree and the allocator's tidying after it.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "bench_document.h"
#include "core/xml_library.h"
#include "heap_peak.h"
#include "interleaved.h"
#include "ratio_table.h"

namespace {

constexpr int kOptions = XML_PARSE_NODICT | XML_PARSE_DTDVALID;

void Quiet(void*, const char*, ...) {}

std::string TextHeavy(size_t target) {
  const std::string sentence =
      "Le texte de ce paragraphe est long et ne porte presque aucun balisage ; "
      "r\xC3\xA9sum\xC3\xA9 \xE2\x80\x94 d\xC3\xA9tails &amp; suite. ";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book>\n";
  for (int i = 0; xml.size() < target; ++i) {
    xml += "<chapter n=\"" + std::to_string(i) + "\"><title>Chapitre " + std::to_string(i) +
           "</title><para>";
    for (int s = 0; s < 60; ++s) xml += sentence;
    xml += "</para></chapter>\n";
  }
  return xml + "</book>\n";
}

std::string AttributeHeavy(size_t target) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
  for (int i = 0; xml.size() < target; ++i) {
    std::string n = std::to_string(i);
    xml += "<item id=\"i" + n + "\" price=\"" + std::to_string((i * 37) % 1000) +
           ".50\" stock=\"" + std::to_string(i % 17) + "\" lang=\"fr\" label=\"\xC3\x89l\xC3\xA9ment " +
           n + "\" state=\"ok\"><tag k=\"a\" v=\"" + std::to_string(i % 5) + "\"/></item>\n";
  }
  return xml + "</catalogue>\n";
}

void CompareLoads(const std::string& kind, const std::string& utf8, benchmark::State& state) {
  PrepareXMLThread();
  xmlSetGenericErrorFunc(nullptr, Quiet);
  const std::u16string host = HostTextOf(utf8);
  const int length = static_cast<int>(host.size());
  const std::string size = std::to_string((utf8.size() + (1 << 19)) >> 20) + " MB";

  CXMLDocument* document = new CXMLDocument(u"bench");
  auto load = [&] {
    if (!document->Load(host.c_str(), length, 0)) state.SkipWithError("the document did not load");
  };
  xmlDocPtr tree = nullptr;
  auto parse = [&] {
    if (tree != nullptr) xmlFreeDoc(tree);
    tree = xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr, kOptions);
    if (tree == nullptr) state.SkipWithError("the document did not parse");
  };
  InterleavedTimes times = TimeInterleaved(utf8.size() > (4u << 20) ? 5 : 15, load, parse);
  AddRatioRow({"load " + kind + " " + size + ", time", "host text", "libxml2 UTF-8", "ms",
               times.component_seconds * 1e3, times.anchor_seconds * 1e3, 1.1});

  // Peak heap: a fresh document, so that no earlier tree is freed during the
  // measured load.
  document->DeletingDestructor(1);
  document = new CXMLDocument(u"bench");
  HeapPeakStart();
  load();
  int64_t ours = HeapPeakStop();
  document->DeletingDestructor(1);
  xmlFreeDoc(tree);
  tree = nullptr;
  HeapPeakStart();
  parse();
  int64_t theirs = HeapPeakStop();
  xmlFreeDoc(tree);
  AddRatioRow({"load " + kind + " " + size + ", peak heap", "host text", "libxml2 UTF-8", "MB",
               static_cast<double>(ours) / 1e6, static_cast<double>(theirs) / 1e6, 1.1});
}

void BM_RatioLoad(benchmark::State& state) {
  for (auto _ : state) {
    for (size_t megabytes : {1, 20}) {
      CompareLoads("text-heavy", TextHeavy(megabytes << 20), state);
      CompareLoads("attribute-heavy", AttributeHeavy(megabytes << 20), state);
    }
  }
}

}  // namespace

BENCHMARK(BM_RatioLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
