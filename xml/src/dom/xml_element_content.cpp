/*
 * Wraps the nodes of libxml2 element content models in counted objects and lets callers build,
 * rearrange and install such models. A tree is either part of a declaration, whose objects can
 * hold that declaration's node as owner, or free, with its root recorded in a shared set and its
 * memory kept while an object still reaches it. SetChild and MakeModel attach free trees, and what
 * they displace goes to LetGoLocked, which records it as free or frees it. The sets of live
 * objects and free roots are used only under one lock, which the methods ending in Locked expect
 * their caller to hold.
 */
#include "dom/xml_element_content.h"

#include <libxml/valid.h>

#include <mutex>
#include <new>
#include <unordered_set>

#include "core/xml_library.h"
#include "framework/allocation_failures.h"
#include "framework/destroy_instance.h"

namespace {

// The live objects and the roots of free trees. Nodes are made without a
// dictionary (no document's), and the component's documents have none, so
// a free tree is freed without one.
struct ContentState {
  // Not recursive: code that holds it must not call NodeOf, CreateFree, SetChild or another method
  // that locks for itself.
  std::mutex lock;
  // Plain pointers without references. An object enters in NewObjectLocked and leaves in
  // DeletingDestructor, so membership shows that a pointer may be read.
  std::unordered_set<CXMLElementContent*> live;
  // Trees that no declaration frees. A root must leave this set when its tree is attached or
  // freed, or the tree could be freed twice.
  std::unordered_set<xmlElementContentPtr> free_roots;
};

ContentState& State() {
  static ContentState* state = new ContentState;  // outlives every object
  return *state;
}

// The library marks a parsed model's root with the parent value 1.
bool IsRootMark(xmlElementContentPtr parent) {
  return parent == nullptr || parent == reinterpret_cast<xmlElementContentPtr>(1);
}

// Climbs the parent links, so it finds the tree a node belongs to now: for b in the sequence (a,
// b) it gives the sequence node. Null gives null.
xmlElementContentPtr RootOf(xmlElementContentPtr node) {
  while (node != nullptr && !IsRootMark(node->parent)) node = node->parent;
  return node;
}

// An element node needs a name; the others take none. (The library only
// reports a wrong combination and makes the node all the same.)
bool ValidNode(const unsigned char* name, int type) {
  if (type < XML_ELEMENT_CONTENT_PCDATA || type > XML_ELEMENT_CONTENT_OR) return false;
  // True when both sides agree: an ELEMENT node with the name "a" or a sequence with a null name
  // passes, while an ELEMENT node with an empty name or a sequence named "a" does not.
  return (type == XML_ELEMENT_CONTENT_ELEMENT) == (name != nullptr && name[0] != 0);
}

}  // namespace

CXMLElementContent::CXMLElementContent(xmlElementContentPtr node,
                                       RefHolder<CXMLElementDeclNode> owner)
    : m_node(node), m_owner(std::move(owner)) {}

CXMLElementContent::~CXMLElementContent() = default;

// An object with an owner answers null when the owner reports no declaration, because the node
// belonged to that declaration's model. Without an owner m_node is given as it is, and it can be
// null after LetGoLocked.
xmlElementContentPtr CXMLElementContent::Node() const {
  if (m_owner && m_owner->Decl() == nullptr) return nullptr;
  return m_node;
}

int CXMLElementContent::CountAll() {
  ContentState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return static_cast<int>(state.live.size());
}

// The pointer is looked up among the live objects before anything is read through it, so a null or
// unknown one gives null. The lock is taken here, which is why MakeModel, already holding it,
// makes the same test itself.
xmlElementContentPtr CXMLElementContent::NodeOf(IXMLElementContent* content) {
  auto* object = static_cast<CXMLElementContent*>(content);
  if (object == nullptr) return nullptr;
  ContentState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Only objects of this component are read.
  return state.live.count(object) != 0 ? object->Node() : nullptr;
}

// ---- the state, under its lock ----

IXMLElementContent* CXMLElementContent::NewObjectLocked(
    xmlElementContentPtr node, const RefHolder<CXMLElementDeclNode>& owner) {
  auto* object = NotedIfNull(new (std::nothrow) CXMLElementContent(node, owner));
  if (object == nullptr) return nullptr;
  try {
    State().live.insert(object);
  } catch (...) {
    // Destroyed directly, not through DeletingDestructor, which would take the lock that the
    // caller already holds.
    DestroyInstance(object, 1);
    return nullptr;
  }
  object->AddRef();
  return object;
}

// Objects with an owner are passed over, since a free tree is held only by objects without one. An
// object anywhere in the tree counts, not just one over its root.
bool CXMLElementContent::AnyObjectOverLocked(xmlElementContentPtr root) {
  for (CXMLElementContent* object : State().live) {
    if (object->m_owner) continue;
    if (RootOf(object->m_node) == root) return true;
  }
  return false;
}

