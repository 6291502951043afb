// IXMLAttribute: one attribute of a tree, presented through the 45 node
// slots and one slot of its own. Attribute objects are handed out by the
// node slots 13, 15, 16 and 29 and by IXMLDocument::NewDocumentAttribute,
// each holding one reference.
//
// For an attribute the node slots mean: 2 answers 2, 3 the name, 4 and 6
// the next and previous attribute of the same element, 7 the element (these
// as plain node objects), 8 and 9 the first and last node of the value,
// 22 the raw attribute, 33 and 34 its namespace, 30 removes it from its
// element and frees it; 24 answers null.
#pragma once

#include "xml/xml_node.h"

class IXMLAttribute : public IXMLNode {
 public:
  // slot 45: the attribute's type as the library records it (the type from
  // the DTD, 0 when none was recorded).
  virtual int GetAttributeType() = 0;

 protected:
  IXMLAttribute() = default;
  ~IXMLAttribute() = default;
};

inline constexpr int kXMLAttributeSlotCount = 46;
