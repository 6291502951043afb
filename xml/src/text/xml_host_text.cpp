#include "text/xml_host_text.h"

#include <climits>
#include <cstddef>
#include <cstdlib>

#include "text/encoding_conversion.h"

namespace {

// The conversions need a document held in UTF-8; a node without one (or
// under a document in another internal charset) uses a scratch document.
class ConversionDocument {
 public:
  explicit ConversionDocument(xmlDocPtr doc) : m_doc(doc) {
    if (m_doc == nullptr || m_doc->charset != XML_CHAR_ENCODING_UTF8) {
      m_scratch = xmlNewDoc(nullptr);
      m_doc = m_scratch;
    }
  }
  ConversionDocument(const ConversionDocument&) = delete;
  ConversionDocument& operator=(const ConversionDocument&) = delete;
  ~ConversionDocument() {
    if (m_scratch != nullptr) xmlFreeDoc(m_scratch);
  }
  xmlDocPtr get() const { return m_doc; }

 private:
  xmlDocPtr m_doc;
  xmlDocPtr m_scratch = nullptr;
};

// The conversions take a byte count in an int and keep room for the
// terminator: the longest UTF-16 text they accept, in characters.
constexpr size_t kMaxWideUnits = (static_cast<size_t>(INT_MAX) - 2) / 2;

// The length of text in characters, or kMaxWideUnits + 1 for a longer text
// (the count stops there rather than reading on through a huge text).
size_t WideUnitsBounded(const WCHAR* text) {
  size_t n = 0;
  while (n <= kMaxWideUnits && text[n] != 0) ++n;
  return n;
}

xmlChar* Decode(xmlDocPtr doc, const char* encoding, const void* bytes, int count) {
  ConversionDocument conversion(doc);
  if (conversion.get() == nullptr) return nullptr;
  unsigned char* out = nullptr;
  int length = 0;
  if (!DecodeToUTF8(conversion.get(), &out, &length, encoding, bytes, count)) return nullptr;
  return out;
}

}  // namespace

xmlChar* WideToUTF8(xmlDocPtr doc, const WCHAR* text) {
  if (text == nullptr) return nullptr;
  size_t units = WideUnitsBounded(text);
  if (units > kMaxWideUnits) return nullptr;
  return Decode(doc, kHostTextEncoding, text, static_cast<int>(units * 2));
}

xmlChar* HostTextToUTF8(xmlDocPtr doc, const WCHAR* host) { return WideToUTF8(doc, host); }

bool UTF8ToWide(xmlDocPtr doc, const xmlChar* text, CXWString& out) {
  out.Empty();
  if (text == nullptr || text[0] == 0) return true;
  ConversionDocument conversion(doc);
  if (conversion.get() == nullptr) return false;
  unsigned char* wide = nullptr;
  int bytes = 0;
  if (!EncodeFromUTF8(conversion.get(), &wide, &bytes, kHostTextEncoding,
                      reinterpret_cast<const char*>(text))) {
    return false;
  }
  out.AssignExact(reinterpret_cast<const WCHAR*>(wide), bytes / 2);
  std::free(wide);
  return !out.IsEmpty() || bytes == 0;
}

bool HostTextToWide(xmlDocPtr, const WCHAR* host, CXWString& out) {
  out = host != nullptr ? host : u"";
  return true;
}
