#include "dom/external_entity_loader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <mutex>

#include "dom/platform_file_io.h"

namespace xml {

namespace {

xmlExternalEntityLoader gPreviousLoader = nullptr;

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix) {
    char c = *text;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *prefix) return false;
  }
  return true;
}

// A resource that a document being parsed names, rather than the document a
// caller asked for: the loader is then called while an input is open, or for
// the context of an external entity, which carries its parent's private
// pointer. The first load of a caller's file or address has neither.
bool NamedByDocument(xmlParserCtxtPtr ctxt) {
  return ctxt != nullptr && (ctxt->inputNr > 0 || ctxt->_private != nullptr);
}

// Reports a resource that could not be loaded as libxml2's own loader does:
// an error while validating, a warning otherwise.
void ReportLoadFailure(xmlParserCtxtPtr ctxt, const char* url) {
  if (ctxt->sax == nullptr) return;
  auto channel = ctxt->validate ? ctxt->sax->error : ctxt->sax->warning;
  if (channel != nullptr) {
    channel(ctxt->userData ? ctxt->userData : ctxt, "failed to load external entity \"%s\"\n", url);
  }
}

// A file goes through the platform's file calls, so that it is the file the
// handheld path names.
xmlParserInputPtr LoadFile(const char* url, xmlParserCtxtPtr ctxt) {
  xmlParserInputBufferPtr buffer = OpenFileInput(url);
  if (buffer == nullptr) {
    ReportLoadFailure(ctxt, url);
    return nullptr;
  }
  xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
  if (input == nullptr) {
    xmlFreeParserInputBuffer(buffer);
    return nullptr;
  }
  input->filename = FileURL(url);
  return input;
}

xmlParserInputPtr Loader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  if (url != nullptr && NamedByDocument(ctxt) && IsNetworkAddress(url)) {
    if (ctxt->sax != nullptr && ctxt->sax->warning != nullptr)
      ctxt->sax->warning(ctxt->userData ? ctxt->userData : ctxt,
                         "Attempt to load network entity %s\n", url);
    return nullptr;
  }
  if (url != nullptr && ctxt != nullptr && !IsAddress(url)) return LoadFile(url, ctxt);
  return gPreviousLoader(url, id, ctxt);
}

// libxml2 outlives this library in a process that closes the library (the
// host unloads components; tests load and unload them): when the library
// goes, the loader it installed goes with it, or libxml2 would call into
// unmapped code at the next parse.
struct LoaderRemoval {
  ~LoaderRemoval() {
    if (gPreviousLoader != nullptr && xmlGetExternalEntityLoader() == Loader) {
      xmlSetExternalEntityLoader(gPreviousLoader);
    }
  }
} gLoaderRemoval;

}  // namespace

bool IsNetworkAddress(const char* url) {
  if (url == nullptr) return false;
  if (StartsWithNoCase(url, "http:") || StartsWithNoCase(url, "ftp:")) return true;
  const char* p = url;
  auto is_scheme_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '-' || c == '.';
  };
  if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) return false;
  while (is_scheme_char(*p)) ++p;
  if (std::strncmp(p, "://", 3) != 0) return false;
  return !StartsWithNoCase(url, "file://");
}

void InstallExternalEntityLoader() {
  static std::once_flag once;
  std::call_once(once, [] {
    gPreviousLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(Loader);
  });
}

}  // namespace xml
