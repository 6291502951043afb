/*
 * Builds an XML tree in memory through an owned document object and writes it to disk only on
 * saving. Begin has to come first, since it stores the file name and makes the root; AddItem then
 * picks a text by the item's kind and passes it to AddElement, which fetches the root afresh,
 * converts the text to UTF-8 and appends a child. Save hands the finished tree to the document
 * under the stored name.
 */
#include "component/xml_file_generator.h"

#include <new>

#include "dom/xml_document_proxy.h"
#include "framework/allocation_failures.h"
#include "framework/ref_holder.h"
#include "text/xml_chars.h"
#include "xml/xml_node.h"

namespace {

constexpr int32_t kLastTextKind = 3;
constexpr int32_t kImageKind = 20;
constexpr int32_t kLastKind = 28;
constexpr int32_t kTextObjectType = 14;

}  // namespace

CXMLFileGenerator* CXMLFileGenerator::Create() {
  IXMLDocument* document = CXMLDocumentProxy::Create();
  if (document == nullptr) return nullptr;
  auto* generator = NotedIfNull(new (std::nothrow) CXMLFileGenerator(document));
  // The generator owns the document only once it is constructed, so a failed allocation has to
  // destroy the document here.
  if (generator == nullptr) document->Destroy();
  return generator;
}

CXMLFileGenerator::~CXMLFileGenerator() { m_document->Destroy(); }

int CXMLFileGenerator::GetInterfaceId() { return 4; }
int CXMLFileGenerator::GetInterfaceVersion() { return 1; }
int CXMLFileGenerator::GetComponentNumber() { return 4; }
void CXMLFileGenerator::Reserved3() {}
void CXMLFileGenerator::Reserved4() {}
void CXMLFileGenerator::Reserved5() {}
int CXMLFileGenerator::Reserved10() { return 1; }
int CXMLFileGenerator::Reserved11() { return 1; }
int CXMLFileGenerator::Reserved12() { return 1; }
int CXMLFileGenerator::Reserved13() { return 0; }
int CXMLFileGenerator::Reserved14() { return 0; }

int CXMLFileGenerator::Destroy() {
  delete this;
  return 0;
}

int CXMLFileGenerator::Begin(const WCHAR* file_name) {
  if (file_name == nullptr) return 0;
  m_fileName.Assign(file_name);
  if (!m_document->NewDocumentLatin1()) return 0;
  auto root = RefHolder<IXMLNode>::Adopt(m_document->CreateRootElement(u"DOCUMENT", nullptr, nullptr));
  return root ? 1 : 0;
}

bool CXMLFileGenerator::AddElement(const char* name, const WCHAR* value) {
  // Such a text would make a file that no parser reads.
  if (!IsXMLText(value)) return false;
  auto root = RefHolder<IXMLNode>::Adopt(m_document->GetRootElement());
  if (!root) return false;
  unsigned char* text = nullptr;
  // A text that does not convert is refused rather than exported empty.
  if (value != nullptr && !m_document->ToUTF8(value, &text, nullptr, nullptr, nullptr, nullptr)) {
    return false;
  }
  auto element = RefHolder<IXMLNode>::Adopt(
      root->AddTextChildRaw(reinterpret_cast<const unsigned char*>(name), text, nullptr));
  // The converted text is needed until the child has been made, and is released whether or not
  // that worked.
  m_document->FreeText(text);
  return static_cast<bool>(element);
}

int CXMLFileGenerator::AddItem(ExportItem* item) {
  // Kind 29 or -1 answers 0 here, whereas kind 4 passes this check and answers 1 below without
  // adding an element.
  if (item == nullptr || item->kind < 0 || item->kind > kLastKind) return 0;
  bool added;
  if (item->kind <= kLastTextKind) {
    added = AddElement("TEXT", item->text);
  } else if (item->kind == kImageKind) {
    added = AddElement("IMAGE", item->image);
  } else {
    return 1;  // a kind that has nothing to export
  }
  if (item->kind == 0 && item->object != nullptr) {
    if (item->object->GetType() != kTextObjectType) return 0;
    // The object's text becomes the item's own, as the host expects to find
    // it, and makes a second element.
    item->text = item->object->GetText();
    item->object = nullptr;
    // With the object cleared, this call adds the new text and cannot recurse again. It runs even
    // when the first element failed, but both must succeed for a 1.
    int second = AddItem(item);
    return added && second ? 1 : 0;
  }
  return added ? 1 : 0;
}

int CXMLFileGenerator::Save() {
  if (m_fileName.IsEmpty()) return 0;
  return m_document->SaveToFile(m_fileName.GetText(), nullptr);
}