void CXMLElementContent::LetGoLocked(xmlElementContentPtr root) {
  if (root == nullptr) return;
  // Must come before the search below: with the link cut, RootOf stops at this node for everything
  // under it. It also clears the mark of a parsed model.
  root->parent = nullptr;
  ContentState& state = State();
  bool watched = false;
  for (CXMLElementContent* object : state.live) {
    xmlElementContentPtr node = object->Node();
    if (node == nullptr || RootOf(node) != root) continue;
    // The tree has left the declaration, so its objects must no longer depend on the owner; from
    // here on they keep the tree alive as a free one.
    object->m_owner.Reset();
    watched = true;
  }
  bool kept = false;
  if (watched) {
    try {
      kept = state.free_roots.insert(root).second;
    } catch (...) {
    }
  }
  // Nobody can reach it (or it cannot be kept track of): it goes now, and
  // the objects over it, if any, hold nothing.
  if (!kept) {
    // Objects can still be over the tree here only if recording the root failed. They lose their
    // node before the memory goes, so their getters answer null.
    for (CXMLElementContent* object : state.live)
      if (!object->m_owner && object->m_node != nullptr && RootOf(object->m_node) == root)
        object->m_node = nullptr;
    xmlFreeDocElementContent(nullptr, root);
  }
}

// Ends the tree's time as a free one: with its root out of free_roots, DeletingDestructor no
// longer frees it. Objects that have an owner already, or no node, are left alone.
void CXMLElementContent::AdoptLocked(xmlElementContentPtr root,
                                     const RefHolder<CXMLElementDeclNode>& owner) {
  ContentState& state = State();
  state.free_roots.erase(root);
  for (CXMLElementContent* object : state.live) {
    if (object->m_owner || object->m_node == nullptr) continue;
    if (RootOf(object->m_node) == root) object->m_owner = owner;
  }
}

// Only a whole free tree may be attached. A node that has a parent would end up in two trees, and
// a declaration's model, though a root, is not in free_roots. The last test prevents a cycle: with
// O below S, attaching S under O is refused because RootOf(O) is S.
bool CXMLElementContent::AttachableLocked(xmlElementContentPtr node, xmlElementContentPtr into) {
  if (node == nullptr || !IsRootMark(node->parent)) return false;
  if (State().free_roots.count(node) == 0) return false;
  return into == nullptr || RootOf(into) != node;
}

// ---- making objects ----

IXMLElementContent* CXMLElementContent::CreateFree(const unsigned char* name, int type) {
  if (!ValidNode(name, type)) return nullptr;
  PrepareXMLThread();
  // The library splits a qualified name: "p:item" gives a node with prefix p and name item.
  xmlElementContentPtr node =
      xmlNewDocElementContent(nullptr, name, static_cast<xmlElementContentType>(type));
  if (node == nullptr) return nullptr;
  ContentState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  bool kept = false;
  try {
    kept = state.free_roots.insert(node).second;
  } catch (...) {
  }
  IXMLElementContent* object = kept ? NewObjectLocked(node, {}) : nullptr;
  // Without a record or an object nothing could free the node later, so both steps are undone;
  // erasing a root that was never recorded does no harm.
  if (object == nullptr) {
    state.free_roots.erase(node);
    xmlFreeDocElementContent(nullptr, node);
  }
  return object;
}

// Each call makes a new object with its own owner over the same root node, and the model itself
// stays where it is. A declaration without a model, such as an EMPTY one, gives null.
IXMLElementContent* CXMLElementContent::OverModel(xmlElementPtr decl) {
  if (decl == nullptr || decl->content == nullptr) return nullptr;
  RefHolder<CXMLElementDeclNode> owner =
      ShareRef(NotedIfNull(new (std::nothrow) CXMLElementDeclNode(decl)));
  if (!owner) return nullptr;
  std::lock_guard<std::mutex> guard(State().lock);
  return NewObjectLocked(decl->content, owner);
}

xmlElementContentPtr CXMLElementContent::MakeModel(xmlElementPtr decl,
                                                   IXMLElementContent* content) {
  auto* object = static_cast<CXMLElementContent*>(content);
  if (decl == nullptr || object == nullptr) return nullptr;
  RefHolder<CXMLElementDeclNode> owner =
      ShareRef(NotedIfNull(new (std::nothrow) CXMLElementDeclNode(decl)));
  if (!owner) return nullptr;
  ContentState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Tested under the same lock hold as the change below, so the object cannot leave the live set
  // in between.
  if (state.live.count(object) == 0) return nullptr;
  xmlElementContentPtr model = object->Node();
  if (!AttachableLocked(model, nullptr) || model == decl->content) return nullptr;
  xmlElementContentPtr previous = decl->content;
  // The new model is in place before the old one is let go, so the declaration never points at
  // freed memory. Only content changes; the declaration's etype is left as it is.
  decl->content = model;
  AdoptLocked(model, owner);
  LetGoLocked(previous);
  return model;
}

// ---- slots ----

