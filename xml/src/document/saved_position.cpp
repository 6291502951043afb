// The saved positions of a named document: XMLSavePosition and
// XMLRestorePosition.
//
// A saved cursor holds node objects like the document's own cursor. Before
// the component frees a node (a deletion, an attribute replaced by one of
// the same name) the registry of live node objects empties every object
// over it, so a saved node that was freed is seen as an object without a
// node: restoring such a position raises 40009 and reads nothing of the
// freed tree.
#include <libxml/tree.h>

#include <new>

#include "document/document.h"
#include "framework/allocation_failures.h"
#include "core/xml_errors.h"

namespace {

using xml::kErrorBadPosition;
using xml::kErrorPositionGone;

// Copy flags of a save: node and item with new references (4) and the
// XMLFind criteria (8).
constexpr int kSaveFlags = 12;

// True when the object is unset, or holds a node of doc.
bool BelongsTo(IXMLNode* node, xmlDocPtr doc) {
  if (node == nullptr) return true;
  xmlNodePtr raw = node->GetRawNode();
  if (raw == nullptr || doc == nullptr) return false;
  if (raw->type == XML_DOCUMENT_NODE || raw->type == XML_HTML_DOCUMENT_NODE) {
    return reinterpret_cast<xmlDocPtr>(raw) == doc;
  }
  return raw->doc == doc;
}

void DeleteCursor(CXMLCursor* cursor) {
  if (cursor != nullptr) cursor->DeletingDestructor(1);
}

}  // namespace

void CXMLDocument::ReleaseSavedPositions() {
  xml::DocumentLock lock(*this);
  for (uint32_t i = 0; i < m_positions.UsedSlots(); ++i) {
    DeleteCursor(m_positions.At(static_cast<int32_t>(i)));
  }
  m_positions.Clear();
}

int CXMLDocument::SavePosition() {
  xml::DocumentLock lock(*this);
  auto* saved = NotedIfNull(new (std::nothrow) CXMLCursor);
  if (saved == nullptr) return -1;
  saved->CopyFrom(m_cursor, kSaveFlags);
  int32_t number = m_positions.Add(saved);
  if (number < 0) DeleteCursor(saved);
  return number;
}

int CXMLDocument::RestorePosition(int number, int options, CXError& err) {
  xml::DocumentLock lock(*this);
  CXMLCursor* saved = m_positions.At(number);
  if (saved == nullptr) {
    err.SetError(kErrorBadPosition);
    return 0;
  }
  const bool keep = (options & kRestoreKeep) != 0;
  const bool filter = (options & kRestoreFilter) != 0;

  xmlDocPtr doc = m_document != nullptr ? m_document->GetXmlDoc() : nullptr;
  bool whole = BelongsTo(saved->Node(), doc) && BelongsTo(saved->Item(), doc);
  // The search criteria come back only with XMLRPFilter; then their start
  // must still be there as well.
  if (whole && filter && saved->Search().m_active) {
    whole = BelongsTo(saved->Search().m_startNode, doc) &&
            BelongsTo(saved->Search().m_startItem, doc);
  }
  if (!whole) {
    err.SetError(kErrorPositionGone);
    if (!keep) {
      m_positions.Free(number);
      DeleteCursor(saved);
    }
    return 0;
  }

  m_cursor.CopyFrom(*saved, filter ? CXMLCursor::kCopySearch : 0);
  if (!keep) {
    m_positions.Free(number);
    DeleteCursor(saved);
  }
  return 1;
}
