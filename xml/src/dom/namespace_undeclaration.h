// Keeping elements without a namespace out of a default namespace when they
// are copied into another tree.
//
// The library gives an element without a namespace no xmlns="" of its own:
// placed under an element of a default namespace, it would be written
// without one and read back in that namespace.
#pragma once

#include <libxml/tree.h>

// Gives each element of the subtree at top that has no namespace but stands
// in the scope of a non-empty default namespace (of parent, the element top
// is or will be placed under, null for none, or of an element of the
// subtree) an xmlns="" declaration of its own, so that the written text
// keeps it without a namespace, as the tree has it. Answers false when
// memory ran out (the declarations made so far stay: each is one the
// element may carry).
bool UndeclareDefaultNamespace(xmlNodePtr top, xmlNodePtr parent);
