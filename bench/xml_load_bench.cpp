// Loading a generated document of about 1 MB and 20 MB (as UTF-8) from host
// UTF-16 text through the document object, as the script function
// XMLDocument loads its text (validation asked for, a text that is not
// well-formed not kept), against libxml2 reading the same document directly,
// once as UTF-8 bytes and once as the UTF-16LE bytes of the host text. The
// direct reads use the options the component parses with (no dictionary,
// DTD validation), so the difference is the component's own work.
//
// Besides the time, each benchmark reports peak_heap_bytes: the highest
// heap use of one load above what was live before it (heap_peak.h), the
// input text not counted. The tree is freed inside the timed loop in all
// three (the document object frees it at its next load).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdlib>
#include <string>

#include "heap_peak.h"
#include "text/utf16_text.h"
#include "xml/xml_document.h"
#include "dom/xml_document_proxy.h"
#include "component/xml_library.h"

namespace {

constexpr int kOptions = XML_PARSE_NODICT | XML_PARSE_DTDVALID;

void Quiet(void*, const char*, ...) {}

// A catalogue of about target bytes of UTF-8, with attributes, nesting and
// some text outside ASCII.
std::string Catalogue(size_t target) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
  for (int i = 0; xml.size() < target; ++i) {
    std::string n = std::to_string(i);
    xml += "  <item id=\"i" + n + "\" price=\"" + std::to_string((i * 37) % 1000) +
           ".50\" stock=\"" + std::to_string(i % 17) + "\">\n    <name>\xC3\x89l\xC3\xA9ment " +
           n + "</name>\n    <note lang=\"fr\">Texte de l'article " + n +
           " \xE2\x80\x94 r\xC3\xA9sum\xC3\xA9 &amp; d\xC3\xA9tails</note>\n"
           "    <tags><tag>a</tag><tag>b" + std::to_string(i % 5) + "</tag></tags>\n  </item>\n";
  }
  xml += "</catalogue>\n";
  return xml;
}

struct Texts {
  std::string utf8;
  std::u16string utf16;
};

const Texts& TextsOf(size_t megabytes) {
  static Texts one, twenty;
  Texts& t = megabytes == 1 ? one : twenty;
  if (t.utf8.empty()) {
    t.utf8 = Catalogue(megabytes << 20);
    WCHAR* wide = nullptr;
    size_t count = 0;
    UTF8ToUTF16(reinterpret_cast<const unsigned char*>(t.utf8.data()), t.utf8.size(), false,
                &wide, &count);
    t.utf16.assign(wide, count);
    std::free(wide);
  }
  return t;
}

void Report(benchmark::State& state, int64_t peak, size_t input_bytes) {
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  state.counters["input_bytes"] = static_cast<double>(input_bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(TextsOf(state.range(0)).utf8.size()));
}

void BM_XMLLoadHostText(benchmark::State& state) {
  const std::u16string& text = TextsOf(state.range(0)).utf16;
  const int length = static_cast<int>(text.size());
  IXMLDocument* doc = CreateXMLDocumentObject();
  HeapPeakStart();
  int loaded = doc->LoadTextEx(text.c_str(), 1, 0, length);
  int64_t peak = HeapPeakStop();
  doc->FreeDocument();
  if (loaded != 1) state.SkipWithError("the document did not load");
  for (auto _ : state) benchmark::DoNotOptimize(doc->LoadTextEx(text.c_str(), 1, 0, length));
  doc->Destroy();
  Report(state, peak, text.size() * 2);
}

void ReadDirectly(benchmark::State& state, const char* bytes, int size, const char* encoding) {
  PrepareXmlThread();
  xmlSetGenericErrorFunc(nullptr, Quiet);
  HeapPeakStart();
  xmlDocPtr tree = xmlReadMemory(bytes, size, nullptr, encoding, kOptions);
  int64_t peak = HeapPeakStop();
  if (tree == nullptr) state.SkipWithError("the document did not parse");
  xmlFreeDoc(tree);
  for (auto _ : state) {
    tree = xmlReadMemory(bytes, size, nullptr, encoding, kOptions);
    benchmark::DoNotOptimize(tree);
    xmlFreeDoc(tree);
  }
  Report(state, peak, static_cast<size_t>(size));
}

void BM_Libxml2ReadUTF8(benchmark::State& state) {
  const std::string& text = TextsOf(state.range(0)).utf8;
  ReadDirectly(state, text.data(), static_cast<int>(text.size()), nullptr);
}

void BM_Libxml2ReadUTF16(benchmark::State& state) {
  const std::u16string& text = TextsOf(state.range(0)).utf16;
  ReadDirectly(state, reinterpret_cast<const char*>(text.data()),
               static_cast<int>(text.size() * 2), "UTF-16LE");
}

}  // namespace

BENCHMARK(BM_Libxml2ReadUTF8)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLLoadHostText)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2ReadUTF16)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
