// The DTD side of the XML object model: the DTD object (IXMLDtd), the
// declaration objects (IXMLEntityDecl, IXMLElementDecl, IXMLAttributeDecl)
// and the element content model object (IXMLElementContent). The document
// object hands out DTD objects for its two subsets (IXMLDocument slots 11,
// 12, 14, 17) and runs its declaration lookups through them (41 to 45).
//
// The DTD and declaration objects present their node through the 45
// IXMLNode slots (slot 24 answers null), then slots of their own. For a DTD
// slot 2 answers 14, 3 its name, 8 and 9 the first and last declaration, 7
// the document, 13 null; for an entity declaration 2 answers 17, 3 its name,
// 11 its replacement text. Texts are UTF-8, answers borrowed from the tree.
// Every slot that answers an object hands out one reference.
//
// Lifetimes: the objects borrow their nodes. When the tree is freed (the
// document freed or reloaded, the DTD removed) they hold no node and answer
// null or 0; they never reach freed memory. An element content tree belongs
// to the declaration whose model it is, or stands free (made by slot 55,
// or let go by a replacement) and is then freed with the last content
// object over any of its nodes.
#pragma once

#include <cstdint>

#include "framework/ref_counted.h"
#include "xml/xml_node.h"

struct _xmlDtd;
struct _xmlElementContent;

// The caller's record of a listing (IXMLDtd slots 46 to 51): the place
// reached. The listing reads the live table at each step and keeps no
// pointer into it, so a record used on two tables, or on a table that
// changed, never reads freed memory.
struct XMLHashState {
  void* entry;    // unused by this component, kept null
  int32_t index;  // entries already handed out
};

class IXMLElementContent;
class IXMLEntityDecl;
class IXMLElementDecl;
class IXMLAttributeDecl;

class IXMLDtd : public IXMLNode {
 public:
  // slot 45: the library's DTD (null once freed).
  virtual _xmlDtd* GetDtd() = 0;
  // slots 46 to 51: the first and next entity, element declaration and
  // attribute declaration, in the table's order (which changes between
  // runs); null at the end, and a next before any first of its table.
  // Element declarations the library made only to hold an ATTLIST of an
  // undeclared element are passed over.
  virtual IXMLEntityDecl* GetFirstEntity(XMLHashState* state) = 0;
  virtual IXMLEntityDecl* GetNextEntity(XMLHashState* state) = 0;
  virtual IXMLElementDecl* GetFirstElementDecl(XMLHashState* state) = 0;
  virtual IXMLElementDecl* GetNextElementDecl(XMLHashState* state) = 0;
  virtual IXMLAttributeDecl* GetFirstAttributeDecl(XMLHashState* state) = 0;
  virtual IXMLAttributeDecl* GetNextAttributeDecl(XMLHashState* state) = 0;
  // slot 52: the entity of that name, or null.
  virtual IXMLEntityDecl* FindEntityDecl(const unsigned char* name) = 0;
  // slot 53: slot 59 without prefix.
  virtual IXMLElementDecl* FindElementDecl(const unsigned char* name) = 0;
  // slot 54: what the attribute table holds under the name as only key
  // (attribute declarations are keyed by three names: usually null).
  virtual IXMLAttributeDecl* FindAttributeDeclByName(const unsigned char* name) = 0;
  // slot 55: a new free-standing content node (type 1 PCDATA, 2 element,
  // 3 sequence, 4 choice; an element needs a name), or null.
  virtual IXMLElementContent* NewElementContent(const unsigned char* name, int type) = 0;
  // slot 56: declares the element (type 1 EMPTY, 2 ANY, 3 mixed, 4
  // element content) with the model of content (the library declares a
  // copy; content stays the caller's). Null when refused.
  virtual IXMLElementDecl* AddElementDecl(const unsigned char* name, int type,
                                          IXMLElementContent* content) = 0;
  // slot 57: declares an attribute: type 1 to 10, default kind 1 to 4,
  // enumeration (types 9 and 10) as values separated by '|', parentheses
  // and blanks allowed. Null when refused.
  virtual IXMLAttributeDecl* AddAttributeDecl(const unsigned char* element,
                                              const unsigned char* name, int type,
                                              int default_kind,
                                              const unsigned char* default_value,
                                              const unsigned char* enumeration,
                                              const unsigned char* prefix) = 0;
  // slot 58: the declaration of the attribute of that element.
  virtual IXMLAttributeDecl* FindAttributeDecl(const unsigned char* element,
                                               const unsigned char* prefix,
                                               const unsigned char* name) = 0;
  // slot 59: the element declaration of that name and prefix, unless it is
  // only a placeholder (element type 0).
  virtual IXMLElementDecl* FindElementDeclNs(const unsigned char* name,
                                             const unsigned char* prefix) = 0;

