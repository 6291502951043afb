// Reading the encoding that a document's XML declaration names, for texts
// the parser reads with the declaration's encoding ignored (UTF-16 text
// already turned into UTF-8).
#pragma once

#include <cstddef>
#include <string>

namespace xml {

// The encoding name of the XML declaration at the start of the UTF-8 text
// (after a byte-order mark), or "" when there is no declaration or it names
// no encoding. Only the declaration's syntax is read: a name it does not
// hold in the form [A-Za-z][A-Za-z0-9._-]* gives "".
std::string DeclaredEncoding(const unsigned char* text, size_t size);

}  // namespace xml
