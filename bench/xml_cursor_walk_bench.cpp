// The cursor walk: every element and attribute of a document visited with
// XMLFils, XMLSuivant and XMLParent, reading each item's name as host text,
// called on the named document directly (below the host's dispatch), against
// a plain recursive walk of the library's tree that converts each element
// and attribute name to UTF-16. Documents of 10k, 100k and 1M items, nested
// four levels deep; the figures are per item visited.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <string>

#include "bench_document.h"
#include "framework/wide_string.h"
#include "interleaved.h"
#include "platform/text.h"
#include "ratio_table.h"

namespace {

// Depth first through the cursor: into an item's attributes and children
// with MoveChild, along them with MoveNext, back with MoveParent.
int64_t CursorWalk(CXMLDocument& document, CXError& err) {
  CXWString name;
  int64_t items = 0;
  int depth = 0;
  document.MoveRoot();
  for (;;) {
    document.GetElementName(name);
    benchmark::DoNotOptimize(name.GetText());
    ++items;
    if (document.MoveChild()) {
      ++depth;
      continue;
    }
    while (!document.MoveNext(err)) {
      if (depth == 0) return items;
      document.MoveParent(err);
      --depth;
    }
  }
}

struct NameBuffer {
  WCHAR units[256];
};

void ConvertName(const xmlChar* name, NameBuffer& buffer) {
  int n = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(name), -1, buffer.units,
                              256);
  benchmark::DoNotOptimize(n);
  benchmark::DoNotOptimize(buffer.units);
}

int64_t PlainWalk(xmlNodePtr element, NameBuffer& buffer) {
  ConvertName(element->name, buffer);
  int64_t items = 1;
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    ConvertName(a->name, buffer);
    ++items;
  }
  for (xmlNodePtr child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) items += PlainWalk(child, buffer);
  }
  return items;
}

void BM_RatioCursorWalk(benchmark::State& state) {
  std::map<int64_t, double> per_item;
  for (auto _ : state) {
    for (int64_t size : {10000, 100000, 1000000}) {
      BenchDocument document(Widened(NestedItemsXML(size)));
      xmlNodePtr root = xmlDocGetRootElement(document.Tree());
      int64_t walked = 0, plain = 0;
      NameBuffer buffer;
      InterleavedTimes times = TimeInterleaved(
          size >= 1000000 ? 5 : 11, [&] { walked = CursorWalk(*document, document.Error()); },
          [&] { plain = PlainWalk(root, buffer); });
      if (walked != plain) state.SkipWithError("the walks visited different item counts");
      double ours = times.component_seconds * 1e9 / static_cast<double>(walked);
      double theirs = times.anchor_seconds * 1e9 / static_cast<double>(plain);
      per_item[size] = ours;
      AddRatioRow({"cursor walk, " + std::to_string(size / 1000) + "k items", "document",
                   "libxml2 walk", "ns/item", ours, theirs, 3.0});
    }
  }
  AddRatioRow({"cursor walk per item, 1000k vs 10k items", "1000k", "10k", "ns/item",
               per_item[1000000], per_item[10000], 1.5});
}

}  // namespace

BENCHMARK(BM_RatioCursorWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
