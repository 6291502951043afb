// IXMLXPathQuery: one evaluated XPath expression over a document, handed out
// by IXMLDocument slot 35. Six slots in a fixed order, called by number by
// other components. The nodes of a node-set result belong to the document:
// a result node that the document frees (a removal, a reload, the document's
// end) reads as null from then on, and the count stays what the evaluation
// found.
#pragma once

#include <cstdint>

#include "framework/ref_counted.h"

class CXValue;
class IXMLNode;

class IXMLXPathQuery : public CXRefCounted {
 public:
  // slot 0: frees the result and the context; bit 0 frees the object.
  // slot 1: CXRefCounted::Release.
  // slot 2: a new node object (one reference) over the node at index of a
  // node-set result; null without one, out of range, or for an entry that
  // is a namespace or was freed.
  virtual IXMLNode* GetNode(int32_t index) = 0;
  // slot 3: 0 when the result is a node set with at least one node; else 1.
  virtual int IsEmpty() = 0;
  // slot 4: the node count of a node-set result; 0 otherwise.
  virtual int GetCount() = 0;
  // slot 5: a boolean, number or string result into *value (the string as
  // host text), answering 1; a node set, no result, no value or a string that
  // does not convert answer 0 with the value untouched; other result kinds 1,
  // untouched.
  virtual int GetValue(CXValue* value) = 0;

 protected:
  ~IXMLXPathQuery() = default;
};
