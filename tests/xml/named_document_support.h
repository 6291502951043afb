// Helpers of the named-document tests: an owned CXMLDocument, an owned
// CXError, and a short description of the cursor ("node item").
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "framework/error.h"

namespace named_document_test {

// A document made for one test and destroyed with it.
class OwnedDocument {
 public:
  explicit OwnedDocument(const WCHAR* name = u"Doc") : m_document(new CXMLDocument(name)) {}
  ~OwnedDocument() { m_document->DeletingDestructor(1); }
  OwnedDocument(const OwnedDocument&) = delete;
  OwnedDocument& operator=(const OwnedDocument&) = delete;

  CXMLDocument* operator->() const { return m_document; }
  CXMLDocument& operator*() const { return *m_document; }

  // Loads text (counted up to its terminator) and moves to the root, as
  // XMLDocument does; answers the load's result.
  int Load(const std::u16string& text, int options = 0) {
    int loaded = m_document->Load(text.c_str(), static_cast<int>(text.size()), options);
    if (loaded) {
      CXError* err = new CXError;
      err->AddRef();
      m_document->MoveRoot();
      err->Release();
    }
    return loaded;
  }

 private:
  CXMLDocument* m_document;
};

class OwnedError {
 public:
  OwnedError() : m_error(new CXError) { m_error->AddRef(); }
  ~OwnedError() { m_error->Release(); }
  OwnedError(const OwnedError&) = delete;
  OwnedError& operator=(const OwnedError&) = delete;
  CXError& operator*() const { return *m_error; }
  CXError* operator->() const { return m_error; }

 private:
  CXError* m_error;
};

// "-" for none, "#comment", "#cdata", "#document", "#text", "#pi:NAME",
// "@NAME" for an attribute, the name of an element.
inline std::string Describe(IXMLNode* node) {
  if (!node) return "-";
  const char* name = reinterpret_cast<const char*>(node->GetName());
  std::string text = name ? name : "";
  switch (node->GetType()) {
    case 2: return "@" + text;
    case 3: return "#text";
    case 4: return "#cdata";
    case 7: return "#pi:" + text;
    case 8: return "#comment";
    case 9: return "#document";
    case 14: return "#dtd";
    default: return text;
  }
}

inline std::string Position(CXMLDocument& document) {
  xml::DocumentLock lock(document);
  CXMLCursor& cursor = document.GetCursorLocked();
  return Describe(cursor.Node()) + " " + Describe(cursor.Item());
}

inline std::string ToAscii(const CXWString& text) {
  std::string out;
  for (const WCHAR* p = text.GetText(); p && *p; ++p) out += static_cast<char>(*p < 128 ? *p : '?');
  return out;
}

}  // namespace named_document_test
