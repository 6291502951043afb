// document/: the named documents and their operations at the cursor, over
// dom/; it knows nothing of the script functions.
//
// CXMLDocument: one named XML document of the script language. It holds the
// tree (through a document object of its own), the cursor with the search
// state, the out flag, the saved positions and its own lock.
//
// Locking: the lock is a recursive critical section. Every public operation
// that reads or moves the cursor or touches the tree takes it for its whole
// run, so operations may call each other while holding it. Callers that
// need several operations to be one step take Lock/Unlock around them
// (DocumentLock below). The out flag alone is read without the lock. The
// few public members that rely on the caller's lock end in "Locked"; the
// private helpers all run under the lock of the operation that calls them
// and assert it in debug builds.
//
// Text: names and values in the tree are UTF-8; what is handed to and taken
// from the host is UTF-16. The *W forms below convert under the lock and are
// what the script functions use; the UTF-8 forms answer text borrowed from
// the tree, valid only while the caller holds the lock and changes nothing.
//
// Node references: every node obtained by an operation is released before it
// returns, except the ones the cursor keeps (and GetCurrentItem's answer,
// which the caller releases). A namespace entry never becomes the cursor.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>

#include <libxml/xpath.h>

#include "document/cursor.h"
#include "document/item_walk.h"
#include "document/saved_position_table.h"
#include "framework/buffer.h"
#include "framework/error.h"
#include "framework/ref_holder.h"
#include "framework/string.h"
#include "framework/wide_string.h"
#include "platform/core.h"
#include "xml/xml_attribute.h"
#include "xml/xml_document.h"
#include "xml/xml_node.h"
#include "dom/xml_document_proxy.h"

class CXValue;

// A held reference to a node object.
namespace xml {
using NodeRef = RefHolder<IXMLNode>;
}  // namespace xml

class CXMLDocument {
 public:
  // XMLElementType answers.
  static constexpr int kTypeTag = 1;
  static constexpr int kTypeAttribute = 2;
  // Load option bit: when no XML document results, parse again as HTML.
  static constexpr int kLoadHTML = 1;

  // Copies the name; out flag 0, no position, an empty document object.
  explicit CXMLDocument(const WCHAR* name);
  CXMLDocument(const CXMLDocument&) = delete;
  CXMLDocument& operator=(const CXMLDocument&) = delete;

  // slot 0: destroys the document (cursor and saved positions are released
  // before the tree is freed); bit 0 frees the object.
  virtual void DeletingDestructor(unsigned flags);

  // ---- name (the document table's key lives as long as the document) ----
  // The document's name (null reads as the empty name); the table stores
  // this text as the entry's key, so it never changes.
  const WCHAR* GetName() const { return m_name.GetText(); }
  // False when the name could not be copied for want of memory: the object
  // is then only fit to be deleted. (Without a document object, which is
  // made at construction, it holds no tree and every load fails.)
  bool IsValid() const { return m_valid; }

  // ---- lock ----
  void Lock() { EnterCriticalSection(&m_lock); }
  void Unlock() { LeaveCriticalSection(&m_lock); }

  // ---- out flag (1 when the last move, search or query found nothing) ----
  int GetOut() const { return m_out.load(std::memory_order_acquire); }
  void SetOut(int out) { m_out.store(out ? 1 : 0, std::memory_order_release); }

  // ---- loading ----
  // Replaces the tree by the one parsed from text (UTF-16, length in
  // characters), asking for DTD validation and discarding a document that is
  // not well-formed; options bit kLoadHTML retries as HTML. The cursor and the
  // search are cleared first. Answers 1 when a document results: also for an
  // empty text, and for a text whose only fault is that it has no root
  // element (nothing but blanks, declarations, comments and processing
  // instructions); then the document has no root element. Any other text that
  // is not well-formed answers 0 and leaves no tree (the caller removes the
  // document and raises 40002). Does not move the cursor (the caller runs
  // MoveRoot).
  int Load(const WCHAR* text, int length, int options);
  // XMLExtractDocument's copy: a new library document holding an exact copy
  // of the current item (names, text, attributes, namespaces), for
  // AdoptTree. An element stands in the root element's place of a copy of
  // the document's prolog, DTD and other top-level nodes; a comment or a
  // processing instruction stands alone; without a current item (or on the
  // DTD) the whole document is copied. An attribute item raises 40006 on
  // err; text, a CDATA section or an entity reference makes no document.
  // Null then, and when memory runs out. The caller frees the answer.
  _xmlDoc* CopyCurrentItem(CXError& err);
  // Replaces the tree by tree, which the document then owns (freed at once
  // when there is no document object). The cursor and the search are
  // cleared; the caller runs MoveRoot.
  void AdoptTree(_xmlDoc* tree);

