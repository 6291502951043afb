// IXMLDocument: the document interface of the XML object model, 46 slots in
// a fixed order. With IXMLNode it is the contract between this component and
// the others that call it by slot number, so the order, the arguments and
// the text kinds below must not change.
//
// Text kinds (as for IXMLNode):
//   UTF-8 (unsigned char*): names and texts of the tree.
//   host text (const WCHAR*): the host's wide text, always UTF-16LE (a host
//     charset of 65001 changes only 8-bit texts); zero-terminated.
//   wide text (const WCHAR*): always UTF-16 (file names, messages).
//   8-bit text (const char*): encoding names, the document's URL.
//
// Texts that slots 30, 31, 32 and 40 (and IXMLNode::GetNodePath) hand out are
// allocated with malloc and freed with slot 33. Every slot that answers a
// node or another object hands out one reference.
//
// The object owns its tree: slots 7, 8, 15, 16, 28, 29, 36 and the
// destruction free it, so node objects over it must be released first.
//
// There is no virtual destructor; slot 6 destroys the object.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct _xmlDoc;
struct _xmlNode;
class CXError;
class CXString;
class IXMLNode;
class IXMLAttribute;
class IXMLNamespace;
class IXMLDtd;
class IXMLEntityDecl;
class IXMLElementDecl;
class IXMLAttributeDecl;
class IXMLXPathQuery;

