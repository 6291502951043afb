// CXMLFileGenerator: the service object of identifier 0, the XML export
// writer. The host hands it the items of one of its documents in order; it
// builds a document whose root "DOCUMENT" holds one "TEXT" element per text
// item and one "IMAGE" element per image item, through the component's own
// document object, and saves it indented, declared ISO-8859-1.
//
// The host calls it by slot number, so the order below is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "framework/wide_string.h"
#include "xml/xml_document.h"

// A host object attached to a text item. Every slot takes no argument.
class IXExportItemObject {
 public:
  virtual void Reserved0() = 0;
  virtual void Reserved1() = 0;
  virtual void Reserved2() = 0;
  // slot 3: the object's type; 14 carries a text.
  virtual int32_t GetType() = 0;
  virtual void Reserved4() = 0;
  virtual void Reserved5() = 0;
  virtual void Reserved6() = 0;
  virtual void Reserved7() = 0;
  virtual void Reserved8() = 0;
  virtual void Reserved9() = 0;
  virtual void Reserved10() = 0;
  virtual void Reserved11() = 0;
  virtual void Reserved12() = 0;
  virtual void Reserved13() = 0;
  virtual void Reserved14() = 0;
  virtual void Reserved15() = 0;
  virtual void Reserved16() = 0;
  virtual void Reserved17() = 0;
  // slot 18: the text of a type-14 object, valid while the item is added.
  virtual const WCHAR* GetText() = 0;

 protected:
  ~IXExportItemObject() = default;
};

// One item of the host's document. The record is the host's; the generator
// reads kind, text, image and object, and in the object case replaces text
// and clears object. The other bytes are the host's.
struct ExportItem {
  BYTE hostHead[8];
  int32_t kind;  // 0 to 3: a text; 20: an image; 4 to 19 and 21 to 28: nothing to export
  const WCHAR* text;
  BYTE hostMiddle[124];
  const WCHAR* image;
  BYTE hostTail[716];
  IXExportItemObject* object;
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(offsetof(ExportItem, kind) == 8 && offsetof(ExportItem, text) == 12 &&
                  offsetof(ExportItem, image) == 140 && offsetof(ExportItem, object) == 860 &&
                  sizeof(ExportItem) == 864,
              "the host's item record");
#endif

class CXMLFileGenerator {
 public:
  // A new generator with its document object, or null when memory runs out.
  static CXMLFileGenerator* Create();

  // slot 0: 4
  virtual int GetInterfaceId();
  // slot 1: 1
  virtual int GetInterfaceVersion();
  // slot 2: 4, the XML component's number
  virtual int GetComponentNumber();
  // slots 3 to 5: no effect
  virtual void Reserved3();
  virtual void Reserved4();
  virtual void Reserved5();
  // slot 6: destroys the document object and the generator; answers 0.
  virtual int Destroy();
  // slot 7: keeps the file name and starts a new document with its root
  // "DOCUMENT"; 1, or 0 (a null name, no document).
  virtual int Begin(const WCHAR* file_name);
  // slot 8: adds the item's element; 1, or 0 when nothing could be added or
  // the kind is out of range. A text that does not convert or that holds
  // characters XML cannot carry adds nothing and answers 0.
  virtual int AddItem(ExportItem* item);
  // slot 9: saves the document in its declared encoding; 1 or 0.
  virtual int Save();
  // slots 10 to 12: 1; slots 13 and 14: 0
  virtual int Reserved10();
  virtual int Reserved11();
  virtual int Reserved12();
  virtual int Reserved13();
  virtual int Reserved14();

 private:
  explicit CXMLFileGenerator(IXMLDocument* document) : m_document(document) {}
  ~CXMLFileGenerator();

  // Appends an element of that name (UTF-8) holding the value as text to the
  // root; false when it could not.
  bool AddElement(const char* name, const WCHAR* value);

  IXMLDocument* m_document;  // owned, destroyed through its slot 6
  CXWString m_fileName;
};
