// XMLDocumentHolder: a document object obtained from the host as "XMLDoc"
// for the length of one operation, destroyed when the holder goes (after
// the node objects, which the operation releases first).
#pragma once

#include "exchange/xml_objects.h"
#include "framework/ref_holder.h"
#include "framework/wide_string.h"

class IXHost;

namespace chart {

using XMLNodeHolder = RefHolder<XMLNode>;

class XMLDocumentHolder {
 public:
  // Asks the host for a new document object; none without a host.
  explicit XMLDocumentHolder(IXHost* host);
  ~XMLDocumentHolder();
  XMLDocumentHolder(const XMLDocumentHolder&) = delete;
  XMLDocumentHolder& operator=(const XMLDocumentHolder&) = delete;

  explicit operator bool() const { return m_document != nullptr; }
  XMLDocument* operator->() const { return m_document; }

  // The node's text as host text: false when the node's content is null.
  bool ContentOf(XMLNode& node, CXWString& text);

 private:
  XMLDocument* m_document = nullptr;
};

}  // namespace chart
