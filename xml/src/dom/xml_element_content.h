// CXMLElementContent: the object behind IXMLElementContent, over one node
// of an element content model.
//
// Ownership: a model tree either belongs to an element declaration (the
// library frees it with the declaration) or stands free. A free tree is
// made by NewElementContent, or let go when a declaration or a node takes
// another model or child in its place; it is freed when the last content
// object over any of its nodes is released, or at once when there is none.
// Only the root of a free tree is ever attached, never into its own tree,
// so no node gets two parents and no tree a cycle. Every link made sets the
// child's parent, which the library's own freeing climbs.
//
// An object over a declaration's model holds a node object over that
// declaration: when the declaration is freed with its DTD or document, the
// registry empties that node object and the content object answers null
// and 0 from then on, never reaching the freed model.
//
// The live objects and the free roots are kept under one lock: objects of
// different documents may live on different threads.
#pragma once

#include <libxml/tree.h>

#include "framework/ref_holder.h"
#include "xml/xml_dtd.h"
#include "dom/xml_inner_nodes.h"

class CXMLElementContent final : public IXMLElementContent {
 public:
  // A new free tree of one node (type 1 to 4; an element needs a name),
  // with an object over it holding one reference; null when refused.
  static IXMLElementContent* CreateFree(const unsigned char* name, int type);
  // An object over decl's model, or null when it has none.
  static IXMLElementContent* OverModel(xmlElementPtr decl);
  // Makes content's tree decl's model (content must be the root of a free
  // tree); the previous model stands free. The new model, or null when
  // refused.
  static xmlElementContentPtr MakeModel(xmlElementPtr decl, IXMLElementContent* content);
  // The node of a content object of this component, or null (also for an
  // object whose model was freed).
  static xmlElementContentPtr NodeOf(IXMLElementContent* content);
  // Live content objects (for leak checks).
  static int CountAll();

  // slot 0: a free tree goes with its last object.
  void DeletingDestructor(unsigned flags) override;
  // slots 2 to 12
  const unsigned char* GetName() override;
  int GetType() override;
  int GetOccurrence() override;
  IXMLElementContent* GetFirst() override;
  IXMLElementContent* GetSecond() override;
  IXMLElementContent* NewFirst(const unsigned char* name, int type) override;
  IXMLElementContent* NewSecond(const unsigned char* name, int type) override;
  void SetFirst(IXMLElementContent* content) override;
  void SetSecond(IXMLElementContent* content) override;
  void SetOccurrence(int occurrence) override;
  const unsigned char* GetPrefix() override;

 private:
  CXMLElementContent(xmlElementContentPtr node, RefHolder<CXMLElementDeclNode> owner);
  ~CXMLElementContent();
  friend void DestroyInstance<CXMLElementContent>(CXMLElementContent*, unsigned);

  // The node, or null once its declaration is gone.
  xmlElementContentPtr Node() const;
  // A new object over node with the owner, registered, holding one
  // reference; under the state's lock.
  static IXMLElementContent* NewObjectLocked(xmlElementContentPtr node,
                                             const RefHolder<CXMLElementDeclNode>& owner);
  // Whether a live object stands over a node of the free tree at root.
  static bool AnyObjectOverLocked(xmlElementContentPtr root);
  // Makes the tree at root free: the objects over it lose their owner; a
  // tree no object stands over is freed at once.
  static void LetGoLocked(xmlElementContentPtr root);
  // Makes the free tree at root part of the tree of the owner (empty: free).
  static void AdoptLocked(xmlElementContentPtr root, const RefHolder<CXMLElementDeclNode>& owner);
  // Whether node may be attached: the root of a free tree other than the
  // one holding this object's node.
  static bool AttachableLocked(xmlElementContentPtr node, xmlElementContentPtr into);
  // Puts child (null, or an attachable root) in the first or second place
  // of this node; the previous child stands free. False when refused.
  bool SetChild(bool first, xmlElementContentPtr child);

  xmlElementContentPtr m_node;
  // The declaration whose model holds the node; empty for a free tree.
  RefHolder<CXMLElementDeclNode> m_owner;
};