void CXMLElementContent::DeletingDestructor(unsigned flags) {
  {
    ContentState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Taken out first, so that AnyObjectOverLocked does not count this object as a remaining
    // holder.
    state.live.erase(this);
    xmlElementContentPtr node = Node();
    if (node != nullptr && !m_owner) {
      xmlElementContentPtr root = RootOf(node);
      // The last object over a free tree frees all of it. If a caller drops the object over a
      // sequence but keeps one over its child, the sequence stays until that one goes too.
      if (state.free_roots.count(root) != 0 && !AnyObjectOverLocked(root)) {
        state.free_roots.erase(root);
        xmlFreeDocElementContent(nullptr, root);
      }
    }
  }
  DestroyInstance(this, flags);
}

// The text belongs to the node and is not copied, so it must not be used after the tree is freed.
const unsigned char* CXMLElementContent::GetName() {
  xmlElementContentPtr node = Node();
  return node != nullptr ? node->name : nullptr;
}

// 0 stands for "no node", as the library's content types start at 1; the same holds for
// GetOccurrence.
int CXMLElementContent::GetType() {
  xmlElementContentPtr node = Node();
  return node != nullptr ? static_cast<int>(node->type) : 0;
}

int CXMLElementContent::GetOccurrence() {
  xmlElementContentPtr node = Node();
  return node != nullptr ? static_cast<int>(node->ocur) : 0;
}

const unsigned char* CXMLElementContent::GetPrefix() {
  xmlElementContentPtr node = Node();
  return node != nullptr ? node->prefix : nullptr;
}

// Gives a new object on each call, which shares this one's owner, or has none if this one has
// none.
IXMLElementContent* CXMLElementContent::GetFirst() {
  std::lock_guard<std::mutex> guard(State().lock);
  xmlElementContentPtr node = Node();
  return node != nullptr && node->c1 != nullptr ? NewObjectLocked(node->c1, m_owner) : nullptr;
}

IXMLElementContent* CXMLElementContent::GetSecond() {
  std::lock_guard<std::mutex> guard(State().lock);
  xmlElementContentPtr node = Node();
  return node != nullptr && node->c2 != nullptr ? NewObjectLocked(node->c2, m_owner) : nullptr;
}

IXMLElementContent* CXMLElementContent::NewFirst(const unsigned char* name, int type) {
  if (Node() == nullptr) return nullptr;
  // The holder takes over the reference from CreateFree, so a refused SetChild leaves nothing for
  // the caller to release. On success Detach hands that reference on.
  RefHolder<IXMLElementContent> child = AdoptRef(CreateFree(name, type));
  if (!child || !SetChild(true, NodeOf(child.Get()))) return nullptr;
  return child.Detach();
}

IXMLElementContent* CXMLElementContent::NewSecond(const unsigned char* name, int type) {
  if (Node() == nullptr) return nullptr;
  RefHolder<IXMLElementContent> child = AdoptRef(CreateFree(name, type));
  if (!child || !SetChild(false, NodeOf(child.Get()))) return nullptr;
  return child.Detach();
}

void CXMLElementContent::SetFirst(IXMLElementContent* content) {
  xmlElementContentPtr child = content != nullptr ? NodeOf(content) : nullptr;
  // An object that is not live or has no node is refused here; passed on as null it would clear
  // the place instead.
  if (content != nullptr && child == nullptr) return;
  SetChild(true, child);
}

void CXMLElementContent::SetSecond(IXMLElementContent* content) {
  xmlElementContentPtr child = content != nullptr ? NodeOf(content) : nullptr;
  if (content != nullptr && child == nullptr) return;
  SetChild(false, child);
}

bool CXMLElementContent::SetChild(bool first, xmlElementContentPtr child) {
  std::lock_guard<std::mutex> guard(State().lock);
  xmlElementContentPtr node = Node();
  if (node == nullptr) return false;
  // Checked before anything changes, so a refusal leaves both trees as they were.
  if (child != nullptr && !AttachableLocked(child, node)) return false;
  xmlElementContentPtr& place = first ? node->c1 : node->c2;
  // Clearing a place that is already empty succeeds with nothing to do.
  if (place == child) return child == nullptr;
  xmlElementContentPtr previous = place;
  place = child;
  if (child != nullptr) {
    child->parent = node;
    AdoptLocked(child, m_owner);
  }
  if (previous != nullptr) {
    // Detached before it is let go: the free tree starts at previous.
    LetGoLocked(previous);
  }
  return true;
}

void CXMLElementContent::SetOccurrence(int occurrence) {
  xmlElementContentPtr node = Node();
  if (node == nullptr) return;
  // A value outside ONCE to PLUS is ignored and the old one stays. A valid one is written into the
  // node itself, so a declaration's model changes at once.
  if (occurrence < XML_ELEMENT_CONTENT_ONCE || occurrence > XML_ELEMENT_CONTENT_PLUS) return;
  node->ocur = static_cast<xmlElementContentOccur>(occurrence);
}
