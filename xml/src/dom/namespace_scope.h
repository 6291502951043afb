// Keeping the namespaces of nodes that are copied or moved into another
// place, so that they mean in their new scope what they meant in the old
// one, and the written text says so.
//
// The library links a node without looking at namespaces: an element
// without namespace placed under an element of a default namespace gets no
// xmlns="" of its own (it would be written without one and read back in
// that namespace), and a moved node keeps pointers to declarations of its
// old ancestors (out of scope in the new place, freed with the old tree when
// it moved from another document).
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

// After node was linked in its new place: every namespace that node and its
// subtree (attributes included) use is bound in scope there, to the same
// URI under the same prefix, reusing the declaration in scope when there is
// one and declaring it on the node that uses it otherwise; then
// UndeclareDefaultNamespace. An attribute is checked on its element.
// Answers false when memory ran out.
bool KeepNamespacesInPlace(xmlNodePtr node);
