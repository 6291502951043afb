// The XML component's document and node objects as the chart uses them. The
// chart shares no class with that component: it calls the objects by slot
// number. Names and texts passed in are host text (UTF-16); texts that nodes
// answer are UTF-8 of the tree, borrowed.
//
// XMLNodeHandle holds one reference to a node object (given back with slot
// 1). XMLDocumentHolder holds a document object obtained from the host as
// "XMLDoc" for the length of one operation and destroys it (slot 6) when it
// goes, after the node objects, which the operation releases first.
#pragma once

#include <cstdint>

#include "framework/wide_string.h"
#include "platform/types.h"

class CXString;
class IXHost;

namespace chart {

class XMLNodeHandle {
 public:
  XMLNodeHandle() = default;
  // Takes over the reference a slot has just handed out (null: empty).
  static XMLNodeHandle Adopt(void* node) { return XMLNodeHandle(node); }
  ~XMLNodeHandle() { Reset(); }
  XMLNodeHandle(XMLNodeHandle&& other) noexcept : m_node(other.m_node) { other.m_node = nullptr; }
  XMLNodeHandle& operator=(XMLNodeHandle&& other) noexcept;
  XMLNodeHandle(const XMLNodeHandle&) = delete;
  XMLNodeHandle& operator=(const XMLNodeHandle&) = delete;

  explicit operator bool() const { return m_node != nullptr; }
  void* Get() const { return m_node; }
  void Reset();

  // slot 8
  XMLNodeHandle GetFirstChild() const;
  // slot 11: the node's own text; null for an element.
  const unsigned char* GetContent() const;
  // slot 12: this node or the first later sibling of that name.
  XMLNodeHandle FindSibling(const WCHAR* name) const;
  // slot 18: appends an element holding the text.
  XMLNodeHandle AddTextChild(const WCHAR* name, const WCHAR* text) const;

 private:
  explicit XMLNodeHandle(void* node) : m_node(node) {}
  void* m_node = nullptr;
};

class XMLDocumentHolder {
 public:
  // Asks the host for a new document object; none without a host.
  explicit XMLDocumentHolder(IXHost* host);
  ~XMLDocumentHolder();
  XMLDocumentHolder(const XMLDocumentHolder&) = delete;
  XMLDocumentHolder& operator=(const XMLDocumentHolder&) = delete;

  explicit operator bool() const { return m_document != nullptr; }

  // slot 10
  XMLNodeHandle GetRootElement() const;
  // slot 16: a new empty document declared ISO-8859-1.
  bool NewDocumentLatin1() const;
  // slot 19
  XMLNodeHandle CreateRootElement(const WCHAR* name) const;
  // slot 29: parses UTF-16 text of length characters.
  bool LoadText(const WCHAR* text, int length) const;
  // slot 39: the document as host text in *out, in the encoding.
  bool DumpToString(CXString* out, const char* encoding, int encoding_constant) const;
  // The node's text as host text (slots 32 and 33): false when the node's
  // content is null.
  bool ContentOf(const XMLNodeHandle& node, CXWString& text) const;

 private:
  void* m_document = nullptr;
};

}  // namespace chart
