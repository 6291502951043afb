// XMLExecuteXPath followed by XMLResult on a named document, against
// libxml2 evaluating the same expression over the same tree with a fresh
// context each time (as XMLExecuteXPath makes one) and with one kept context.
#include <benchmark/benchmark.h>

#include <string>

#include "document/document.h"
#include "framework/error.h"
#include "framework/value.h"
#include "dom/xpath_extended.h"

namespace {

// An error object as the proxy holds one (its destructor is not public).
class ErrorRef {
 public:
  ErrorRef() : m_error(new CXError) { m_error->AddRef(); }
  ~ErrorRef() { m_error->Release(); }
  ErrorRef(const ErrorRef&) = delete;
  ErrorRef& operator=(const ErrorRef&) = delete;
  CXError& operator*() { return *m_error; }
  CXError* operator->() { return m_error; }

 private:
  CXError* m_error;
};

const char16_t* const kExpressions[] = {
    u"count(//item[@price > 50])",
    u"sum(//item/@price)",
    u"string(//item[last()]/name)",
    u"equal(//item[7]/name, 'ITEM 7')",
    u"max(//item/@price)",
};

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

std::u16string Catalogue(int items) {
  std::u16string xml = u"<catalogue>";
  for (int i = 0; i < items; ++i) {
    std::string n = std::to_string(i);
    std::string p = std::to_string((i * 37) % 100);
    std::string entry = "<item id=\"" + n + "\" price=\"" + p + "\"><name>Item " + n +
                        "</name><note>text of item " + n + "</note></item>";
    xml.append(entry.begin(), entry.end());
  }
  xml += u"</catalogue>";
  return xml;
}

class BenchDocument {
 public:
  explicit BenchDocument(int items) : m_document(new CXMLDocument(u"bench")) {
    std::u16string text = Catalogue(items);
    m_document->Load(text.c_str(), static_cast<int>(text.size()), 0);
  }
  ~BenchDocument() { m_document->DeletingDestructor(1); }
  CXMLDocument& operator*() { return *m_document; }
  CXMLDocument* operator->() { return m_document; }

 private:
  CXMLDocument* m_document;
};

void BM_XMLExecuteXPathAndResult(benchmark::State& state) {
  BenchDocument doc(static_cast<int>(state.range(1)));
  const char16_t* expression = kExpressions[state.range(0)];
  ErrorRef err;
  for (auto _ : state) {
    CXValue value;
    benchmark::DoNotOptimize(doc->ExecuteXPath(expression, *err));
    benchmark::DoNotOptimize(doc->GetXPathResult(value, *err));
  }
  state.SetLabel(Narrow(expression));
}

void BM_Libxml2XPathEval(benchmark::State& state) {
  BenchDocument doc(static_cast<int>(state.range(1)));
  const std::string expression = Narrow(kExpressions[state.range(0)]);
  xmlDocPtr tree = doc->GetDocumentObject()->GetXmlDoc();
  for (auto _ : state) {
    xmlXPathContextPtr context = NewXPathContext(tree);
    xmlXPathObjectPtr result = xmlXPathEval(BAD_CAST expression.c_str(), context);
    benchmark::DoNotOptimize(result);
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
  }
  state.SetLabel(expression);
}

void BM_Libxml2XPathEvalKeptContext(benchmark::State& state) {
  BenchDocument doc(static_cast<int>(state.range(1)));
  const std::string expression = Narrow(kExpressions[state.range(0)]);
  xmlXPathContextPtr context = NewXPathContext(doc->GetDocumentObject()->GetXmlDoc());
  for (auto _ : state) {
    xmlXPathObjectPtr result = xmlXPathEval(BAD_CAST expression.c_str(), context);
    benchmark::DoNotOptimize(result);
    xmlXPathFreeObject(result);
  }
  xmlXPathFreeContext(context);
  state.SetLabel(expression);
}

void Arguments(benchmark::internal::Benchmark* b) {
  for (int e = 0; e < static_cast<int>(std::size(kExpressions)); ++e)
    for (int items : {10, 1000}) b->Args({e, items});
}

}  // namespace

BENCHMARK(BM_XMLExecuteXPathAndResult)->Apply(Arguments);
BENCHMARK(BM_Libxml2XPathEval)->Apply(Arguments);
BENCHMARK(BM_Libxml2XPathEvalKeptContext)->Apply(Arguments);
