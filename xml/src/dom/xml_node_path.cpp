/*
 * Builds the path text of a node by climbing to the top of its tree and adding the steps on the
 * way back down. BuildNodePath starts the climb and copies the finished text to the heap.
 * AppendSteps recurses into the parent first, so one shared string grows from the root towards the
 * node, and a failure at any level drops the whole path.
 */
#include "dom/xml_node_path.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace xml {

namespace {

bool SameNamespace(xmlNsPtr a, xmlNsPtr b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  // Prefixes are ignored here: siblings p:a and q:a bound to one URI become p:a[1] and q:a[2].
  return xmlStrEqual(a->href, b->href) != 0;
}

bool IsTextKind(xmlElementType t) { return t == XML_TEXT_NODE || t == XML_CDATA_SECTION_NODE; }

// Whether two siblings count as sharing a step name.
bool SameStep(xmlNodePtr a, xmlNodePtr b) {
  if (a->type == XML_ELEMENT_NODE) {
    return b->type == XML_ELEMENT_NODE && xmlStrEqual(a->name, b->name) && SameNamespace(a->ns, b->ns);
  }
  // Text and CDATA are both written text(), so they must share one numbering.
  if (IsTextKind(a->type)) return IsTextKind(b->type);
  return a->type == b->type;
}

void AppendPosition(std::string& path, xmlNodePtr node) {
  int position = 1;
  bool shared = false;
  for (xmlNodePtr n = node->prev; n != nullptr; n = n->prev) {
    if (SameStep(node, n)) {
      ++position;
      shared = true;
    }
  }
  // A later match only forces the number to appear: among a, b, a the steps are a[1], b, a[2].
  for (xmlNodePtr n = node->next; n != nullptr && !shared; n = n->next) {
    if (SameStep(node, n)) shared = true;
  }
  if (shared) path += "[" + std::to_string(position) + "]";
}

void AppendQualifiedName(std::string& path, xmlNsPtr ns, const xmlChar* name) {
  if (ns != nullptr && ns->prefix != nullptr) {
    path += reinterpret_cast<const char*>(ns->prefix);
    path += ':';
  }
  if (name != nullptr) path += reinterpret_cast<const char*>(name);
}

// Appends the steps of node and its ancestors; false for a kind without a
// path.
bool AppendSteps(std::string& path, xmlNodePtr node) {
  switch (node->type) {
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
      return true;
    case XML_ATTRIBUTE_NODE:
      // A detached attribute gives just "@name".
      if (node->parent != nullptr && !AppendSteps(path, node->parent)) return false;
      path += '@';
      AppendQualifiedName(path, node->ns, node->name);
      return true;
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      break;
    default:
      return false;
  }
  if (node->parent != nullptr && !AppendSteps(path, node->parent)) return false;
  path += '/';
  if (node->type == XML_ELEMENT_NODE) {
    AppendQualifiedName(path, node->ns, node->name);
  } else if (node->type == XML_COMMENT_NODE) {
    path += "comment()";
  } else if (node->type == XML_PI_NODE) {
    path += "processing-instruction()";
  } else {
    path += "text()";
  }
  AppendPosition(path, node);
  return true;
}

}  // namespace

xmlChar* BuildNodePath(xmlNodePtr node) {
  if (node == nullptr) return nullptr;
  std::string path;
  // Growing the string can throw; the caller gets null instead.
  try {
    if (!AppendSteps(path, node)) return nullptr;
  } catch (...) {
    return nullptr;
  }
  // Documents and fragments add no step, so only they arrive here empty.
  if (path.empty()) path = "/";
  auto* out = static_cast<xmlChar*>(std::malloc(path.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return out;
}

}  // namespace xml
