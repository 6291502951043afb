// Walking the children of one element, step by step, at 1,000, 10,000 and
// 100,000 children (one line of indentation between them):
//   DocumentWalk           a named document's cursor: MoveFirst, then MoveNext
//                          until nothing is found
//   DocumentWalkWithNames  the same, reading each element's name as host text
//   LibxmlSiblingWalk      the library's own sibling links, each element name
//                          converted to UTF-16
// The "step" counter is the time of one step.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "framework/error.h"
#include "platform/text.h"

namespace {

// One text node of indentation stands before each child and one more before the closing tag, so a
// count of 1000 gives 1000 elements among 2001 child nodes when blanks are kept.
std::u16string ChildrenText(int64_t count) {
  std::u16string text = u"<root>";
  for (int64_t i = 0; i < count; ++i) text += u"\n  <child/>";
  return text + u"\n</root>";
}

// Owns a loaded document whose cursor has been moved to the root and then down to its child level,
// which is where the walks start their MoveFirst. The error object is held by one reference, taken
// here and given back in the destructor.
struct WalkedDocument {
  explicit WalkedDocument(int64_t count) : document(new CXMLDocument(u"Bench")), error(new CXError) {
    error->AddRef();
    std::u16string text = ChildrenText(count);
    document->Load(text.c_str(), static_cast<int>(text.size()), 0);
    document->MoveRoot();
    document->MoveChild();
  }
  ~WalkedDocument() {
    document->DeletingDestructor(1);
    error->Release();
  }
  CXMLDocument* document;
  CXError* error;
};

// Expects the steps of a single iteration: the library multiplies them by the iteration count and
// divides by the elapsed time, and kInvert turns that rate into seconds per step. With 1000 steps,
// 10 iterations and 1 ms in total, the counter shows 100 ns.
void SetStepCounter(benchmark::State& state, int64_t steps) {
  state.counters["step"] = benchmark::Counter(static_cast<double>(steps),
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_DocumentWalk(benchmark::State& state) {
  WalkedDocument walked(state.range(0));
  CXMLDocument& document = *walked.document;
  int64_t steps = 0;
  for (auto _ : state) {
    // MoveFirst rewinds the cursor that the previous iteration left at the end, and its result
    // counts as the first step, so the MoveNext loop adds only the remaining ones.
    steps = document.MoveFirst();
    while (document.MoveNext(*walked.error)) ++steps;
  }
  SetStepCounter(state, steps);
}

void BM_DocumentWalkWithNames(benchmark::State& state) {
  WalkedDocument walked(state.range(0));
  CXMLDocument& document = *walked.document;
  int64_t steps = 0;
  CXWString name;
  for (auto _ : state) {
    steps = 0;
    for (int moved = document.MoveFirst(); moved;
         moved = document.MoveNext(*walked.error)) {
      document.GetElementName(name);
      benchmark::DoNotOptimize(name.GetText());
      ++steps;
    }
  }
  SetStepCounter(state, steps);
}

void BM_LibxmlSiblingWalk(benchmark::State& state) {
  std::u16string wide = ChildrenText(state.range(0));
  // Narrowing unit by unit keeps the text intact only because ChildrenText writes nothing beyond
  // ASCII.
  std::string text(wide.begin(), wide.end());  // ASCII
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NODICT);
  xmlNodePtr root = xmlDocGetRootElement(doc);
  std::vector<WCHAR> buffer(64);
  int64_t steps = 0;
  for (auto _ : state) {
    steps = 0;
    for (xmlNodePtr node = root->children; node; node = node->next) {
      // The parse options keep blank text, so the indentation nodes are in the sibling list;
      // skipping them makes a step mean one element.
      if (node->type == XML_TEXT_NODE) continue;
      // The length of -1 converts up to and including the terminator; "child" takes 6 of the 64
      // units.
      int n = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(node->name), -1,
                                  buffer.data(), static_cast<int>(buffer.size()));
      benchmark::DoNotOptimize(n);
      benchmark::DoNotOptimize(buffer.data());
      ++steps;
    }
  }
  SetStepCounter(state, steps);
  xmlFreeDoc(doc);
}

}  // namespace

BENCHMARK(BM_DocumentWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentWalkWithNames)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibxmlSiblingWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
