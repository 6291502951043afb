// Turning a document, or the item at its cursor, back into text: the XML
// text of the document or of the current subtree (XMLBuildString,
// XMLExtractDocument).
#include <libxml/tree.h>

#include <cstring>

#include "document/document.h"

namespace {

// Encoding names by encoding constant; the constants outside the table (0,
// 1 and every unknown one) leave the document's own declared encoding.
struct EncodingName {
  int constant;
  const char* name;
};

constexpr EncodingName kEncodingNames[] = {
    {2, "UTF-8"},       {3, "UTF-16"},      {4, "UCS-2"},       {5, "UCS-4"},
    {6, "ISO-8859-1"},  {7, "ISO-8859-2"},  {8, "ISO-8859-3"},  {9, "ISO-8859-4"},
    {10, "ISO-8859-5"}, {11, "ISO-8859-6"}, {12, "ISO-8859-7"}, {13, "ISO-8859-8"},
    {14, "ISO-8859-9"}, {15, "ISO-2022-JP"}, {16, "SHIFT_JIS"}, {17, "EUC-JP"},
    {23, "ISO-8859-15"},
};

constexpr int kOptionCurrentItem = 1;
constexpr int kOptionNoHeader = 2;

// Items that are written alone rather than in the root element's place.
bool WrittenAlone(xmlNodePtr node) {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
      return true;
    default:
      return false;
  }
}

// Drops the XML declaration (and the line break after it) from the start of
// text.
void DropDeclaration(CXString& text) {
  const WCHAR* data = text.Data();
  uint32_t length = text.Length();
  if (length < 5 || data[0] != u'<' || data[1] != u'?') return;
  uint32_t end = 2;
  while (end + 1 < length && !(data[end] == u'?' && data[end + 1] == u'>')) ++end;
  if (end + 1 >= length) return;
  end += 2;
  if (end < length && data[end] == u'\r') ++end;
  if (end < length && data[end] == u'\n') ++end;
  CXString rest;
  if (end < length) rest.Assign(data + end, static_cast<int32_t>(length - end));
  text = rest;
}

// The item alone as text: a copy of it is the only child of a document of
// its own declared like the source one, and that document is written.
void DumpItemAlone(CXString& out, xmlDocPtr source, xmlNodePtr node, int options,
                   const char* encoding, int constant, CXError& err) {
  xmlDocPtr alone =
      xmlNewDoc(source->version != nullptr ? source->version : BAD_CAST "1.0");
  if (alone == nullptr) return;
  if (source->encoding != nullptr) alone->encoding = xmlStrdup(source->encoding);
  xmlNodePtr copy = xmlDocCopyNode(node, alone, 1);
  IXMLDocument* writer = copy != nullptr ? CreateXMLDocumentObjectOver(alone) : nullptr;
  if (writer != nullptr) {
    // Linked by hand: nothing may merge or move.
    xmlNodePtr doc_node = reinterpret_cast<xmlNodePtr>(alone);
    copy->parent = doc_node;
    doc_node->children = doc_node->last = copy;
    writer->DumpToString(&out, options & ~kOptionNoHeader, encoding, constant, nullptr, &err);
    writer->Destroy();
    if (options & kOptionNoHeader) DropDeclaration(out);
  } else if (copy != nullptr) {
    xmlFreeNode(copy);
  }
  xmlFreeDoc(alone);
}

}  // namespace

const char* CXMLDocument::EncodingNameOf(int encoding) {
  for (const EncodingName& entry : kEncodingNames)
    if (entry.constant == encoding) return entry.name;
  return nullptr;
}

int CXMLDocument::BuildString(CXString& out, int options, int encoding, CXError& err) {
  xml::DocumentLock lock(*this);
  IXMLNode* subtree = (options & kOptionCurrentItem) ? m_cursor.Current() : nullptr;
  const char* name = EncodingNameOf(encoding);
  xmlNodePtr raw = subtree != nullptr ? subtree->GetRawNode() : nullptr;
  xmlDocPtr doc = m_document->GetXmlDoc();
  if (raw != nullptr && doc != nullptr && WrittenAlone(raw))
    DumpItemAlone(out, doc, raw, options, name, encoding, err);
  else
    m_document->DumpToString(&out, options, name, encoding, subtree, &err);
  return 0;
}
