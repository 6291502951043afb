// The registry of live node objects: every CXMLNode (and so every object
// built on one) enters it when it is made and leaves it when it is
// destroyed. It serves two purposes:
//  - counts of live node objects per document, so that a leaked reference
//    shows (objects are counted under the document of the node they hold,
//    objects without a node under null);
//  - before the component frees a subtree (a removal, a text merge, an
//    attribute replaced by one of the same name) the objects that hold a
//    node of that subtree are emptied, so that no slot reaches freed memory.
// Guarded by a lock of its own: objects of different documents may live on
// different threads. It is freed when the library is unloaded; an object
// released after that is not tracked any more (the counts then read 0).
#pragma once

#include <libxml/tree.h>

class CXMLNode;

class CXMLNodeRegistry {
 public:
  static void Add(CXMLNode* object, xmlDocPtr doc);
  static void Move(CXMLNode* object, xmlDocPtr doc);
  static void Remove(CXMLNode* object);

  // Counts the objects over moved and its subtree, now in another document,
  // under that document instead of from.
  static void Rekey(xmlNodePtr moved, const xmlDoc* from);

  // Live node objects counted under doc (null: the objects that hold no
  // node).
  static int CountFor(const xmlDoc* doc);
  // All live node objects.
  static int CountAll();

  // Empties every live object whose node is root or lies in root's subtree
  // (its attributes and their values included). Call it while the subtree
  // is still intact, right before it is freed.
  static void ForgetSubtree(xmlNodePtr root);
  // Empties every live object counted under doc, the document object's own
  // node excepted (exclude), before the whole tree of doc is freed.
  static void ForgetDocument(const xmlDoc* doc, const CXMLNode* exclude);

  // Holders of nodes that are not node objects (a query's result): release
  // is called under the registry's lock right before nodes of doc are freed
  // or leave it, with the root of that subtree, or with null when the whole
  // document goes (the holder is then no longer registered). It must not
  // call the registry.
  using NodeRelease = void (*)(void* holder, xmlNodePtr root);
  static void AddHolder(void* holder, const xmlDoc* doc, NodeRelease release);
  static void RemoveHolder(void* holder);
};
