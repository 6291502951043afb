#include "xml_node_registry.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "xml_node_object.h"

namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<CXMLNode*, const xmlDoc*> objects;
};

Registry*& RegistrySlot() {
  // Not a static object: node objects may outlive static destruction order.
  static Registry* registry = new Registry;
  return registry;
}

Registry& TheRegistry() {
  Registry*& registry = RegistrySlot();
  // Only code that runs after the release below finds none.
  if (registry == nullptr) registry = new Registry;
  return *registry;
}

// When the library is unloaded with no node object left, the registry goes
// with it; otherwise every load and unload of the library would lose one.
struct ReleaseRegistryAtUnload {
  ~ReleaseRegistryAtUnload() {
    Registry*& registry = RegistrySlot();
    if (registry != nullptr && registry->objects.empty()) {
      delete registry;
      registry = nullptr;
    }
  }
} gReleaseRegistryAtUnload;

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
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  try {
    r.objects[object] = doc;
  } catch (...) {
    // Out of memory: the object lives on untracked (it is neither counted
    // nor emptied); nothing may be thrown out of a node slot.
  }
}

void CXMLNodeRegistry::Move(CXMLNode* object, xmlDocPtr doc) { Add(object, doc); }

void CXMLNodeRegistry::Remove(CXMLNode* object) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.objects.erase(object);
}

int CXMLNodeRegistry::CountFor(const xmlDoc* doc) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  int n = 0;
  for (const auto& [object, owner] : r.objects) {
    if (owner == doc) ++n;
  }
  return n;
}

int CXMLNodeRegistry::CountAll() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return static_cast<int>(r.objects.size());
}

void CXMLNodeRegistry::ForgetSubtree(xmlNodePtr root) {
  if (root == nullptr || root->type == XML_NAMESPACE_DECL) return;
  Registry& r = TheRegistry();
  std::vector<CXMLNode*> emptied;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    for (const auto& [object, owner] : r.objects) {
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
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (auto& [object, owner] : r.objects) {
    if (owner != from) continue;
    xmlNodePtr node = object->Node();
    if (node != nullptr && InSubtree(node, moved)) owner = moved->doc;
  }
}

void CXMLNodeRegistry::ForgetDocument(const xmlDoc* doc, const CXMLNode* exclude) {
  if (doc == nullptr) return;
  Registry& r = TheRegistry();
  std::vector<CXMLNode*> emptied;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    for (const auto& [object, owner] : r.objects) {
      if (owner == doc && object != exclude && object->Node() != nullptr) emptied.push_back(object);
    }
  }
  for (CXMLNode* object : emptied) object->SetNode(nullptr);
}
