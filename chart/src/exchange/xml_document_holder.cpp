#include "exchange/xml_document_holder.h"

#include "exchange/local_error.h"
#include "framework/host_interfaces.h"
#include "framework/wide_string.h"

namespace chart {

namespace {
// The host's request for the XML component's document object.
constexpr int32_t kQueryA = 1;
constexpr int32_t kQueryB = 4;
constexpr int32_t kQueryC = 8;
constexpr int32_t kQueryD = 1;
constexpr int32_t kChartComponentNumber = 6;
}  // namespace

XMLDocumentHolder::XMLDocumentHolder(IXHost* host) {
  if (host == nullptr) return;
  LocalError error;
  m_document = static_cast<XMLDocument*>(host->QueryComponentObject(
      kQueryA, kQueryB, kQueryC, kQueryD, u"XMLDoc", kChartComponentNumber, error.Get()));
}

XMLDocumentHolder::~XMLDocumentHolder() {
  if (m_document != nullptr) m_document->Destroy();
}

bool XMLDocumentHolder::ContentOf(XMLNode& node, CXWString& text) {
  const unsigned char* content = node.GetContent();
  if (content == nullptr) return false;
  WCHAR* converted = nullptr;
  int length = 0;
  if (m_document->FromUTF8(content, &converted, &length) && converted != nullptr)
    text.AssignN(converted, length);
  else
    text.Empty();
  m_document->FreeText(converted);
  return true;
}

}  // namespace chart
