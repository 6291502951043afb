// A named document loaded from host text for the benchmarks, with an error
// object as the proxy holds one, and the documents the benchmarks share.
#pragma once

#include <cstdint>
#include <string>

#include "document/document.h"
#include "framework/error.h"

class BenchDocument {
 public:
  // Loads text (UTF-16) and puts the cursor on the root element.
  explicit BenchDocument(const std::u16string& text);
  ~BenchDocument();
  BenchDocument(const BenchDocument&) = delete;
  BenchDocument& operator=(const BenchDocument&) = delete;

  CXMLDocument& operator*() { return *m_document; }
  CXMLDocument* operator->() { return m_document; }
  CXError& Error() { return *m_error; }
  xmlDocPtr Tree() { return m_document->GetDocumentObject()->GetXmlDoc(); }

 private:
  CXMLDocument* m_document;
  CXError* m_error;
};

// ASCII text widened to host text.
std::u16string Widened(const std::string& ascii);

// UTF-8 text as host text (the bytes must be UTF-8).
std::u16string HostTextOf(const std::string& utf8);

// A document of about items elements and attributes at several depths:
// groups of ten records, each with two attributes and a field child that
// holds a short text and an attribute of its own.
std::string NestedItemsXML(int64_t items);
