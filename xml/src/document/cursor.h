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
// The moves (MoveTo) keep the cursor's objects when they can: an object
// that only the cursor holds is pointed at the new node instead of being
// released and made again, and one left over is kept aside, holding no node,
// for the next move that needs one. Stepping through a tree thus makes and
// registers no node object per step.
//
// Fields: table, node, item, search state, the object kept aside.
#pragma once

#include <libxml/tree.h>

#include "dom/xml_node_object.h"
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
  // Set over the library's nodes (either may be null), reusing the node
  // objects the cursor alone holds. False, with the cursor as it was, when
  // an object could not be made.
  bool MoveTo(xmlNodePtr node, xmlNodePtr item);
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
  // The library nodes of node, item and current item (null when unset or
  // emptied).
  xmlNodePtr NodeRaw() const { return m_node ? m_node->GetRawNode() : nullptr; }
  xmlNodePtr ItemRaw() const { return m_item ? m_item->GetRawNode() : nullptr; }
  xmlNodePtr CurrentRaw() const { return m_item ? ItemRaw() : NodeRaw(); }
  CXMLSearch& Search() { return m_search; }
  const CXMLSearch& Search() const { return m_search; }

 private:
  // Keeps an object the cursor no longer needs aside when nobody else holds
  // it, else lets it go.
  void PutAside(RefHolder<IXMLNode> object);

  RefHolder<IXMLNode> m_node;
  RefHolder<IXMLNode> m_item;
  CXMLSearch m_search;
  // A plain node object only the cursor holds, parked without a node; it
  // is still registered under m_spareDoc, the document of its last node.
  RefHolder<CXMLNode> m_spare;
  const xmlDoc* m_spareDoc = nullptr;
};
