// CXMLCursor: the current position of a document and the search state kept
// with it.
#include "document/cursor.h"

#include <typeinfo>
#include <utility>

#include "framework/ref_counted.h"

namespace {

// A plain node object that nobody but its holder references: the holder may
// point it elsewhere without anyone seeing the change.
CXMLNode* Exclusive(IXMLNode* object) {
  if (object == nullptr || object->RefCount() != 1 || typeid(*object) != typeid(CXMLNode))
    return nullptr;
  return static_cast<CXMLNode*>(object);
}

// Points a held object at target when only its holder references it and
// target is in the document it is registered under.
inline bool RetargetIfAlone(const RefHolder<IXMLNode>& holder, xmlNodePtr target) {
  CXMLNode* plain = Exclusive(holder.Get());
  if (plain == nullptr || plain->Node() == nullptr ||
      CXMLNode::DocumentOf(plain->Node()) != CXMLNode::DocumentOf(target)) {
    return false;
  }
  plain->RetargetInDocument(target);
  return true;
}

}  // namespace

void CXMLCursor::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

CXMLCursor::~CXMLCursor() {
  Clear();
  m_search.Reset();
}

void CXMLCursor::Set(IXMLNode* node, IXMLNode* item) {
  // Both new references are taken before the old ones go: the new item may
  // be the old node and the new node the old item.
  RefHolder<IXMLNode> new_node = ShareRef(node);
  RefHolder<IXMLNode> new_item = ShareRef(item);
  m_node = std::move(new_node);
  m_item = std::move(new_item);
}

bool CXMLCursor::MoveTo(xmlNodePtr node, xmlNodePtr item) {
  // The steps of a walk first, each reading a held object's node once:
  // along nodes without an item, back from an item to its node, along the
  // items of a node, from a node to its first item (the object aside takes
  // it), and down into the current item (it becomes the node, the old
  // node's object takes the first item).
  if (node != nullptr && item == nullptr) {
    if (!m_item) {
      if (RetargetIfAlone(m_node, node)) return true;
    } else if (NodeRaw() == node) {
      PutAside(std::move(m_item));
      return true;
    }
  } else if (node != nullptr) {
    if (NodeRaw() == node) {
      if (m_item) {
        if (RetargetIfAlone(m_item, item)) return true;
      } else if (m_spare && m_spareDoc == CXMLNode::DocumentOf(item)) {
        m_spare->RetargetInDocument(item);
        m_item = std::move(m_spare);
        return true;
      }
    } else if (ItemRaw() == node && RetargetIfAlone(m_node, item)) {
      std::swap(m_node, m_item);
      return true;
    }
  }

  const xmlNodePtr wanted[2] = {node, item};
  RefHolder<IXMLNode>* held[2] = {&m_node, &m_item};
  // The plan first, so that a failure changes nothing: for each place the
  // held object already over its node, else one the cursor may repoint
  // (the one aside, or a held one no place keeps), else a new one.
  int same[2] = {-1, -1};
  bool kept[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; wanted[i] != nullptr && j < 2; ++j) {
      if (!kept[j] && *held[j] && (*held[j])->GetRawNode() == wanted[i]) {
        same[i] = j;
        kept[j] = true;
        break;
      }
    }
  }
  RefHolder<IXMLNode> next[2];
  bool spare_used = false;
  for (int i = 0; i < 2; ++i) {
    if (wanted[i] == nullptr || same[i] >= 0) continue;
    const xmlDoc* doc = CXMLNode::DocumentOf(wanted[i]);
    if (m_spare && !spare_used && m_spareDoc == doc) {
      spare_used = true;
      continue;
    }
    bool reused = false;
    for (int j = 0; j < 2 && !reused; ++j) {
      CXMLNode* object = kept[j] ? nullptr : Exclusive(held[j]->Get());
      if (object != nullptr && object->Node() != nullptr && CXMLNode::DocumentOf(object->Node()) == doc) {
        kept[j] = true;
        same[i] = 2 + j;  // repointed below
        reused = true;
      }
    }
    if (reused) continue;
    next[i] = AdoptRef<IXMLNode>(CXMLNode::Create(wanted[i]));
    if (!next[i]) return false;
  }

  // Then the moves: nothing below can fail.
  for (int i = 0; i < 2; ++i) {
    if (wanted[i] == nullptr || next[i]) continue;
    if (same[i] >= 0 && same[i] < 2) {
      next[i] = std::move(*held[same[i]]);
    } else if (same[i] >= 2) {
      next[i] = std::move(*held[same[i] - 2]);
      static_cast<CXMLNode*>(next[i].Get())->RetargetInDocument(wanted[i]);
    } else {
      m_spare->RetargetInDocument(wanted[i]);
      next[i] = std::move(m_spare);
    }
  }
  RefHolder<IXMLNode> left_node = std::move(m_node);
  RefHolder<IXMLNode> left_item = std::move(m_item);
  m_node = std::move(next[0]);
  m_item = std::move(next[1]);
  PutAside(std::move(left_node));
  PutAside(std::move(left_item));
  return true;
}

void CXMLCursor::PutAside(RefHolder<IXMLNode> object) {
  CXMLNode* plain = Exclusive(object.Get());
  if (plain == nullptr || plain->Node() == nullptr) return;
  const xmlDoc* doc = CXMLNode::DocumentOf(plain->Node());
  // One kept aside for the tree the cursor walks now is as good; one kept
  // for an earlier tree (before a load) makes way.
  if (m_spare && m_spareDoc == doc) return;
  m_spareDoc = doc;
  plain->RetargetInDocument(nullptr);
  m_spare = RefHolder<CXMLNode>::Adopt(static_cast<CXMLNode*>(object.Detach()));
}

void CXMLCursor::Clear() {
  m_node.Reset();
  m_item.Reset();
}

void CXMLCursor::CopyFrom(const CXMLCursor& other, int flags) {
  Set(other.m_node.Get(), other.m_item.Get());
  if (flags & kCopySearch) m_search.CopyFrom(other.m_search);
}
