// XMLRead and XMLWrite of "/r/item[i]" for every i of a document, and
// XMLBuildString of a large document against libxml2's own dump of the same
// tree to the same encoding (time and peak resident memory).
#include <benchmark/benchmark.h>
#include <libxml/tree.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/document.h"
#include "framework/error.h"
#include "framework/string.h"
#include "framework/wide_string.h"

namespace {

// An error object as the proxy holds one (its destructor is not public).
class ErrorRef {
 public:
  ErrorRef() : m_error(new CXError) { m_error->AddRef(); }
  ~ErrorRef() { m_error->Release(); }
  ErrorRef(const ErrorRef&) = delete;
  ErrorRef& operator=(const ErrorRef&) = delete;
  CXError& operator*() { return *m_error; }

 private:
  CXError* m_error;
};

class BenchDocument {
 public:
  explicit BenchDocument(const std::u16string& text) : m_document(new CXMLDocument(u"bench")) {
    m_document->Load(text.c_str(), static_cast<int>(text.size()), 0);
    ErrorRef err;
    m_document->MoveRoot();
  }
  ~BenchDocument() { m_document->DeletingDestructor(1); }
  BenchDocument(const BenchDocument&) = delete;
  BenchDocument& operator=(const BenchDocument&) = delete;
  CXMLDocument* operator->() { return m_document; }

 private:
  CXMLDocument* m_document;
};

std::u16string Items(int count) {
  std::u16string xml = u"<r>";
  for (int i = 1; i <= count; ++i) {
    std::string entry = "<item>value " + std::to_string(i) + "</item>";
    xml.append(entry.begin(), entry.end());
  }
  xml += u"</r>";
  return xml;
}

std::u16string ItemPath(int i) {
  std::string path = "/r/item[" + std::to_string(i) + "]";
  return std::u16string(path.begin(), path.end());
}

// Seconds per call, with the calls of one iteration given.
void PerCall(benchmark::State& state, int calls) {
  state.counters["per_call"] = benchmark::Counter(
      calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_XMLReadEveryItem(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDocument doc(Items(count));
  ErrorRef err;
  for (auto _ : state) {
    for (int i = 1; i <= count; ++i) {
      CXWString value;
      doc->ReadPath(ItemPath(i).c_str(), *err, value);
      benchmark::DoNotOptimize(value.GetLength());
    }
  }
  PerCall(state, count);
}

// Every item exists: each write changes a value.
void BM_XMLWriteEveryItem(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BenchDocument doc(Items(count));
  ErrorRef err;
  CXString value(u"changed");
  for (auto _ : state) {
    for (int i = 1; i <= count; ++i) benchmark::DoNotOptimize(doc->WritePath(ItemPath(i).c_str(), value, *err));
  }
  PerCall(state, count);
}

// The document grows: each write creates the next item after finding the
// one before it.
void BM_XMLWriteCreatingEveryItem(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ErrorRef err;
  CXString value(u"new");
  for (auto _ : state) {
    state.PauseTiming();
    auto* doc = new BenchDocument(u"<r/>");
    state.ResumeTiming();
    for (int i = 1; i <= count; ++i)
      benchmark::DoNotOptimize((*doc)->WritePath(ItemPath(i).c_str(), value, *err));
    state.PauseTiming();
    delete doc;
    state.ResumeTiming();
  }
  PerCall(state, count);
}

// ---- building the text of a large document ----

// About 20 MB of UTF-8 text.
std::u16string LargeDocument() {
  std::u16string xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><catalogue>";
  for (int i = 0; xml.size() < 20u * 1000 * 1000; ++i) {
    std::string n = std::to_string(i);
    std::string entry = "<item id=\"" + n + "\" price=\"" + std::to_string(i % 97) +
                        "\"><name>Item " + n + "</name><note>text &amp; more of item " + n +
                        "</note></item>";
    xml.append(entry.begin(), entry.end());
  }
  xml += u"</catalogue>";
  return xml;
}

// Peak resident memory of the process since the last reset, in bytes.
long PeakResident() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kb * 1024;
}

long CurrentResident() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kb * 1024;
}

void ResetPeakResident() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// Runs f once; its time in seconds and the peak resident memory above the
// start, in bytes. Large blocks are mapped and unmapped, so that what is
// freed leaves the resident set.
template <class F>
std::pair<double, long> Measure(F f) {
  malloc_trim(0);
  ResetPeakResident();
  long base = CurrentResident();
  auto start = std::chrono::steady_clock::now();
  f();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, PeakResident() - base};
}

// Both in one run, alternately: the figures and their ratios.
void BM_XMLBuildStringAgainstLibxml2Dump(benchmark::State& state) {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  BenchDocument doc(LargeDocument());
  xmlDocPtr tree = doc->GetDocumentObject()->GetXmlDoc();
  ErrorRef err;
  double ours = 0, theirs = 0;
  long ours_peak = 0, theirs_peak = 0;
  size_t characters = 0;
  int bytes = 0;
  for (auto _ : state) {
    auto a = Measure([&] {
      CXString text;
      doc->BuildString(text, 0, 0, *err);
      characters = text.Length();
    });
    auto b = Measure([&] {
      xmlChar* dump = nullptr;
      xmlDocDumpFormatMemoryEnc(tree, &dump, &bytes, "UTF-8", 0);
      xmlFree(dump);
    });
    ours += a.first;
    theirs += b.first;
    ours_peak = std::max(ours_peak, a.second);
    theirs_peak = std::max(theirs_peak, b.second);
  }
  state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["build_s"] = ours / static_cast<double>(state.iterations());
  state.counters["dump_s"] = theirs / static_cast<double>(state.iterations());
  state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["build_peak_MB"] = static_cast<double>(ours_peak) / 1e6;
  state.counters["dump_peak_MB"] = static_cast<double>(theirs_peak) / 1e6;
  state.counters["peak_ratio"] =
      theirs_peak > 0 ? static_cast<double>(ours_peak) / static_cast<double>(theirs_peak) : 0;
}

}  // namespace

BENCHMARK(BM_XMLReadEveryItem)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLWriteEveryItem)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLWriteCreatingEveryItem)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLBuildStringAgainstLibxml2Dump)->Iterations(3)->Unit(benchmark::kMillisecond);
