// Namespaces of copied and moved nodes in their new scope.
#include "dom/namespace_scope.h"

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

namespace {

// The declaration that binds ns's prefix to ns's URI in scope at node:
// the one in scope when it has that URI, else a new one on holder (which
// must not bind the prefix itself already). Null when neither works.
xmlNsPtr BindInScope(xmlNodePtr node, xmlNodePtr holder, xmlNsPtr ns) {
  xmlNsPtr found = xmlSearchNs(node->doc, node, ns->prefix);
  if (found == ns || (found != nullptr && xmlStrEqual(found->href, ns->href))) return found;
  return xmlNewNs(holder, ns->href, ns->prefix);
}

// Binds the namespaces element and its attributes use; false when one
// could not be bound.
bool BindElement(xmlNodePtr element) {
  if (element->ns != nullptr) {
    xmlNsPtr bound = BindInScope(element, element, element->ns);
    if (bound == nullptr) return false;
    element->ns = bound;
  }
  for (xmlAttrPtr a = element->properties; a != nullptr; a = a->next) {
    if (a->ns == nullptr) continue;
    xmlNsPtr bound = BindInScope(element, element, a->ns);
    if (bound == nullptr) return false;
    a->ns = bound;
  }
  return true;
}

}  // namespace

bool KeepNamespacesInPlace(xmlNodePtr node) {
  if (node == nullptr) return true;
  if (node->type == XML_ATTRIBUTE_NODE) {
    xmlNodePtr element = node->parent;
    auto* attr = reinterpret_cast<xmlAttrPtr>(node);
    if (element == nullptr || attr->ns == nullptr) return true;
    xmlNsPtr bound = BindInScope(element, element, attr->ns);
    if (bound == nullptr) return false;
    attr->ns = bound;
    return true;
  }
  if (node->type != XML_ELEMENT_NODE) return true;
  // Top-down, so that a declaration made on an element serves its
  // descendants; without recursion.
  bool ok = true;
  xmlNodePtr n = node;
  while (n != nullptr) {
    if (n->type == XML_ELEMENT_NODE) {
      ok = BindElement(n) && ok;
      if (n->children != nullptr) {
        n = n->children;
        continue;
      }
    }
    while (n != node && n->next == nullptr) n = n->parent;
    if (n == node) break;
    n = n->next;
  }
  xmlNodePtr parent = node->parent;
  return UndeclareDefaultNamespace(node, parent) && ok;
}
