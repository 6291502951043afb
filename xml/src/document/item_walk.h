// The walks over a node's items on the library's own nodes: siblings that
// are not text, first and last child, first and last attribute. The moves
// of the cursor and the search go through these, so that stepping from one
// item to the next makes no node object. Every argument may be null (an
// emptied node object has no node): the answer is then null too.
#pragma once

#include <libxml/tree.h>

namespace xml {

inline bool IsTextNode(xmlNodePtr n) { return n != nullptr && n->type == XML_TEXT_NODE; }
inline bool IsAttributeNode(xmlNodePtr n) { return n != nullptr && n->type == XML_ATTRIBUTE_NODE; }

// The next or previous sibling of x that is not text.
inline xmlNodePtr NextNonText(xmlNodePtr x) {
  xmlNodePtr next = x != nullptr ? x->next : nullptr;
  while (IsTextNode(next)) next = next->next;
  return next;
}
inline xmlNodePtr PreviousNonText(xmlNodePtr x) {
  xmlNodePtr previous = x != nullptr ? x->prev : nullptr;
  while (IsTextNode(previous)) previous = previous->prev;
  return previous;
}

// The first (last) node of x's sibling list that is not text; x itself when
// none before (after) it qualifies.
inline xmlNodePtr FirstNonText(xmlNodePtr x) {
  while (xmlNodePtr before = PreviousNonText(x)) x = before;
  return x;
}
inline xmlNodePtr LastNonText(xmlNodePtr x) {
  while (xmlNodePtr after = NextNonText(x)) x = after;
  return x;
}

// The first and last child of x that is not text.
inline xmlNodePtr FirstChildItem(xmlNodePtr x) {
  xmlNodePtr child = x != nullptr ? x->children : nullptr;
  return IsTextNode(child) ? NextNonText(child) : child;
}
inline xmlNodePtr LastChildItem(xmlNodePtr x) {
  xmlNodePtr child = x != nullptr ? x->last : nullptr;
  return IsTextNode(child) ? PreviousNonText(child) : child;
}

// The first and last attribute of an element; null for other kinds.
inline xmlNodePtr FirstAttributeItem(xmlNodePtr x) {
  if (x == nullptr || x->type != XML_ELEMENT_NODE) return nullptr;
  return reinterpret_cast<xmlNodePtr>(x->properties);
}
inline xmlNodePtr LastAttributeItem(xmlNodePtr x) {
  xmlNodePtr first = FirstAttributeItem(x);
  return first != nullptr ? LastNonText(first) : nullptr;
}

}  // namespace xml
