// XPath expressions and XMLLit/XMLEcrit paths on a small document.
// Input: three texts separated by 0xFF bytes (see TextFromBytes): an XPath
// expression, a path to read, a path to write; then the value written.
#include "fuzz_support.h"

using namespace fuzz;

namespace {

constexpr const char16_t* kDocument =
    u"<commande id=\"7\" xmlns:k=\"urn:k\"><client>Dupont</client>"
    u"<ligne ref=\"A1\">2</ligne><ligne ref=\"B2\">5</ligne><k:note>n</k:note></commande>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Component& xml = XMLComponent();
  Input input(data, size);
  std::u16string expression = TextFromBytes(input.Until(0xFF));
  std::u16string read_path = TextFromBytes(input.Until(0xFF));
  std::u16string write_path = TextFromBytes(input.Until(0xFF));
  std::u16string value = TextFromBytes(input.Rest());
  const HostValue doc = T(u"p");
  if (xml.Call(u"XMLDocument", {doc, T(kDocument)}).value != B(true)) __builtin_trap();
  if (xml.Call(u"XMLExécuteXPath", {doc, T(expression)}).value == B(true)) {
    xml.Call(u"XMLRésultat", {doc});
    xml.Call(u"XMLSuivant", {doc});
    xml.Call(u"XMLNomElément", {doc});
    xml.Call(u"XMLSuivant", {doc});
    xml.Call(u"XMLDonnée", {doc});
  }
  xml.Call(u"XMLLit", {doc, T(read_path)});
  xml.Call(u"XMLLit", {doc, T(read_path), T(u"k")});
  xml.Call(u"XMLEcrit", {doc, T(write_path), T(value)});
  xml.Call(u"XMLLit", {doc, T(write_path)});
  xml.Call(u"XMLConstruitChaîne", {doc, N(2), N(0)});
  CloseAllDocuments();
  return 0;
}