 protected:
  IXMLDtd() = default;
  ~IXMLDtd() = default;
};

class IXMLEntityDecl : public IXMLNode {
 protected:
  IXMLEntityDecl() = default;
  ~IXMLEntityDecl() = default;
};

class IXMLElementDecl : public IXMLNode {
 public:
  // slot 45: the DTD that holds the declaration, or null.
  virtual IXMLDtd* GetDtd() = 0;
  // slot 46: 0 undefined, 1 EMPTY, 2 ANY, 3 mixed, 4 element content.
  virtual int GetElementType() = 0;
  // slot 47: the first attribute declared for the element, or null.
  virtual IXMLAttributeDecl* GetFirstAttributeDecl() = 0;
  // slot 48: the content model, or null.
  virtual IXMLElementContent* GetContentModel() = 0;
  // slot 49: makes content's tree (a free-standing root) the model; the
  // previous model stands free. Answers the new model's node, or null when
  // refused (nothing changes).
  virtual _xmlElementContent* SetContentModel(IXMLElementContent* content) = 0;

 protected:
  IXMLElementDecl() = default;
  ~IXMLElementDecl() = default;
};

class IXMLAttributeDecl : public IXMLNode {
 public:
  // slot 45: 1 CDATA, 2 ID, 3 IDREF, 4 IDREFS, 5 ENTITY, 6 ENTITIES, 7
  // NMTOKEN, 8 NMTOKENS, 9 enumeration, 10 notation.
  virtual int GetAttributeType() = 0;
  // slot 46: 1 none, 2 REQUIRED, 3 IMPLIED, 4 FIXED.
  virtual int GetDefault() = 0;
  // slot 47: the default value, or null.
  virtual const unsigned char* GetDefaultValue() = 0;
  // slot 48: the DTD that holds the declaration, or null.
  virtual IXMLDtd* GetDtd() = 0;
  // slot 49: the namespace prefix, or null.
  virtual const unsigned char* GetPrefix() = 0;
  // slot 50: the element's name.
  virtual const unsigned char* GetElementName() = 0;

 protected:
  IXMLAttributeDecl() = default;
  ~IXMLAttributeDecl() = default;
};

// One node of an element content model. Slot 0 is the deleting destructor,
// slot 1 Release.
class IXMLElementContent : public CXRefCounted {
 public:
  // slot 2: the name (an element's), or null.
  virtual const unsigned char* GetName() = 0;
  // slot 3: 1 PCDATA, 2 element, 3 sequence, 4 choice; 0 once freed.
  virtual int GetType() = 0;
  // slot 4: 1 once, 2 optional, 3 zero or more, 4 one or more.
  virtual int GetOccurrence() = 0;
  // slots 5, 6: the first and second child, or null.
  virtual IXMLElementContent* GetFirst() = 0;
  virtual IXMLElementContent* GetSecond() = 0;
  // slots 7, 8: a new node as first (second) child; the previous child
  // stands free. Null when refused.
  virtual IXMLElementContent* NewFirst(const unsigned char* name, int type) = 0;
  virtual IXMLElementContent* NewSecond(const unsigned char* name, int type) = 0;
  // slots 9, 10: content's tree (a free-standing root, not this node's own
  // tree), or none, becomes the first (second) child; the previous child
  // stands free. Refused (no change) for anything else.
  virtual void SetFirst(IXMLElementContent* content) = 0;
  virtual void SetSecond(IXMLElementContent* content) = 0;
  // slot 11: the occurrence, 1 to 4; others change nothing.
  virtual void SetOccurrence(int occurrence) = 0;
  // slot 12: the prefix, or null.
  virtual const unsigned char* GetPrefix() = 0;

 protected:
  IXMLElementContent() = default;
  ~IXMLElementContent() = default;
};

inline constexpr int kXMLDtdSlotCount = 60;
inline constexpr int kXMLEntityDeclSlotCount = 45;
inline constexpr int kXMLElementDeclSlotCount = 50;
inline constexpr int kXMLAttributeDeclSlotCount = 51;
inline constexpr int kXMLElementContentSlotCount = 13;
