#include "dom/xml_node_registry.h"

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "dom/xml_node_object.h"
#include "framework/allocation_failures.h"

namespace {

struct Holder {
  const xmlDoc* doc;
  CXMLNodeRegistry::NodeRelease release;
};

struct Registry {
  std::mutex lock;
  std::unordered_map<CXMLNode*, const xmlDoc*> objects;
  std::unordered_map<void*, Holder> holders;

  // Tells the holders of doc that root's subtree goes (caller holds the lock).
  void ReleaseHolders(const xmlDoc* doc, xmlNodePtr root) {
    for (auto& [holder, entry] : holders) {
      if (entry.doc == doc) entry.release(holder, root);
    }
  }
};

// Made at first use and freed when the library is unloaded (or the process
// ends). The pointer itself is never destroyed, so that an object released
// later (by another static destructor) finds it null and skips the registry.
constinit std::atomic<Registry*> gRegistry{nullptr};
constinit std::atomic<bool> gRegistryClosed{false};

struct RegistryRelease {
  ~RegistryRelease() {
    gRegistryClosed.store(true);
    delete gRegistry.exchange(nullptr);
  }
};
RegistryRelease gRegistryRelease;

// The registry, or null once it has been freed (or when memory runs out).
Registry* TheRegistry() {
  Registry* registry = gRegistry.load(std::memory_order_acquire);
  if (registry != nullptr || gRegistryClosed.load()) return registry;
  Registry* fresh = NotedIfNull(new (std::nothrow) Registry);
  if (fresh == nullptr) return nullptr;
  if (!gRegistry.compare_exchange_strong(registry, fresh, std::memory_order_acq_rel)) {
    delete fresh;  // another thread made it first
  } else {
    registry = fresh;
  }
  return registry;
}

// True when node is root or a descendant of it; attributes count as inside
// their element.
bool InSubtree(xmlNodePtr node, xmlNodePtr root) {
  for (xmlNodePtr n = node; n != nullptr; n = n->parent) {
    if (n == root) return true;
    if (n->type == XML_DOCUMENT_NODE || n->type == XML_HTML_DOCUMENT_NODE) break;
  }
  return false;
}

}  // namespace

void CXMLNodeRegistry::Add(CXMLNode* object, xmlDocPtr doc) {
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::lock_guard<std::mutex> guard(r->lock);
  try {
    r->objects[object] = doc;
  } catch (...) {
    // Out of memory: the object lives on untracked (it is neither counted
    // nor emptied); nothing may be thrown out of a node slot.
  }
}

void CXMLNodeRegistry::Move(CXMLNode* object, xmlDocPtr doc) { Add(object, doc); }

void CXMLNodeRegistry::Remove(CXMLNode* object) {
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::lock_guard<std::mutex> guard(r->lock);
  r->objects.erase(object);
}

int CXMLNodeRegistry::CountFor(const xmlDoc* doc) {
  Registry* r = TheRegistry();
  if (r == nullptr) return 0;
  std::lock_guard<std::mutex> guard(r->lock);
  // An object parked without a node by its holder stays registered under
  // its last document but counts with the objects that hold no node.
  int n = 0;
  for (const auto& [object, owner] : r->objects) {
    const bool holds = object->Node() != nullptr;
    if (doc == nullptr ? owner == nullptr || !holds : owner == doc && holds) ++n;
  }
  return n;
}

int CXMLNodeRegistry::CountAll() {
  Registry* r = TheRegistry();
  if (r == nullptr) return 0;
  std::lock_guard<std::mutex> guard(r->lock);
  return static_cast<int>(r->objects.size());
}

void CXMLNodeRegistry::ForgetSubtree(xmlNodePtr root) {
  if (root == nullptr || root->type == XML_NAMESPACE_DECL) return;
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::vector<CXMLNode*> emptied;
  {
    std::lock_guard<std::mutex> guard(r->lock);
    r->ReleaseHolders(root->doc, root);
    for (const auto& [object, owner] : r->objects) {
      // Only objects over the same document can hold a node of the subtree.
      if (owner != root->doc) continue;
      xmlNodePtr node = object->Node();
      if (node != nullptr && InSubtree(node, root)) emptied.push_back(object);
    }
  }
  for (CXMLNode* object : emptied) object->SetNode(nullptr);
}

void CXMLNodeRegistry::Rekey(xmlNodePtr moved, const xmlDoc* from) {
  if (moved == nullptr || moved->type == XML_NAMESPACE_DECL) return;
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::lock_guard<std::mutex> guard(r->lock);
  // Nodes that leave their document leave the results that held them.
  r->ReleaseHolders(from, moved);
  for (auto& [object, owner] : r->objects) {
    if (owner != from) continue;
    xmlNodePtr node = object->Node();
    if (node != nullptr && InSubtree(node, moved)) owner = moved->doc;
  }
}

void CXMLNodeRegistry::ForgetDocument(const xmlDoc* doc, const CXMLNode* exclude) {
  if (doc == nullptr) return;
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::vector<CXMLNode*> emptied;
  {
    std::lock_guard<std::mutex> guard(r->lock);
    r->ReleaseHolders(doc, nullptr);
    std::erase_if(r->holders, [doc](const auto& entry) { return entry.second.doc == doc; });
    for (const auto& [object, owner] : r->objects) {
      if (owner == doc && object != exclude && object->Node() != nullptr) emptied.push_back(object);
    }
  }
  for (CXMLNode* object : emptied) object->SetNode(nullptr);
}

void CXMLNodeRegistry::AddHolder(void* holder, const xmlDoc* doc, NodeRelease release) {
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::lock_guard<std::mutex> guard(r->lock);
  try {
    r->holders[holder] = Holder{doc, release};
  } catch (...) {
    // Out of memory: the holder is not told; nothing may be thrown out of a slot.
  }
}

void CXMLNodeRegistry::RemoveHolder(void* holder) {
  Registry* r = TheRegistry();
  if (r == nullptr) return;
  std::lock_guard<std::mutex> guard(r->lock);
  r->holders.erase(holder);
}