  // ---- the current item ----
  // True when the cursor has a node.
  bool HasPosition();
  // True when the tree has no root element.
  bool IsEmpty();
  // The name, namespace prefix or namespace URI of the current item; out is
  // left as it was (empty) when there is none.
  void GetElementName(CXWString& out);
  void GetNamespacePrefix(CXWString& out);
  void GetNamespaceURI(CXWString& out);
  // kTypeAttribute when the current item is an attribute, else kTypeTag; -1
  // without a current item.
  int GetElementType();
  // The name of the current item's parent (the node when an item is set); an
  // empty text for the root element.
  void GetParentName(CXWString& out);
  // The value of the current item (UTF-8, borrowed; null when empty): a
  // CDATA section's content, else the content of the first text child.
  const unsigned char* GetItemValueLocked();
  // The value of the current item as host text in out.
  void GetItemValueW(CXWString& out);
  // XMLData as host text in out: with no (or an empty) attribute name the
  // value of the current item; otherwise the value of the current element's
  // attribute of that name, looked up as XMLFind (where XMLAttribute +
  // XMLChildItem, the given options) would find it. No such attribute on
  // the current element, or the current item is the DTD: 40015 on err. The
  // position, the XMLFind criteria and an XPath result are as before the
  // call. out is left as it was when the value is missing or empty.
  void GetDataW(const WCHAR* attribute, int options, CXError& err, CXWString& out);
  // XMLModify: sets the text of the current item; 0 without one.
  int Modify(const CXString& value);
  // XMLRename: renames the current item's node to the literal name (a colon
  // stays part of it; namespaces untouched); 0 without a current item.
  int Rename(const WCHAR* name);

  // ---- cursor ----
  // The current item (item, else node) with one added reference, or null.
  IXMLNode* GetCurrentItem();
  // Sets the cursor (either may be null); the cursor takes its own references.
  void SetCursor(IXMLNode* node, IXMLNode* item);
  void ClearCursor();
  // The cursor itself, under the caller's lock.
  CXMLCursor& GetCursorLocked() { return m_cursor; }

  // ---- navigation: 1 when the cursor moved, else 0 and the out flag set ----
  // XMLFirst, XMLLast, XMLChild, XMLParent and XMLRoot end a running search
  // or XPath result; XMLNext and XMLPrevious step through it instead.
  int MoveFirst();
  int MovePrevious(CXError& err);  // 40004 without a position
  int MoveNext(CXError& err);      // 40004 without a position
  int MoveLast();
  int MoveChild();
  int MoveParent(CXError& err);    // 40013 on the root element
  int MoveRoot();
  // The root element, or empty; under the caller's lock.
  xml::NodeRef GetRootLocked();
  // The same as the library's node (null when there is none).
  xmlNodePtr RootRawLocked();


  // ---- search and XPath queries (search.cpp) ----
  int Find(const WCHAR* text, int where, int options);
  void CancelSearch();
  int ExecuteXPath(const WCHAR* expression, CXError& err);
  int GetXPathResult(CXValue& value, CXError& err);
  // The next and previous match of the running search from start, or
  // empty. Under the caller's lock.
  xml::NodeRef SearchForwardLocked(IXMLNode* start);
  xml::NodeRef SearchBackwardLocked(IXMLNode* start);

  // ---- reading and writing by path (path_access.cpp) ----
  // Paths are slash-separated location paths; a path that does not start
  // with '/' is relative to the root element.
  // XMLRead: the value of the item the path selects, in result; result
  // keeps what it held (the default) when nothing is selected or the value
  // is empty. The cursor and the XMLFind criteria are as before the call, a
  // held XPath result is ended, the out flag is the query's. Errors on err.
  // Holds the lock for its whole run.
  void ReadPath(const WCHAR* path, CXError& err, CXWString& result);
  // XMLWrite: sets the value of the item the path selects, or creates the
  // missing elements (and a final attribute) on the way; 1 when the value
  // was written. The cursor and the XMLFind criteria are as before the call,
  // a held XPath result is ended. Holds the lock for its whole run.
  int WritePath(const WCHAR* path, const CXString& value, CXError& err);

  // ---- building text (build_text.cpp) ----
  // XMLBuildString: the document (options bit 1 clear, or no current item)
  // or the current item's subtree (bit 1) as text in the encoding of the
  // constant (bit 2 leaves out the XML declaration). An attribute item
  // raises 40006 and leaves out empty. An item that is not an element
  // (text, CDATA section, comment, processing instruction) is written alone.
  // Always 0; failures are on err.
  int BuildString(CXString& out, int options, int encoding, CXError& err);

