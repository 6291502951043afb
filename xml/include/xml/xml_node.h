// IXMLNode: the node interface of the XML object model, 45 slots in a fixed
// order. It is half of the contract between this component and the others
// that call it by slot number (with IXMLDocument), so the order, the
// arguments and the text kinds below must not change.
//
// Text kinds:
//   UTF-8 (unsigned char*): names and texts of the tree. Answers of slots 3,
//     11, 33 and 34 are borrowed from the tree: valid while the node is
//     neither changed nor freed; the caller never frees them.
//   host text (const WCHAR*): the host's wide text, always UTF-16LE (a host
//     charset of 65001 changes only 8-bit texts); zero-terminated.
//
// Every slot that answers a node hands out a new object holding one
// reference (or null); the receiver gives it back through slot 1. Slots that
// take another node object read only its raw node (slot 22); the caller
// keeps its reference. A node the slots move (19, 20, 21, 25, 26) keeps the
// namespaces it had: what it uses is declared in its new place when needed,
// and an element without namespace gets xmlns="" under a default namespace.
//
// Slots 2 to 35 have no implementation here; 36 to 44 do nothing. There is
// no virtual destructor: slot 0 is CXRefCounted::DeletingDestructor.
#pragma once

#include <cstdint>

#include "framework/ref_counted.h"
#include "platform/types.h"

struct _xmlNode;  // the library's node; slot 22 may also answer an attribute,
                  // document, DTD or declaration cast to it
class CXWString;
class IXMLDocument;
class IXMLNamespace;
class IXMLAttribute;

// The library's node types that slot 2 answers.
enum XMLNodeKind : int {
  kXMLNodeElement = 1,
  kXMLNodeAttribute = 2,
  kXMLNodeText = 3,
  kXMLNodeCData = 4,
  kXMLNodeEntityReference = 5,
  kXMLNodeProcessingInstruction = 7,
  kXMLNodeComment = 8,
  kXMLNodeDocument = 9,
  kXMLNodeDtd = 14,
  kXMLNodeElementDeclaration = 15,
  kXMLNodeAttributeDeclaration = 16,
  kXMLNodeEntityDeclaration = 17,
};

class IXMLNode : public CXRefCounted {
 public:
  // slot 0: DeletingDestructor(flags), slot 1: Release() (CXRefCounted)

