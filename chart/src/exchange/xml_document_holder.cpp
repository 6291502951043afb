/*
 * Turns the wrappers' methods into numbered calls on objects obtained through the host. A node
 * pointer that a slot answers goes straight into an XMLNodeHandle, which then owes its release,
 * while the holder owes the document's destruction. The methods pass m_node or m_document on
 * without a null test, so a caller must first test the handle or holder for truth.
 */
#include "exchange/xml_document_holder.h"

#include "exchange/local_error.h"
#include "framework/host_interfaces.h"
#include "framework/slot_call.h"

namespace chart {

namespace {
// The host's request for the XML component's document object.
constexpr int32_t kQueryA = 1;
constexpr int32_t kQueryB = 4;
constexpr int32_t kQueryC = 8;
constexpr int32_t kQueryD = 1;
constexpr int32_t kChartComponentNumber = 6;

// Two numberings share this enum: the kNode values index the virtual methods of XMLNode and the
// kDocument values those of XMLDocument, counted from 0 in declaration order as in xml_objects.h.
enum : int {
  kNodeRelease = 1,
  kNodeFirstChild = 8,
  kNodeContent = 11,
  kNodeFindSibling = 12,
  kNodeAddTextChild = 18,
  kDocumentDestroy = 6,
  kDocumentRoot = 10,
  kDocumentNewLatin1 = 16,
  kDocumentCreateRoot = 19,
  kDocumentLoadText = 29,
  kDocumentFromUTF8 = 32,
  kDocumentFreeText = 33,
  kDocumentDump = 39,
};
}  // namespace

XMLNodeHandle& XMLNodeHandle::operator=(XMLNodeHandle&& other) noexcept {
  // Without this test a self-move would release the reference being moved and leave the handle
  // empty.
  if (this != &other) {
    Reset();
    m_node = other.m_node;
    other.m_node = nullptr;
  }
  return *this;
}

void XMLNodeHandle::Reset() {
  if (m_node != nullptr) CallSlot<int32_t>(m_node, kNodeRelease);
  // Cleared so that a second Reset, or the destructor after it, releases nothing.
  m_node = nullptr;
}

XMLNodeHandle XMLNodeHandle::GetFirstChild() const {
  return Adopt(CallSlot<void*>(m_node, kNodeFirstChild));
}

const unsigned char* XMLNodeHandle::GetContent() const {
  return CallSlot<const unsigned char*>(m_node, kNodeContent);
}

XMLNodeHandle XMLNodeHandle::FindSibling(const WCHAR* name) const {
  return Adopt(CallSlot<void*>(m_node, kNodeFindSibling, name));
}

XMLNodeHandle XMLNodeHandle::AddTextChild(const WCHAR* name, const WCHAR* text) const {
  return Adopt(CallSlot<void*>(m_node, kNodeAddTextChild, name, text, static_cast<void*>(nullptr)));
}

XMLDocumentHolder::XMLDocumentHolder(IXHost* host) {
  // m_document stays null, so the holder tests false, just as when the host answers no object.
  if (host == nullptr) return;
  LocalError error;
  m_document = host->QueryComponentObject(kQueryA, kQueryB, kQueryC, kQueryD, u"XMLDoc",
                                          kChartComponentNumber, error.Get());
}

XMLDocumentHolder::~XMLDocumentHolder() {
  if (m_document != nullptr) CallSlot<int>(m_document, kDocumentDestroy);
}

XMLNodeHandle XMLDocumentHolder::GetRootElement() const {
  return XMLNodeHandle::Adopt(CallSlot<void*>(m_document, kDocumentRoot));
}

bool XMLDocumentHolder::NewDocumentLatin1() const {
  return CallSlot<int>(m_document, kDocumentNewLatin1) != 0;
}

XMLNodeHandle XMLDocumentHolder::CreateRootElement(const WCHAR* name) const {
  return XMLNodeHandle::Adopt(CallSlot<void*>(m_document, kDocumentCreateRoot, name,
                                              static_cast<const WCHAR*>(nullptr),
                                              static_cast<void*>(nullptr)));
}

bool XMLDocumentHolder::LoadText(const WCHAR* text, int length) const {
  // The two zeros are the slot's validate and keep arguments.
  return CallSlot<int>(m_document, kDocumentLoadText, text, 0, 0, length) != 0;
}

bool XMLDocumentHolder::DumpToString(CXString* out, const char* encoding, int encoding_constant) const {
  return CallSlot<int>(m_document, kDocumentDump, out, 0, encoding, encoding_constant,
                       static_cast<void*>(nullptr), static_cast<CXError*>(nullptr)) != 0;
}

bool XMLDocumentHolder::ContentOf(const XMLNodeHandle& node, CXWString& text) const {
  const unsigned char* content = node.GetContent();
  if (content == nullptr) return false;
  WCHAR* converted = nullptr;
  int length = 0;
  // A failed conversion gives an empty text and still answers true; false is kept for a node
  // without content.
  if (CallSlot<int>(m_document, kDocumentFromUTF8, content, &converted, &length) != 0 &&
      converted != nullptr)
    text.AssignN(converted, length);
  else
    text.Empty();
  // Runs on both paths, and only after AssignN has read the buffer; converted is still null if the
  // conversion set nothing.
  CallSlot<void>(m_document, kDocumentFreeText, static_cast<void*>(converted));
  return true;
}

}  // namespace chart