class IXMLDocument {
 public:
  // slot 0: 8
  virtual int GetInterfaceId() = 0;
  // slot 1: 6
  virtual int GetInterfaceVersion() = 0;
  // slot 2: 4, the XML component's number
  virtual int GetComponentNumber() = 0;
  // slots 3 to 5: return at once
  virtual void Reserved3() = 0;
  virtual void Reserved4() = 0;
  virtual void Reserved5() = 0;
  // slot 6: destroys the object whatever its count; answers 0.
  virtual int Destroy() = 0;
  // slot 7: loads the file (wide text name); 1 when a document results.
  virtual int LoadFile(const WCHAR* file, int validate, int keep) = 0;
  // slot 8: frees the held document.
  virtual void FreeDocument() = 0;
  // slot 9: 1 when a document is held.
  virtual int HasDocument() = 0;
  // slot 10: the root element, or null.
  virtual IXMLNode* GetRootElement() = 0;
  // slot 11: a DTD object over the external subset, or null.
  virtual IXMLDtd* GetExternalSubset() = 0;
  // slot 12: a DTD object over the internal subset, or null.
  virtual IXMLDtd* GetInternalSubset() = 0;
  // slot 13: the document's URL (8-bit, borrowed), or null.
  virtual const char* GetURL() = 0;
  // slot 14: the DTD node of that name (host text) among the subsets.
  virtual IXMLDtd* FindSubset(const WCHAR* name) = 0;
  // slot 15: replaces the document by a new empty one declared in the
  // encoding (null: none), standalone; 1, or 0 when none could be made.
  virtual int NewDocument(const char* encoding) = 0;
  // slot 16: slot 15 with "ISO-8859-1".
  virtual int NewDocumentLatin1() = 0;
  // slot 17: makes the internal subset (host texts; the identifiers may be
  // null).
  virtual IXMLDtd* CreateInternalSubset(const WCHAR* name, const WCHAR* external_id,
                                        const WCHAR* system_id) = 0;
  // slot 18: an attribute made for the document, attached to no node (host
  // texts, name sanitised).
  virtual IXMLAttribute* NewDocumentAttribute(const WCHAR* name, const WCHAR* value) = 0;
  // slot 19: a new element that becomes the document's only child (host
  // texts, name sanitised; content and namespace may be null).
  virtual IXMLNode* CreateRootElement(const WCHAR* name, const WCHAR* content,
                                      IXMLNamespace* ns) = 0;
  // slot 20: writes the document, indented, to the file (wide text name) in
  // the encoding (null: the declared one); 1 or 0.
  virtual int SaveToFile(const WCHAR* file, const char* encoding) = 0;
  // slot 21: the parse and save messages (wide text, borrowed), "" when none.
  virtual const WCHAR* GetMessages() = 0;
  // slot 22: empties the messages.
  virtual void ClearMessages() = 0;
  // slot 23: appends "\r\n" and the text (wide text) to the messages.
  virtual void AppendMessage(const WCHAR* text) = 0;
  // slot 24: the library document, or null.
  virtual _xmlDoc* GetXmlDoc() = 0;
  // slot 25: appends a processing instruction (UTF-8) as the document's last
  // child; answers the library node, not an object.
  virtual _xmlNode* AddProcessingInstruction(const unsigned char* target,
                                             const unsigned char* content) = 0;
  // slot 26: appends a new element as the document's last child (host texts,
  // name sanitised).
  virtual IXMLNode* AddTopLevelElement(const WCHAR* name, const WCHAR* content,
                                       IXMLNamespace* ns) = 0;
  // slot 27: as slot 19 with UTF-8 texts, unchanged.
  virtual IXMLNode* CreateRootElementRaw(const unsigned char* name, const unsigned char* content,
                                         IXMLNamespace* ns) = 0;
  // slot 28: loads UTF-16 text of length characters (-1: up to the
  // terminator); length 0 gives an empty document; a text without a root
  // element is kept as an empty document. 1 when a document results.
  virtual int LoadTextEx(const WCHAR* text, int validate, int keep, int length) = 0;
  // slot 29: loads UTF-16 text of length characters (-1: up to the
  // terminator); 1 when a document results.
  virtual int LoadText(const WCHAR* text, int validate, int keep, int length) = 0;
  // slot 30: each given host text (a, b) to a new UTF-8 text; lengths in
  // bytes when asked for. 1 when every given text was converted.
  virtual int ToUTF8(const WCHAR* text_a, unsigned char** out_a, int* length_a,
                     const WCHAR* text_b, unsigned char** out_b, int* length_b) = 0;
  // slot 31: UTF-8 text to a new text in the document's declared encoding
  // (length in bytes); 1 when one results.
  virtual int ToDocumentEncoding(const unsigned char* text, unsigned char** out, int* length) = 0;
  // slot 32: UTF-8 text to a new host text (length in characters of the
  // host text); 1 when one results.
  virtual int FromUTF8(const unsigned char* text, WCHAR** out, int* length) = 0;
  // slot 33: frees a text of slots 30, 31, 32, 40 or IXMLNode::GetNodePath;
  // null is ignored.
  virtual void FreeText(void* text) = 0;
  // slot 34: the UTF-8 text (length bytes) into the node's first text or
  // CDATA child, or into the node; always 1.
  virtual int SetNodeText(IXMLNode* node, const unsigned char* text, int length) = 0;
  // slot 35: a query object evaluated over the document, or null.
  virtual IXMLXPathQuery* ExecuteXPath(const unsigned char* expression) = 0;
  // slot 36: loads the file (wide text name) as slot 28 loads a text.
  virtual int LoadFileEx(const WCHAR* file, int validate, int keep) = 0;
  // slot 37: decodes the entities of the wide text into *out; always 1.
  virtual int XMLToText(const WCHAR* text, CXString* out) = 0;
  // slot 38: encodes the wide text's markup characters into *out; always 1.
  virtual int TextToXML(const WCHAR* text, CXString* out) = 0;
  // slot 39: the document, or a copy of the subtree in the root element's
  // place, as host text in *out. options bit value 2 leaves out the XML
  // declaration. encoding: the name (null or "": the declared one, with the
  // constant derived from it); constant: the encoding constant of the text.
  // An attribute as subtree sets 40006 on error and answers 0.
  virtual int DumpToString(CXString* out, int options, const char* encoding, int constant,
                           IXMLNode* subtree, CXError* error) = 0;
  // slot 40: as slot 30 after text a was sanitised as an XML name.
  virtual int SanitizedNameToUTF8(const WCHAR* text_a, unsigned char** out_a, int* length_a,
                                  const WCHAR* text_b, unsigned char** out_b, int* length_b) = 0;
  // slot 41: the element declaration (UTF-8 name), internal subset first.
  virtual IXMLElementDecl* FindElementDecl(const unsigned char* name) = 0;
  // slot 42: the attribute declaration, internal subset first.
  virtual IXMLAttributeDecl* FindAttributeDecl(const unsigned char* element,
                                               const unsigned char* prefix,
                                               const unsigned char* attribute) = 0;
  // slot 43: the entity declaration, internal subset first.
  virtual IXMLEntityDecl* FindEntityDecl(const unsigned char* name) = 0;
  // slot 44: puts the new node in the old one's place (a null new node only
  // unlinks the old one); a node object over the old node.
  virtual IXMLNode* ReplaceNode(IXMLNode* old_node, IXMLNode* new_node) = 0;
  // slot 45: the element declaration with a prefix, internal subset first.
  virtual IXMLElementDecl* FindElementDeclNs(const unsigned char* name,
                                             const unsigned char* prefix) = 0;

 protected:
  IXMLDocument() = default;
  ~IXMLDocument() = default;
};

inline constexpr int kXMLDocumentSlotCount = 46;

// A new document object without a document, count 0 (the object of the
// component's object factory, identifier 1). The caller ends it with slot 6.
IXMLDocument* CreateXMLDocumentObject();

// A new document object over an existing library document (the answer of
// IXMLNode::GetOwnerDocument): its node part holds one reference, and it
// never frees that document, which stays its owner's. Null when memory runs
// out or doc is null.
IXMLDocument* CreateXMLDocumentObjectOver(_xmlDoc* doc);
