/*
 * Converts text between the host's UTF-16 and the UTF-8 of libxml trees. Each conversion borrows
 * the caller's document or a scratch one that lives only for that call. HostTextToWide just
 * copies, so it ignores its document.
 */
#include "xml_host_text.h"

#include <cstdlib>

#include "encoding_conversion.h"

namespace {

// The conversions need a document held in UTF-8; a node without one (or
// under a document in another internal charset) uses a scratch document.
class ConversionDocument {
 public:
  explicit ConversionDocument(xmlDocPtr doc) : doc_(doc) {
    if (doc_ == nullptr || doc_->charset != XML_CHAR_ENCODING_UTF8) {
      // xmlNewDoc can fail and leave get() null, so both users test it before converting.
      scratch_ = xmlNewDoc(nullptr);
      doc_ = scratch_;
    }
  }
  ConversionDocument(const ConversionDocument&) = delete;
  ConversionDocument& operator=(const ConversionDocument&) = delete;
  ~ConversionDocument() {
    // Only the scratch document is owned; the caller's stays alive.
    if (scratch_ != nullptr) xmlFreeDoc(scratch_);
  }
  xmlDocPtr get() const { return doc_; }

 private:
  xmlDocPtr doc_;
  xmlDocPtr scratch_ = nullptr;
};

int WideUnits(const WCHAR* text) {
  int n = 0;
  while (text[n] != 0) ++n;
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
  // The count is in bytes without the terminator: u"abc" has 3 units, so 6 is passed.
  return Decode(doc, kHostTextEncoding, text, WideUnits(text) * 2);
}

xmlChar* HostTextToUTF8(xmlDocPtr doc, const WCHAR* host) { return WideToUTF8(doc, host); }

bool UTF8ToWide(xmlDocPtr doc, const xmlChar* text, CXWString& out) {
  // Emptied first, so null or empty text succeeds with an empty result and a failed conversion
  // leaves no earlier text behind.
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
  // Bytes produced but nothing stored in out counts as failure.
  return !out.IsEmpty() || bytes == 0;
}

bool HostTextToWide(xmlDocPtr, const WCHAR* host, CXWString& out) {
  out = host != nullptr ? host : u"";
  return true;
}
