/*
 * Turns generated or given markup into a loaded document for the benchmarks. NestedItemsXML makes
 * the text, Widened or HostTextOf brings it to UTF-16, and BenchDocument loads it, moves the
 * cursor to the root and keeps an error object whose reference it gives back at the end.
 */
#include "bench_document.h"

#include <cstdlib>

#include "text/utf16_text.h"

BenchDocument::BenchDocument(const std::u16string& text)
    : m_document(new CXMLDocument(u"bench")), m_error(new CXError) {
  m_error->AddRef();
  m_document->Load(text.c_str(), static_cast<int>(text.size()), 0);
  m_document->MoveRoot();
}

BenchDocument::~BenchDocument() {
  m_document->DeletingDestructor(1);
  m_error->Release();
}

std::u16string Widened(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string HostTextOf(const std::string& utf8) {
  WCHAR* wide = nullptr;
  size_t count = 0;
  xml::UTF8ToUTF16(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), false, &wide,
              &count);
  std::u16string text(wide != nullptr ? wide : u"", count);
  std::free(wide);
  return text;
}

std::string NestedItemsXML(int64_t items) {
  // root > group > record (id, kind) > field (unit) : 1 + 10 * 5 items a group.
  std::string xml = "<root>";
  int64_t made = 1;
  // Both loops test made before adding a whole group or record, so the count can pass items by up
  // to four: with items 10 it goes 1, 3, 8, 13.
  for (int64_t g = 0; made < items; ++g) {
    xml += "<group n=\"" + std::to_string(g) + "\">";
    made += 2;
    for (int r = 0; r < 10 && made < items; ++r) {
      xml += "<record id=\"r" + std::to_string(g * 10 + r) + "\" kind=\"k" + std::to_string(r % 3) +
             "\"><field unit=\"cm\">" + std::to_string(r) + "</field></record>";
      made += 5;
    }
    xml += "</group>";
  }
  return xml + "</root>";
}
