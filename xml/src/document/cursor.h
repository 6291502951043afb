// CXMLCursor: a position in a named document (the current node and the
// current item inside or beside it) together with the state of a running
// search or XPath query. One is embedded in every CXMLDocument; saved
// positions hold cursors of their own.
//
// The pair (node, item):
//   null, null  no current position (new or empty document)
//   N,    null  N is the current node and the current item
//   N,    I     N is the current node; I (an attribute of N, a child of N,
//               or a node inserted beside N) is the current item
// The cursor holds one reference on each of node and item. It is used only
// under its document's lock.
//
// Fields: table, node, item, search state.
#pragma once

#include "framework/ref_holder.h"
#include "xml/xml_node.h"

#include "document/search.h"

class CXMLCursor {
 public:
  CXMLCursor() = default;
  CXMLCursor(const CXMLCursor&) = delete;
  CXMLCursor& operator=(const CXMLCursor&) = delete;

  // slot 0: releases node and item and resets the search; bit 0 frees the
  // object.
  virtual void DeletingDestructor(unsigned flags);
  ~CXMLCursor();

  // Takes a reference on each new pointer, then releases the old ones, so
  // that setting the same nodes again is safe. Either may be null.
  void Set(IXMLNode* node, IXMLNode* item);
  // Releases node and item; the search state is left alone.
  void Clear();
  // Set with other's node and item; with flag 8 (kCopySearch) also the
  // XMLFind criteria of other's search (never its XPath result).
  void CopyFrom(const CXMLCursor& other, int flags);
  static constexpr int kCopySearch = 8;

  IXMLNode* Node() const { return m_node.Get(); }
  IXMLNode* Item() const { return m_item.Get(); }
  // The item when set, else the node (borrowed; may be null).
  IXMLNode* Current() const { return m_item ? m_item.Get() : m_node.Get(); }
  CXMLSearch& Search() { return m_search; }
  const CXMLSearch& Search() const { return m_search; }

 private:
  RefHolder<IXMLNode> m_node;
  RefHolder<IXMLNode> m_item;
  CXMLSearch m_search;
};