  // ---- the document object ----
  // The document object that owns the tree; it lives as long as this
  // document.
  IXMLDocument* GetDocumentObject() { return m_document; }
  CXMLDocumentProxy* GetDocumentProxy() { return m_document; }

  // ---- tree edits at the cursor (tree_edit.cpp) ----
  // The name is checked by the caller (CheckXMLName); a colon in it is
  // looked up as a namespace prefix. Values are host text; a null value reads
  // as empty. Each answers 1 when the tree changed, 0 when nothing was done
  // (no current item where one is needed, a text that cannot be converted,
  // a node the library or the tree's rules refuse).
  //
  // XMLAddChild: a new element as the last child of the current element (an
  // attribute item stands for its element), with the value as its content
  // (references resolved, a lone '&' kept). With move set the cursor becomes
  // (element, new child). Without a current item the new element becomes the
  // root of a document that has none, and the cursor moves to it.
  int AddChild(const WCHAR* name, const WCHAR* value, int move);
  // XMLAddChild with a buffer: a CDATA section of the bytes as last child of
  // the current element. The bytes must be UTF-8 text of XML characters
  // without "]]>"; anything else is refused. The cursor does not move.
  int AddCDataChild(const CXBuffer& bytes);
  // XMLAddAttribute: "xmlns" and "xmlns:p" declare a namespace on the
  // current element; any other name sets an attribute (value stored
  // literally). An attribute of the same name and namespace keeps its place
  // and takes the new value. With move set the cursor becomes (element,
  // attribute).
  int AddAttribute(const WCHAR* name, const WCHAR* value, int move);
  // XMLInsertElement: a new node beside the current item, after it for
  // where 2 (XMLNextElement), before it for every other value: an element
  // beside an element or other child, an attribute beside an attribute. An
  // element never becomes a second top-level element. With move set the
  // cursor becomes (current item, new node). Without a current item as
  // AddChild.
  int InsertElement(const WCHAR* name, const WCHAR* value, int where, int move);
  // XMLDelete: removes and frees the current item with its subtree (not the
  // document node, nor a declaration of the DTD); the cursor goes to its
  // parent, or to no position for a top-level node. The search state is
  // reset. Every node object over the freed nodes is emptied: a saved
  // position over them no longer restores.
  int Delete();
  // XMLInsertDocument: a deep copy of source's current item (source may be
  // this document) before the current item (where 1, XMLPreviousElement),
  // after it (2, XMLNextElement) or as its last child (16, XMLChildItem,
  // where adjacent text merges); any other where answers 0. Attributes go
  // only beside attributes or to an element, other nodes only beside other
  // nodes; a second top-level element is refused. A refused copy is freed.
  // Neither cursor moves.
  int InsertDocument(CXMLDocument& source, int where);

  // ---- queries on the current item's place (tree_edit_queries.cpp) ----
  // XMLChildExist: type bit 1 (XMLTag) asks for a child that is not text,
  // bit 2 (XMLAttribute) for an attribute; neither bit: 40014 on err and 0.
  // An attribute item has neither.
  int ChildExists(int type, CXError& err);
  // XMLPath: the path of the current item ("/a/b[2]@c") in out; 0 (out
  // cleared) without a current item.
  int GetPath(CXWString& out);

  // ---- saved positions (saved_position.cpp) ----
  // XMLSavePosition: a copy of the cursor with the XMLFind criteria (never
  // an XPath result); answers its number, or -1 when it cannot be stored.
  int SavePosition();
  // XMLRestorePosition. options: bit 2 (XMLRPKeep) keeps the position for
  // another restore, bit 8 (XMLRPFilter) brings the saved XMLFind criteria
  // back in place of the current search state. A number not in use: 40007.
  // A position whose node, item or (with bit 8) search start has been freed
  // or belongs to another tree: 40009, and the position is dropped unless
  // bit 2 is set. The out flag is not changed.
  int RestorePosition(int number, int options, CXError& err);
  static constexpr int kRestoreKeep = 2;
  static constexpr int kRestoreFilter = 8;

 protected:
  ~CXMLDocument();

 private:
  // Debug builds stop when the calling thread does not hold the lock.
  void AssertLocked() const {
    assert(m_lock.owner_thread == GetCurrentThreadId() && "needs the document's lock");
  }

  // XMLData in UTF-8, borrowed from the tree (see GetDataW).
  const unsigned char* GetData(const WCHAR* attribute, int options, CXError& err);