  // slot 2: the library's node type (1 element, 2 attribute, 3 text, 4 CDATA,
  // 5 entity reference, 7 PI, 8 comment, 9 document, 14 DTD, 15 element
  // declaration, 16 attribute declaration, 17 entity declaration).
  virtual int GetType() = 0;
  // slot 3: the node's name (UTF-8, borrowed).
  virtual const unsigned char* GetName() = 0;
  // slot 4: the next sibling.
  virtual IXMLNode* GetNextSibling() = 0;
  // slot 5: as slot 4, then releases this object (the caller's reference is
  // used up).
  virtual IXMLNode* MoveNext() = 0;
  // slot 6: the previous sibling.
  virtual IXMLNode* GetPreviousSibling() = 0;
  // slot 7: the parent (an attribute's element).
  virtual IXMLNode* GetParent() = 0;
  // slot 8: the first child.
  virtual IXMLNode* GetFirstChild() = 0;
  // slot 9: the last child.
  virtual IXMLNode* GetLastChild() = 0;
  // slot 10: a document object over the node's document, holding one
  // reference in its node part; it never frees that document.
  virtual IXMLDocument* GetOwnerDocument() = 0;
  // slot 11: the node's own content (UTF-8, borrowed): text, CDATA, comment,
  // PI, entity declaration value; null for an element and the other kinds.
  virtual const unsigned char* GetContent() = 0;
  // slot 12: this node or the first sibling after it whose name matches
  // (host text, case and accents ignored).
  virtual IXMLNode* FindSibling(const WCHAR* name) = 0;
  // slot 13: an attribute object over the first attribute; null when there
  // is none or the node is not an element.
  virtual IXMLAttribute* GetFirstAttribute() = 0;
  // slot 14: 1 and the value in *value when the attribute (UTF-8 name)
  // exists, else 0 and *value unchanged.
  virtual int GetAttributeValue(const unsigned char* name, CXWString* value) = 0;
  // slot 15: an attribute object over the attribute (UTF-8 name) or the DTD
  // default declared for it, or null.
  virtual IXMLAttribute* GetAttribute(const unsigned char* name) = 0;
  // slot 16: adds an attribute (host texts, name sanitised).
  virtual IXMLAttribute* AddAttribute(const WCHAR* name, const WCHAR* value) = 0;
  // slot 17: appends a child element whose content is read as XML text
  // (host texts, name sanitised; content and namespace may be null).
  virtual IXMLNode* AddChildElement(const WCHAR* name, const WCHAR* content,
                                    IXMLNamespace* ns) = 0;
  // slot 18: appends a child element holding the text as plain text.
  virtual IXMLNode* AddTextChild(const WCHAR* name, const WCHAR* text, IXMLNamespace* ns) = 0;
  // slot 19: appends the other node as last child (adjacent text may merge).
  virtual IXMLNode* AppendChild(IXMLNode* child) = 0;
  // slot 20: appends the other node and the siblings after it.
  virtual IXMLNode* AppendChildList(IXMLNode* first) = 0;
  // slot 21: adds the other node at the end of this node's sibling list.
  virtual IXMLNode* AddSibling(IXMLNode* sibling) = 0;
  // slot 22: the wrapped library node.
  virtual _xmlNode* GetRawNode() = 0;
  // slot 23: as slot 12, answering the raw node or null.
  virtual _xmlNode* FindSiblingRaw(const WCHAR* name) = 0;
  // slot 24: a declaration object over an element (15) or attribute (16)
  // declaration; null for every other kind.
  virtual IXMLNode* GetDeclaration() = 0;
  // slot 25: inserts the other node right after this one.
  virtual IXMLNode* AddNextSibling(IXMLNode* sibling) = 0;
  // slot 26: inserts the other node right before this one.
  virtual IXMLNode* AddPreviousSibling(IXMLNode* sibling) = 0;
  // slot 27: slot 32 of this object.
  virtual int GetPath(unsigned char** path) = 0;
  // slot 28: as slot 17 with UTF-8 texts, unchanged.
  virtual IXMLNode* AddChildElementRaw(const unsigned char* name, const unsigned char* content,
                                       IXMLNamespace* ns) = 0;
  // slot 29: as slot 16 with UTF-8 texts, unchanged.
  virtual IXMLAttribute* AddAttributeRaw(const unsigned char* name,
                                         const unsigned char* value) = 0;
  // slot 30: unlinks the node from its tree and frees it with its subtree;
  // the object then holds no node.
  virtual void Remove() = 0;
  // slot 31: this node or the first sibling before it whose name matches.
  virtual IXMLNode* FindPreviousSibling(const WCHAR* name) = 0;
  // slot 32: *path receives a new UTF-8 path of the node (freed with free()
  // or IXMLDocument::FreeText); 1 when there is one, else 0.
  virtual int GetNodePath(unsigned char** path) = 0;
  // slot 33: the prefix of the node's namespace (UTF-8, borrowed) or null.
  virtual const unsigned char* GetNamespacePrefix() = 0;
  // slot 34: the URI of the node's namespace (UTF-8, borrowed) or null.
  virtual const unsigned char* GetNamespaceURI() = 0;
  // slot 35: as slot 18 with UTF-8 texts, unchanged.
  virtual IXMLNode* AddTextChildRaw(const unsigned char* name, const unsigned char* text,
                                    IXMLNamespace* ns) = 0;
  // slots 36 to 44: return at once.
  virtual void Reserved36();
  virtual void Reserved37();
  virtual void Reserved38();
  virtual void Reserved39();
  virtual void Reserved40();
  virtual void Reserved41();
  virtual void Reserved42();
  virtual void Reserved43();
  virtual void Reserved44();

 protected:
  IXMLNode() = default;
  ~IXMLNode() = default;
};

// Number of slots of the node table.
inline constexpr int kXMLNodeSlotCount = 45;
