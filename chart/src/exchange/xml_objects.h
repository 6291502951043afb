// The XML component's document and node objects as the chart sees them: it
// reaches them only through the host ("XMLDoc") and calls them by slot
// number, so only the slots it calls carry names here; the others are
// placeholders that keep the numbering. Names and texts passed in are host
// text (UTF-16); texts answered by nodes are UTF-8 of the tree, borrowed.
#pragma once

#include <cstdint>

#include "platform/types.h"

class CXError;
class CXString;

namespace chart {

class XMLNode {
 public:
  virtual void DeletingDestructor(unsigned flags) = 0;                 // 0
  virtual int32_t Release() = 0;                                       // 1
  virtual void Reserved2() = 0;                                        // 2
  virtual void Reserved3() = 0;                                        // 3
  virtual void Reserved4() = 0;                                        // 4
  virtual void Reserved5() = 0;                                        // 5
  virtual void Reserved6() = 0;                                        // 6
  virtual void Reserved7() = 0;                                        // 7
  // One reference for the caller, or null.
  virtual XMLNode* GetFirstChild() = 0;                                // 8
  virtual void Reserved9() = 0;                                        // 9
  virtual void Reserved10() = 0;                                       // 10
  // The node's own text (UTF-8, borrowed); null for an element.
  virtual const unsigned char* GetContent() = 0;                       // 11
  // This node or the first later sibling of that name (one reference).
  virtual XMLNode* FindSibling(const WCHAR* name) = 0;                 // 12
  virtual void Reserved13() = 0;                                       // 13
  virtual void Reserved14() = 0;                                       // 14
  virtual void Reserved15() = 0;                                       // 15
  virtual void Reserved16() = 0;                                       // 16
  virtual void Reserved17() = 0;                                       // 17
  // Appends an element holding the text (one reference, or null).
  virtual XMLNode* AddTextChild(const WCHAR* name, const WCHAR* text, void* ns) = 0;  // 18

 protected:
  ~XMLNode() = default;
};

class XMLDocument {
 public:
  virtual int Reserved0() = 0;                                         // 0
  virtual int Reserved1() = 0;                                         // 1
  virtual int Reserved2() = 0;                                         // 2
  virtual void Reserved3() = 0;                                        // 3
  virtual void Reserved4() = 0;                                        // 4
  virtual void Reserved5() = 0;                                        // 5
  // Destroys the object and its tree.
  virtual int Destroy() = 0;                                           // 6
  virtual void Reserved7() = 0;                                        // 7
  virtual void Reserved8() = 0;                                        // 8
  virtual void Reserved9() = 0;                                        // 9
  virtual XMLNode* GetRootElement() = 0;                               // 10
  virtual void Reserved11() = 0;                                       // 11
  virtual void Reserved12() = 0;                                       // 12
  virtual void Reserved13() = 0;                                       // 13
  virtual void Reserved14() = 0;                                       // 14
  virtual void Reserved15() = 0;                                       // 15
  // A new empty document declared ISO-8859-1; non-zero when made.
  virtual int NewDocumentLatin1() = 0;                                 // 16
  virtual void Reserved17() = 0;                                       // 17
  virtual void Reserved18() = 0;                                       // 18
  virtual XMLNode* CreateRootElement(const WCHAR* name, const WCHAR* content, void* ns) = 0;  // 19
  virtual void Reserved20() = 0;                                       // 20
  virtual void Reserved21() = 0;                                       // 21
  virtual void Reserved22() = 0;                                       // 22
  virtual void Reserved23() = 0;                                       // 23
  virtual void Reserved24() = 0;                                       // 24
  virtual void Reserved25() = 0;                                       // 25
  virtual void Reserved26() = 0;                                       // 26
  virtual void Reserved27() = 0;                                       // 27
  virtual void Reserved28() = 0;                                       // 28
  // Parses UTF-16 text of length characters; non-zero when a document results.
  virtual int LoadText(const WCHAR* text, int validate, int keep, int length) = 0;  // 29
  virtual void Reserved30() = 0;                                       // 30
  virtual void Reserved31() = 0;                                       // 31
  // UTF-8 text to a new host text, freed with slot 33.
  virtual int FromUTF8(const unsigned char* text, WCHAR** out, int* length) = 0;  // 32
  virtual void FreeText(void* text) = 0;                               // 33
  virtual void Reserved34() = 0;                                       // 34
  virtual void Reserved35() = 0;                                       // 35
  virtual void Reserved36() = 0;                                       // 36
  virtual void Reserved37() = 0;                                       // 37
  virtual void Reserved38() = 0;                                       // 38
  // The document as host text in *out.
  virtual int DumpToString(CXString* out, int options, const char* encoding, int constant,
                           XMLNode* subtree, CXError* error) = 0;      // 39

 protected:
  ~XMLDocument() = default;
};

}  // namespace chart
