/*
 * Feeds one constant table to libxml2's alias registry and later takes the same names out again,
 * so that both directions stay in step.
 */
#include "component/encoding_aliases.h"

#include <libxml/encoding.h>

#include "core/xml_library.h"

namespace xml {

const EncodingAlias gXMLEncodingAliases[12] = {
    {"UNICODE", "UTF-16LE"},         {"UTF-16", "UTF-16LE"},
    {"WINDOWS-1252", "ISO-8859-1"},  {"ISO8859-1", "ISO-8859-1"},
    {"ISO8859-2", "ISO-8859-2"},     {"ISO8859-3", "ISO-8859-3"},
    {"ISO8859-4", "ISO-8859-4"},     {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"},     {"ISO8859-7", "ISO-8859-7"},
    {"ISO8859-8", "ISO-8859-8"},     {"ISO8859-9", "ISO-8859-9"},
};

void RegisterEncodingAliases() {
  PrepareXMLThread();
  // libxml2 takes the real encoding name first, the reverse of the table's field order: the first
  // row makes UNICODE find UTF-16LE.
  for (const EncodingAlias& a : gXMLEncodingAliases) xmlAddEncodingAlias(a.encoding, a.alias);
}

void RemoveEncodingAliases() {
  PrepareXMLThread();
  for (const EncodingAlias& a : gXMLEncodingAliases) xmlDelEncodingAlias(a.alias);
}

}  // namespace xml
