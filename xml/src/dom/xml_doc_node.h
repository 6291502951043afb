// CXMLDocNode: the node object of a whole library document. It holds the
// document (the node pointer of CXMLNode holds the same address), owns it
// unless it was made over another object's document, and collects the
// parser's and the save's messages.
//
// Loading (xml_doc_loading.cpp) always frees the held document first, so a
// failed load leaves the object empty; the messages grow across loads until
// ClearMessages or a save. Text of the tree is UTF-8; host text is UTF-16LE
// whatever the host's charset.
//
// Fields after those of CXMLNode: document, messages, borrowed flag.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "framework/wide_string.h"
#include "text/utf16_text.h"
#include "dom/xml_node_object.h"

class CXError;
class CXString;

class CXMLDocNode : public CXMLNode {
 public:
  // No document.
  CXMLDocNode();
  // Over another object's document, which this object never frees.
  static CXMLDocNode* CreateBorrowing(xmlDocPtr doc);

  // slot 0: frees the held document (unless borrowed) and the messages.
  void DeletingDestructor(unsigned flags) override;

  // ---- the document ----
  // The held document; null also when the owner of a borrowed document
  // freed it (the registry then emptied this object's node).
  xmlDocPtr Doc() const { return Node() ? m_doc : nullptr; }
  // Stores the document in both pointers; the object owns it.
  void SetDoc(xmlDocPtr doc);
  // Frees the held document (a borrowed one is only let go) and stores null.
  void FreeDocument();
  // Replaces the document by a new empty one declared in the encoding (null:
  // none) with standalone set; 1, or 0 when none could be made.
  int NewDocument(const char* encoding);

  // ---- tree building ----
  // A new element (UTF-8 name and content) made the document's only child
  // besides its DTD nodes; the other children are freed. References in the
  // content are resolved and a lone '&' stays literal. Null without a
  // document or when no element could be made.
  xmlNodePtr CreateRootElement(const xmlChar* name, const xmlChar* content, xmlNsPtr ns);
  // A new element appended as the document's last child (content as for
  // CreateRootElement).
  xmlNodePtr AddTopLevelElement(const xmlChar* name, const xmlChar* content, xmlNsPtr ns);
  // A processing instruction appended as the document's last child.
  xmlNodePtr AddProcessingInstruction(const xmlChar* target, const xmlChar* content);
  // Puts the UTF-8 text (length bytes; -1: up to the terminator) into the
  // node's first text or CDATA child, or sets the node's content when it has
  // no child (on an element references are resolved and a lone '&' stays
  // literal), or appends it. Answers 0, changing nothing, for an entity
  // reference (its child and content are its declaration's); 1 otherwise.
  static int SetNodeText(xmlNodePtr node, const xmlChar* text, int length);
  // xmlReplaceNode, refused (null) when it would put a node inside itself or
  // move a document, a DTD or a declaration.
  static xmlNodePtr ReplaceNode(xmlNodePtr old_node, xmlNodePtr new_node);

  // ---- host text and tree text ----
  // The conversions need a document whose text is UTF-8, and answer 0 (with
  // *out null) otherwise, as they do for a text that does not convert (see
  // text/utf16_text.h).
  // Host text to a new UTF-8 text (*length in bytes).
  int HostToUTF8(const WCHAR* text, unsigned char** out, int* length);
  // UTF-8 to a new host text; *length in characters.
  int UTF8ToHost(const unsigned char* text, WCHAR** out, int* length);
  // UTF-8 to a new text in the document's declared encoding (a plain copy
  // when it declares none or UTF-8); *length in bytes.
  int UTF8ToDocumentEncoding(const unsigned char* text, unsigned char** out, int* length);

  // ---- loading (xml_doc_loading.cpp) ----
  // With a text, parses length characters of UTF-16LE (-1: up to the
  // terminator); else the named file. 1 when a document is held afterwards.
  int Load(const WCHAR* file, int validate, int keep, const WCHAR* text, int length);
  // Parses the text (length 0: an empty document declared "UTF-16LE"); a
  // text whose only fault is a missing root element gives an empty document
  // declared "ISO-8859-1". options bit 0 retries as HTML. Without a text
  // the named file is read the same way.
  int LoadEx(const WCHAR* file, int validate, int keep, const WCHAR* text, int length,
             int options);
  // The parser's warning, error and fatal-error callback.
  static void CollectMessage(void* context, const char* format, ...);

  // ---- saving and text (xml_doc_text.cpp) ----
  // Writes the document in the encoding (null: its declared one); 0, with
  // the failure in the messages, when the file cannot be written or a name
  // of the tree cannot be written in that encoding (then nothing is).
  int SaveToFile(const WCHAR* file, const char* encoding);
  int DumpToString(CXString* out, int options, const char* encoding, int constant,
                   xmlNodePtr subtree, int subtree_type, CXError* error);

  // ---- messages ----
  const WCHAR* GetMessages() const { return m_messages.GetText(); }
  void ClearMessages() { m_messages.Empty(); }
  // Appends "\r\n" and the text.
  void AppendMessage(const WCHAR* text);
  // The same with UTF-8 text (bad bytes become U+FFFD).
  void AppendMessageUTF8(const char* text);

 protected:
  ~CXMLDocNode();

 private:
  enum class Mode { kLoad, kLoadEx };
  // Parses an open context (handler and options set here) and stores what
  // results by the rules of the mode; frees the context.
  void ParseContext(xmlParserCtxtPtr ctxt, int validate, int keep, Mode mode, bool utf16,
                    const char* declared);
  // Parses length units of UTF-16 (in the byte order), converted to UTF-8
  // piece by piece as the parser reads it.
  void ParseUTF16(const void* text, size_t length, xml::UTF16Order order, int validate, int keep,
                  Mode mode);
  void ParseFile(const WCHAR* file, int validate, int keep, Mode mode);
  void ParseBytes(const char* bytes, int size, int validate, int keep, Mode mode);

  // Appends the "Cannot save" entry for file with the last error number.
  void AppendSaveFailure(const WCHAR* file);
  // True when a document is held and its text is UTF-8.
  bool HoldsUTF8Tree() const { return Doc() && Doc()->charset == XML_CHAR_ENCODING_UTF8; }

  xmlDocPtr m_doc = nullptr;
  CXWString m_messages;
  bool m_borrowed = false;
};
