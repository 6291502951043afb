// An XML document text, then a fixed mix of calls on the document it makes:
// navigation and reading, its text in two encodings, extracting the current
// item into a second document and inserting it back, and a deletion.
// Input: one byte of load options, then the text (see TextFromBytes).
#include "fuzz_support.h"

using namespace fuzz;

namespace {

constexpr int32_t kEncodingUTF8 = 2;
constexpr int32_t kEncodingUTF16 = 3;
constexpr int32_t kWholeDocument = 0;
constexpr int32_t kCurrentPosition = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Component& xml = XMLComponent();
  Input input(data, size);
  int32_t options = input.Byte() & 1;
  std::u16string text = TextFromBytes(input.Rest());
  const HostValue doc = T(u"f");
  const HostValue copy = T(u"g");
  host::CallResult made = xml.Call(u"XMLDocument", {doc, T(text), N(options)});
  if (made.value != B(true)) return 0;
  const std::vector<std::pair<const char16_t*, std::vector<HostValue>>> calls = {
      {u"XMLFils", {doc}},
      {u"XMLSuivant", {doc}},
      {u"XMLNomElément", {doc}},
      {u"XMLDonnée", {doc}},
      {u"XMLTypeElement", {doc}},
      {u"XMLNomParent", {doc}},
      {u"XMLPosition", {doc}},
      {u"XMLNamespace", {doc}},
      {u"XMLNamespaceURI", {doc}},
      {u"XMLFilsExiste", {doc}},
      {u"XMLDernier", {doc}},
      {u"XMLPrécédent", {doc}},
      {u"XMLParent", {doc}},
      {u"XMLRecherche", {doc, T(u"a"), N(0)}},
      {u"XMLSuivant", {doc}},
      {u"XMLAnnuleRecherche", {doc}},
      {u"XMLConstruitChaîne", {doc, N(kEncodingUTF8), N(kWholeDocument)}},
      {u"XMLConstruitChaîne", {doc, N(kEncodingUTF16), N(kCurrentPosition)}},
      {u"XMLRacine", {doc}},
      {u"XMLFils", {doc}},
      {u"XMLExtraitDocument", {doc, copy}},
      {u"XMLInsèreDocument", {doc, copy}},
      {u"XMLInsèreDocument", {copy, doc, N(2)}},
      {u"XMLConstruitChaîne", {copy}},
      {u"XMLSupprime", {doc}},
      {u"XMLDonnée", {doc}},
      {u"XMLConstruitChaîne", {doc, N(kEncodingUTF8), N(kWholeDocument)}},
  };
  for (const auto& [name, arguments] : calls) {
    host::CallResult r = xml.Call(name, arguments);
    if (!r.called) __builtin_trap();  // the mix names a function the component lacks
  }
  CloseAllDocuments();
  return 0;
}