  // The item walks of item_walk.h over node objects, for the search: from
  // x (borrowed), the next or previous sibling that is not text, or empty.
  xml::NodeRef NextNonTextSibling(IXMLNode* x);
  xml::NodeRef PreviousNonTextSibling(IXMLNode* x);
  // Derived positions (or empty): the first and last non-text child, the
  // first and last attribute.
  xml::NodeRef FirstChildOf(IXMLNode* x);
  xml::NodeRef LastChildOf(IXMLNode* x);
  xml::NodeRef FirstAttributeOf(IXMLNode* x);
  xml::NodeRef LastAttributeOf(IXMLNode* x);

  // Whether candidate matches the running search's text and where bits.
  int MatchesSearch(IXMLNode* candidate);
  bool IsAtStartLevel(IXMLNode* node);
  bool IsInsideStart(IXMLNode* node, bool up);

  // Rewrites the path into an absolute one and checks its first step against
  // the root element (40019, 40020, 40021 on err); 1 when it may be used.
  int PreparePath(CXWString& path, CXError& err);
  // The steps of WritePath's creation (path already prepared).
  int CreatePath(const CXWString& path, const CXString& value, CXError& err);
  // Creates the step [start, end) of path (end -1: the last step, to the end
  // of path) under the first node that parent (the prefix before the step)
  // selects.
  int CreateStep(const CXWString& path, int start, int end, const CXWString& parent,
                 const CXString& value, CXError& err);
  // Takes a "[n]" filter off step into n (1 without a filter); 0 when the
  // filter is not acceptable (an unclosed filter raises nothing).
  int ParseStepFilter(CXWString& step, int& n, const CXWString& parent, CXError& err);
  // 1 when element n of that name may be created under parent: n >= 1 and,
  // for n >= 2, element n - 1 exists (40016, 40017 on err).
  int CheckStepFilter(const CXWString& name, int n, const CXWString& parent, CXError& err);
  // Takes a leading '@' off step; attribute tells whether there was one.
  // Always 1.
  int TakeAttributeMark(CXWString& step, int& attribute);

  // The encoding name handed to the serialiser for an encoding constant;
  // null for the document's own declared encoding.
  static const char* EncodingNameOf(int encoding);

  // Two node objects denote the same node when their raw nodes are equal.
  static bool SameNode(IXMLNode* a, IXMLNode* b);

  // Ends a move: sets the cursor to (node, item) and the out flag to 0 when
  // node is not empty, else the out flag to 1; answers 1 or 0.
  int FinishMove(xml::NodeRef node, xml::NodeRef item);
  // The same over the library's nodes: the cursor points its own objects
  // at them (see CXMLCursor::MoveTo).
  int FinishMoveRaw(xmlNodePtr node, xmlNodePtr item);
  // A move from a cursor node object that lost its node: the cursor stays.
  int StayOnEmptiedNode();
  // FinishMove on a match of the running search: an attribute becomes the
  // item of its element.
  int FinishSearchMove(xml::NodeRef match);
  // The XPath step of XMLNext (+1) and XMLPrevious (-1).
  int StepXPath(int delta);
  // Converts UTF-8 tree text to host text in out (left alone for null/empty).
  void AssignFromUTF8(const unsigned char* text, CXWString& out);
  void ReleaseSavedPositions();
  // The document's XPath context (made at first use, the five functions
  // registered), set to evaluate over tree from the document node; null
  // when it cannot be made.
  xmlXPathContextPtr XPathContextLocked(xmlDocPtr tree);
  // Without a current item: the new element becomes the root of a document
  // that has none and the cursor moves to it (tree_edit.cpp).
  int AddRootElement(const WCHAR* name, const WCHAR* value);
  // After an edit freed nodes: takes emptied node objects out of the cursor
  // and ends a search that started on one, or an XPath result that held the
  // freed node (compared by address only; may be null).
  void DropFreedNodes(const void* freed);

  CXWString m_name;
  CRITICAL_SECTION m_lock;
  std::atomic<int32_t> m_out{0};
  CXMLCursor m_cursor;
  // Saved positions (XMLSavePosition); ReleaseSavedPositions deletes their
  // cursors before the tree is freed.
  CXMLPositionTable m_positions{5};
  // The document object (made at construction, destroyed after every node
  // reference of the document is gone): owns the library document.
  CXMLDocumentProxy* m_document;
  // Every XPath query of this document runs in this one context.
  xmlXPathContextPtr m_xpathContext = nullptr;
  bool m_valid;
};

namespace xml {

// Holds a document's lock for a scope.
class DocumentLock {
 public:
  explicit DocumentLock(CXMLDocument& document) : m_document(document) { m_document.Lock(); }
  ~DocumentLock() { m_document.Unlock(); }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

 private:
  CXMLDocument& m_document;
};

}  // namespace xml
