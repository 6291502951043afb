// Looking for a name that an output encoding cannot write: each name with a
// character beyond ASCII is encoded and decoded again, and differs from
// itself afterwards exactly when the encoder had to put a character
// reference in place of a character.
#include "dom/name_writability.h"

#include <libxml/encoding.h>
#include <libxml/entities.h>
#include <libxml/valid.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/encoding_conversion.h"

namespace {

// Encodings that write every character.
bool WritesAllCharacters(const char* encoding) {
  switch (xmlParseCharEncoding(encoding)) {
    case XML_CHAR_ENCODING_UTF8:
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
    case XML_CHAR_ENCODING_UCS4LE:
    case XML_CHAR_ENCODING_UCS4BE:
    case XML_CHAR_ENCODING_UCS4_2143:
    case XML_CHAR_ENCODING_UCS4_3412:
      return true;
    default:
      return false;
  }
}

bool IsASCII(const xmlChar* text) {
  for (; *text != 0; ++text)
    if (*text >= 0x80) return false;
  return true;
}

class NameChecker {
 public:
  NameChecker(xmlDocPtr doc, const char* encoding) : m_doc(doc), m_encoding(encoding) {}

  bool Writable(const xmlChar* name) {
    if (name == nullptr || IsASCII(name)) return true;
    std::string key(reinterpret_cast<const char*>(name));
    auto found = m_known.find(key);
    if (found != m_known.end()) return found->second;
    const bool writable = RoundTrips(key);
    m_known.emplace(std::move(key), writable);
    return writable;
  }

 private:
  bool RoundTrips(const std::string& name) {
    unsigned char* encoded = nullptr;
    int encoded_size = 0;
    if (!EncodeFromUTF8(m_doc, &encoded, &encoded_size, m_encoding, name.c_str())) return false;
    unsigned char* decoded = nullptr;
    int decoded_size = 0;
    const bool back =
        DecodeToUTF8(m_doc, &decoded, &decoded_size, m_encoding, encoded, encoded_size) != 0;
    const bool same = back && static_cast<size_t>(decoded_size) == name.size() &&
                      memcmp(decoded, name.data(), name.size()) == 0;
    free(encoded);
    free(decoded);
    return same;
  }

  xmlDocPtr m_doc;
  const char* m_encoding;
  std::unordered_map<std::string, bool> m_known;
};

// The first name of an element content model that cannot be written.
const xmlChar* UnwritableInContent(xmlElementContentPtr content, NameChecker& checker) {
  std::vector<xmlElementContentPtr> pending{content};
  while (!pending.empty()) {
    xmlElementContentPtr c = pending.back();
    pending.pop_back();
    if (c == nullptr) continue;
    if (!checker.Writable(c->name)) return c->name;
    if (!checker.Writable(c->prefix)) return c->prefix;
    pending.push_back(c->c1);
    pending.push_back(c->c2);
  }
  return nullptr;
}

// The first name that node itself carries and that cannot be written.
const xmlChar* UnwritableNameOf(xmlNodePtr node, NameChecker& checker) {
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      if (!checker.Writable(node->name)) return node->name;
      if (node->ns != nullptr && !checker.Writable(node->ns->prefix)) return node->ns->prefix;
      for (xmlNsPtr ns = node->nsDef; ns != nullptr; ns = ns->next)
        if (!checker.Writable(ns->prefix)) return ns->prefix;
      for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next) {
        if (!checker.Writable(a->name)) return a->name;
        if (a->ns != nullptr && !checker.Writable(a->ns->prefix)) return a->ns->prefix;
      }
      return nullptr;
    }
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_DTD_NODE:
    case XML_ENTITY_DECL:
      return checker.Writable(node->name) ? nullptr : node->name;
    case XML_ELEMENT_DECL: {
      auto* decl = reinterpret_cast<xmlElementPtr>(node);
      if (!checker.Writable(decl->name)) return decl->name;
      if (!checker.Writable(decl->prefix)) return decl->prefix;
      return UnwritableInContent(decl->content, checker);
    }
    case XML_ATTRIBUTE_DECL: {
      auto* decl = reinterpret_cast<xmlAttributePtr>(node);
      if (!checker.Writable(decl->name)) return decl->name;
      if (!checker.Writable(decl->prefix)) return decl->prefix;
      return checker.Writable(decl->elem) ? nullptr : decl->elem;
    }
    default:
      return nullptr;
  }
}

// Whether the walk goes into node's children: an entity reference's and an
// entity declaration's are the entity's replacement, written as its text.
bool WalksInto(xmlNodePtr node) {
  return node->type != XML_ENTITY_REF_NODE && node->type != XML_ENTITY_DECL &&
         node->type != XML_ATTRIBUTE_NODE;
}

}  // namespace

const xmlChar* FindUnwritableName(xmlDocPtr doc, const char* encoding) {
  if (doc == nullptr || encoding == nullptr || WritesAllCharacters(encoding)) return nullptr;
  NameChecker checker(doc, encoding);
  // Every node below the document node, in document order, without
  // recursion.
  xmlNodePtr top = reinterpret_cast<xmlNodePtr>(doc);
  xmlNodePtr node = top->children;
  while (node != nullptr) {
    if (const xmlChar* name = UnwritableNameOf(node, checker)) return name;
    if (node->children != nullptr && WalksInto(node)) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node->next == nullptr) {
      node = node->parent;
      if (node == top) return nullptr;
    }
    if (node != nullptr) node = node->next;
  }
  return nullptr;
}
