// Every allocation made to fail in turn (out_of_memory/allocation_failures.h),
// libxml2's allocator included: the document table, loading a document, and
// one script call of each XML function through the host stand-in. Each run
// ends either done, with the same answer as a run with no failure, or with
// an error raised and nothing else changed; the sanitizer build also sees
// any leak.
#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "document/document.h"
#include "document/document_table.h"
#include "framework/error.h"
#include "framework/string.h"
#include "functions_fixture.h"
#include "out_of_memory/allocation_failures.h"
#include "support/xml_test_support.h"

namespace {

// Whether libxml2's own allocations are among those made to fail. libxml2
// 2.9 does not survive its own allocations failing in two places: its XPath
// evaluator (it frees a node set twice, or keeps entries it never filled)
// and its deep copy of a node (it leaks the part already copied). The calls
// that reach them run with libxml2's allocations left alone.
bool gLibxml2Fails = true;

bool Libxml2Fails(size_t size) { return gLibxml2Fails && ShouldFailAllocation(size); }

void* CountedMalloc(size_t size) { return Libxml2Fails(size) ? nullptr : std::malloc(size); }
void* CountedRealloc(void* block, size_t size) { return Libxml2Fails(size) ? nullptr : std::realloc(block, size); }
char* CountedStrdup(const char* text) { return Libxml2Fails(std::strlen(text) + 1) ? nullptr : strdup(text); }

// libxml2's allocations pass the driver's hook too; its blocks stay plain
// malloc blocks, so those made before are freed alike. Installed before the
// program starts, so that it lies under the component's own allocator
// watch, which chains to whatever allocator it finds.
const bool gLibxml2Routed = xmlMemSetup(std::free, CountedMalloc, CountedRealloc, CountedStrdup) == 0;

void RouteLibxml2Allocations() { ASSERT_TRUE(gLibxml2Routed); }

std::u16string Digits(int i) {
  std::string s = std::to_string(i);
  return std::u16string(s.begin(), s.end());
}

TEST(OutOfMemoryTable, DocumentsAreMadeAndRemovedOrTheTableIsUnchanged) {
  EnsureProcessStringHeap();
  RouteLibxml2Allocations();
  CXMLDocumentTable table;
  // Enough documents for the table to grow and shrink its buckets.
  constexpr int kDocuments = 60;
  int runs = RunWithFailingAllocations([&](FailureMode, int) {
    bool done = true;
    int made = 0;
    bool present[kDocuments] = {};
    for (int i = 0; i < kDocuments; ++i) {
      const std::u16string name = u"d" + Digits(i);
      const int before = table.GetCount();
      CXMLDocument* document = table.Create(name.c_str());
      if (!document) {
        done = false;
        EXPECT_EQ(table.GetCount(), before);
        EXPECT_EQ(table.Find(name.c_str()), nullptr);
        continue;
      }
      EXPECT_EQ(table.Find(name.c_str()), document);
      present[i] = true;
      ++made;
    }
    EXPECT_EQ(table.GetCount(), made);
    for (int i = 0; i < kDocuments; ++i) {
      const std::u16string name = u"d" + Digits(i);
      EXPECT_EQ(table.Remove(name.c_str()), present[i] ? 1 : 0) << i;
    }
    EXPECT_EQ(table.GetCount(), 0);
    return done;
  });
  EXPECT_GT(runs, kDocuments);
  table.DeleteAll();
}

// A document that takes most of the parser's paths: a declaration, an
// internal subset with an entity and an attribute default, namespaces,
// attributes, text, a comment, a section of character data.
const char16_t kRichDocument[] =
    u"<?xml version=\"1.0\"?>\n"
    u"<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r v CDATA \"d\"><!ENTITY e \"\u00e9t\u00e9\">]>\n"
    u"<r xmlns=\"urn:a\" xmlns:p=\"urn:p\"><p:a k=\"1\">&e; texte</p:a><!-- note -->"
    u"<b><![CDATA[x < y]]></b><c/></r>";

std::u16string BuiltText(CXMLDocument& document, bool* built) {
  CXString out;
  CXError* error = new CXError;
  error->AddRef();
  document.BuildString(out, 0, 0, *error);
  *built = error->GetLevel() == kErrorLevelNone && !out.IsNull();
  error->Release();
  return out.IsNull() ? std::u16string() : std::u16string(out.Data(), out.Length());
}

TEST(OutOfMemoryLoad, ADocumentLoadsWholeOrNotAtAll) {
  EnsureProcessStringHeap();
  RouteLibxml2Allocations();
  auto* document = new CXMLDocument(u"d");
  const int length = static_cast<int>(std::char_traits<char16_t>::length(kRichDocument));
  ASSERT_EQ(document->Load(kRichDocument, length, 0), 1);
  bool built = false;
  const std::u16string expected = BuiltText(*document, &built);
  ASSERT_TRUE(built);
  int runs = RunWithFailingAllocations([&](FailureMode, int) {
    if (document->Load(kRichDocument, length, 0) != 1) {
      EXPECT_TRUE(document->IsEmpty()) << "a failed load leaves no tree";
      return false;
    }
    UncountedAllocations checking;
    bool built_now = false;
    const std::u16string text = BuiltText(*document, &built_now);
    EXPECT_TRUE(built_now);
    EXPECT_EQ(text, expected) << "a load that succeeded lost part of the document";
    return true;
  });
  EXPECT_GT(runs, 20);
  document->DeletingDestructor(1);
}

// ---- one call of each script function through the host ----

using namespace xml_functions_test;

struct FunctionCall {
  const char16_t* name;
  std::vector<HostValue> arguments;
  // Calls made first, with nothing failing (a position to go back to, a
  // query whose result is read).
  std::vector<Step> before;
  bool needsLibxml2Intact = false;
};

Step Before(const char16_t* name, std::vector<HostValue> arguments) { return {name, name, std::move(arguments)}; }

const std::vector<FunctionCall>& EveryFunction() {
  static const std::vector<FunctionCall> calls = {
      {u"XMLDocument", {T(u"nouveau"), T(u"<a x=\"1\"><b>t</b></a>")}, {}},
      {u"XMLTermine", {T(u"doc")}, {}},
      {u"XMLNomEl\u00e9ment", {T(u"doc")}, {}},
      {u"XMLDonn\u00e9e", {T(u"doc"), T(u"id")}, {}},
      {u"XMLPremier", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLPr\u00e9c\u00e9dent", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")}), Before(u"XMLDernier", {T(u"doc")})}},
      {u"XMLSuivant", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLDernier", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLEnDehors", {T(u"doc")}, {}},
      {u"XMLFils", {T(u"doc")}, {}},
      {u"XMLRecherche", {T(u"doc"), T(u"ligne")}, {}},
      {u"XMLNomParent", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLParent", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLRacine", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLAnnuleRecherche", {T(u"doc")}, {Before(u"XMLRecherche", {T(u"doc"), T(u"ligne")})}},
      {u"XMLTypeElement", {T(u"doc")}, {}},
      {u"XMLExtraitCha\u00eene", {T(u"<a>1</a><a>2</a>"), T(u"a"), N(2)}, {}},
      {u"XMLTrouve", {T(u"doc")}, {Before(u"XMLRecherche", {T(u"doc"), T(u"ligne")})}},
      {u"XMLVersTexte", {T(u"&lt;b&gt; &amp;amp; &#39;")}, {}},
      {u"TexteVersXML", {T(u"<b> & \"")}, {}},
      {u"XMLModifie", {T(u"doc"), T(u"neuf")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLRenomme", {T(u"doc"), T(u"ordre")}, {}},
      {u"XMLAjouteFils", {T(u"doc"), T(u"note"), T(u"texte"), B(true)}, {}},
      {u"XMLAjouteAttribut", {T(u"doc"), T(u"date"), T(u"2024"), B(false)}, {}},
      {u"XMLIns\u00e8reEl\u00e9ment", {T(u"doc"), T(u"avant"), T(u"x")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLSupprime", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLExtraitDocument", {T(u"doc"), T(u"copie")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLIns\u00e8reDocument", {T(u"doc"), T(u"source")}, {}},
      {u"XMLPosition", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLConstruitCha\u00eene", {T(u"doc")}, {}, true},
      {u"XMLSauvePosition", {T(u"doc")}, {Before(u"XMLFils", {T(u"doc")})}},
      {u"XMLRetourPosition", {T(u"doc"), N(1)}, {Before(u"XMLSauvePosition", {T(u"doc")})}},
      {u"XMLEx\u00e9cuteXPath", {T(u"doc"), T(u"/commande/ligne")}, {}, true},
      {u"XMLR\u00e9sultat", {T(u"doc")}, {Before(u"XMLEx\u00e9cuteXPath", {T(u"doc"), T(u"count(//ligne)")})}},
      {u"XMLFilsExiste", {T(u"doc")}, {}},
      {u"XMLNamespace", {T(u"doc")}, {}},
      {u"XMLNamespaceURI", {T(u"doc")}, {}},
      {u"XMLLit", {T(u"doc"), T(u"/commande/ligne[2]/@ref")}, {}, true},
      {u"XMLEcrit", {T(u"doc"), T(u"/commande/client/@ville"), T(u"Lyon")}, {}, true},
  };
  return calls;
}

class OutOfMemoryCalls : public XMLFunctions, public ::testing::WithParamInterface<size_t> {
 protected:
  // Fresh documents: the order "doc", a small "source", and the calls the
  // case needs first.
  void Prepare(const FunctionCall& call) {
    for (const char16_t* name : {u"doc", u"source", u"nouveau", u"copie"}) Call(u"XMLTermine", {T(name)});
    ASSERT_EQ(Call(u"XMLDocument", {T(u"doc"), T(kOrder)}).value, B(true));
    ASSERT_EQ(Call(u"XMLDocument", {T(u"source"), T(u"<s a=\"1\"><t/></s>")}).value, B(true));
    for (const Step& step : call.before) ASSERT_TRUE(Call(step.french, step.arguments).called);
  }
};

TEST_P(OutOfMemoryCalls, EndsDoneOrWithAnError) {
  RouteLibxml2Allocations();
  const FunctionCall& call = EveryFunction()[GetParam()];
  SCOPED_TRACE(host::UTF16ToUTF8(call.name));
  Prepare(call);
  const host::CallResult expected = Call(call.name, call.arguments);
  ASSERT_TRUE(expected.called) << host::UTF16ToUTF8(expected.failure);
  const uint32_t expected_error = expected.hasError ? expected.error.identifier : 0;
  std::set<uint32_t> errors;
  gLibxml2Fails = !call.needsLibxml2Intact;
  int runs = RunWithFailingAllocations(
      [&](FailureMode, int) {
        const host::CallResult r = Call(call.name, call.arguments);
        if (!r.called) return false;  // the host itself ran out before the call
        const uint32_t error = r.hasError ? r.error.identifier : 0;
        if (error == expected_error) {
          EXPECT_EQ(r.value, expected.value) << "an answer that claims success is the full one";
          return r.value == expected.value;
        }
        errors.insert(error);
        EXPECT_NE(error, 0u) << "a call that was not done raises an error";
        return false;
      },
      [&] { Prepare(call); });
  gLibxml2Fails = true;
  EXPECT_GE(runs, 2);  // a call may make no allocation the hooks see
  CloseDocuments();
  for (const char16_t* name : {u"source", u"nouveau", u"copie"}) Call(u"XMLTermine", {T(name)});
  for (uint32_t error : errors) {
    EXPECT_TRUE(error == kStringStatusOutOfMemory || (error >= 40001 && error <= 40021))
        << "error " << error << " is neither the framework's out-of-memory status nor the component's";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, OutOfMemoryCalls, ::testing::Range<size_t>(0, 39));

}  // namespace
