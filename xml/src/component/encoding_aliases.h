// The encoding names that the component adds to libxml2 while it is started,
// so that texts declared in these encodings are read and written by the
// handlers named beside them.
#pragma once

namespace xml {

struct EncodingAlias {
  const char* alias;
  const char* encoding;
};

// The twelve aliases, in the order of registration and of removal.
extern const EncodingAlias gXMLEncodingAliases[12];

// Adds every alias to libxml2 (xmlAddEncodingAlias), in table order.
void RegisterEncodingAliases();
// Removes every alias (xmlDelEncodingAlias), in table order; an alias that
// libxml2 does not hold is skipped.
void RemoveEncodingAliases();

}  // namespace xml
