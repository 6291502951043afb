// Adding xmlns="" where a copied element without namespace would otherwise
// fall into a default namespace.
#include "dom/namespace_undeclaration.h"

#include <vector>

namespace {

bool IsNonEmpty(const xmlChar* text) { return text != nullptr && text[0] != 0; }

// Whether a non-empty default namespace is in scope at node (from its own
// declarations up).
bool DefaultNamespaceInScope(xmlNodePtr node) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE) return false;
  xmlNsPtr ns = xmlSearchNs(node->doc, node, nullptr);
  return ns != nullptr && IsNonEmpty(ns->href);
}

// The default namespace node declares itself, or null.
xmlNsPtr OwnDefault(xmlNodePtr node) {
  for (xmlNsPtr ns = node->nsDef; ns != nullptr; ns = ns->next)
    if (ns->prefix == nullptr) return ns;
  return nullptr;
}

// Whether a non-empty default namespace applies at node, given whether one
// applies at its parent.
bool DefaultAt(xmlNodePtr node, bool at_parent) {
  xmlNsPtr own = OwnDefault(node);
  return own != nullptr ? IsNonEmpty(own->href) : at_parent;
}

}  // namespace

bool UndeclareDefaultNamespace(xmlNodePtr top, xmlNodePtr parent) {
  if (top == nullptr || top->type != XML_ELEMENT_NODE) return true;
  // One flag per open element, walked without recursion: deep copies must
  // not exhaust the stack.
  std::vector<bool> in_scope;
  xmlNodePtr node = top;
  bool scope = DefaultNamespaceInScope(parent);
  while (node != nullptr) {
    if (node->ns == nullptr && OwnDefault(node) == nullptr && scope) {
      if (xmlNewNs(node, reinterpret_cast<const xmlChar*>(""), nullptr) == nullptr) return false;
    }
    const bool children_scope = DefaultAt(node, scope);
    xmlNodePtr child = node->children;
    while (child != nullptr && child->type != XML_ELEMENT_NODE) child = child->next;
    if (child != nullptr) {
      in_scope.push_back(scope);
      scope = children_scope;
      node = child;
      continue;
    }
    // Next element: a following sibling, else one of an ancestor's.
    while (node != nullptr) {
      if (node == top) return true;
      xmlNodePtr next = node->next;
      while (next != nullptr && next->type != XML_ELEMENT_NODE) next = next->next;
      if (next != nullptr) {
        node = next;
        break;
      }
      node = node->parent;
      scope = in_scope.back();
      in_scope.pop_back();
    }
  }
  return true;
}
