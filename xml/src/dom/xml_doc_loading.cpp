// Loading a document node from UTF-16 text or from a file.
//
// UTF-16 text is turned into UTF-8 piece by piece as the parser reads it,
// with the declaration's encoding ignored; the encoding the text
// declares is then recorded on the document, as if the parser had read the
// UTF-16 itself. This keeps a UTF-16 load near the cost of a UTF-8 one, and
// a UTF-16 text that declares an 8-bit encoding loads as the characters it
// holds.
//
// Every parse runs without a name dictionary (trees are edited node by node
// later), without the unbounded-size option, so the library's limits on
// entity expansion stay in force, and with DTD validation only when asked.
// The parser's warnings and errors go to the document node's messages; its
// validity reports go to the generic channel, which is off, and do not
// decide whether a load succeeds.
#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dom/external_entity_loader.h"
#include "dom/platform_file_io.h"
#include "framework/allocation_failures.h"
#include "framework/code_page.h"
#include "dom/xml_declaration.h"
#include "dom/xml_doc_node.h"
#include "core/xml_library.h"

namespace {

// Text sizes the parser takes as an int, with room for a terminator.
constexpr size_t kMaxParseBytes = INT_MAX - 16;

// The warning and error entries of a parse: both collect the message
// (CXMLDocNode::CollectMessage); the error entry also counts, so that a load can tell a text whose only fault
// is a missing root element. The count of the parse running on this thread
// (external entities parsed on the way count with it).
struct ParseState {
  int errors = 0;
};
// Static thread-local block, as the string heap's lists (string_heap.cpp).
[[gnu::tls_model("initial-exec")]] thread_local ParseState* gParseState = nullptr;

void AppendFormatted(void* context, const char* format, va_list args) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  if (!ctxt || !ctxt->_private || !format) return;
  char small[512];
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return;
  auto* node = static_cast<CXMLDocNode*>(ctxt->_private);
  if (static_cast<size_t>(n) < sizeof small) {
    node->AppendMessageUTF8(small);
    return;
  }
  char* large = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
  if (!large) return;
  vsnprintf(large, static_cast<size_t>(n) + 1, format, args);
  node->AppendMessageUTF8(large);
  free(large);
}

void CollectError(void* context, const char* format, ...) {
  if (gParseState) ++gParseState->errors;
  va_list args;
  va_start(args, format);
  AppendFormatted(context, format, args);
  va_end(args);
}

// A parser context reading through read, as xmlCreateIOParserCtxt makes
// it, without that function's leak: libxml2 2.9 loses the input buffer when
// the input stream over it cannot be allocated.
xmlParserCtxtPtr NewReadingParserContext(xmlInputReadCallback read, void* source) {
  xmlParserInputBufferPtr buffer =
      xmlParserInputBufferCreateIO(read, nullptr, source, XML_CHAR_ENCODING_NONE);
  if (!buffer) return nullptr;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    xmlFreeParserInputBuffer(buffer);
    return nullptr;
  }
  xmlParserInputPtr input = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
  if (!input) {
    xmlFreeParserInputBuffer(buffer);
    xmlFreeParserCtxt(ctxt);
    return nullptr;
  }
  if (inputPush(ctxt, input) < 0) {
    xmlFreeInputStream(input);  // the buffer goes with it
    xmlFreeParserCtxt(ctxt);
    return nullptr;
  }
  return ctxt;
}

bool InputAtEnd(xmlParserCtxtPtr ctxt) {
  xmlParserInputPtr input = ctxt->input;
  if (!input || !input->cur) return true;
  if (input->end && input->cur >= input->end) return true;
  return *input->cur == 0;
}

// 1 when some handler serves the encoding name.
bool EncodingKnown(const char* name) {
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name);
  if (!handler) return false;
  xmlCharEncCloseFunc(handler);
  return true;
}

// The parser's read callback over a UTF16ToUTF8Stream.
int ReadStream(void* context, char* buffer, int size) {
  return static_cast<xml::UTF16ToUTF8Stream*>(context)->Read(reinterpret_cast<unsigned char*>(buffer),
                                                        size);
}

// The encoding that the XML declaration at the start of UTF-16 text names,
// read from a short head of the text converted alone.
std::string DeclaredEncodingOfUTF16(const unsigned char* bytes, size_t length, xml::UTF16Order order) {
  size_t units = std::min<size_t>(length, 512);
  unsigned char* head = nullptr;
  size_t size = 0;
  // A pair cut at the end of the head, or a unit that does not convert
  // (which the parse reports), shortens it.
  while (units > 0 && !xml::UTF16ToUTF8(bytes, units, order, false, kMaxParseBytes, &head, &size, nullptr))
    --units;
  if (!head) return {};
  std::string declared = xml::DeclaredEncoding(head, size);
  free(head);
  return declared;
}

std::string UTF8Path(const WCHAR* file) {
  unsigned char* bytes = nullptr;
  size_t size = 0;
  if (!xml::UTF16ToUTF8(file, xml::UTF16Length(file), xml::UTF16Order::kLittleEndian, true, kMaxParseBytes,
                   &bytes, &size, nullptr))
    return {};
  std::string path(reinterpret_cast<char*>(bytes), size);
  free(bytes);
  return path;
}

}  // namespace

void CXMLDocNode::CollectMessage(void* context, const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatted(context, format, args);
  va_end(args);
}

void CXMLDocNode::ParseContext(xmlParserCtxtPtr ctxt, int validate, int keep, Mode mode,
                               bool utf16, const char* declared) {
  int options = XML_PARSE_NODICT;
  if (utf16) options |= XML_PARSE_IGNORE_ENC;
  if (validate) options |= XML_PARSE_DTDVALID;
  xmlCtxtUseOptions(ctxt, options);
  // The context's own SAX2 handler, changed in place.
  ctxt->sax->warning = CXMLDocNode::CollectMessage;
  ctxt->sax->error = CollectError;
  ctxt->sax->fatalError = CollectError;
  ctxt->_private = this;

  ParseState state;
  ParseState* outer = gParseState;
  gParseState = &state;
  AllocationFailureScope allocations;
  xmlParseDocument(ctxt);
  gParseState = outer;

  xmlDocPtr doc = ctxt->myDoc;
  ctxt->myDoc = nullptr;
  if (doc && declared && !doc->encoding)
    doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(declared));
  // A parse that ran short of memory may have left out what it could not
  // allocate and still call the rest well-formed: its tree is never kept.
  if (doc && (allocations.HasFailed() || ctxt->errNo == XML_ERR_NO_MEMORY)) {
    AppendMessageUTF8("Out of memory\n");
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  if (!ctxt->wellFormed && !keep) {
    // A text whose one fault is that no root element follows its prolog is
    // kept as an empty document; anything else that is not well-formed is
    // dropped.
    bool no_root = mode == Mode::kLoadEx && doc && state.errors == 1 &&
                   ctxt->errNo == XML_ERR_DOCUMENT_EMPTY && InputAtEnd(ctxt) &&
                   xmlDocGetRootElement(doc) == nullptr;
    if (no_root) {
      xmlFree(const_cast<xmlChar*>(doc->encoding));
      doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("ISO-8859-1"));
    } else if (doc) {
      xmlFreeDoc(doc);
      doc = nullptr;
    }
  }
  SetDoc(doc);
  ctxt->_private = nullptr;
  xmlFreeParserCtxt(ctxt);
}

void CXMLDocNode::ParseUTF16(const void* text, size_t length, xml::UTF16Order order, int validate,
                             int keep, Mode mode) {
  const auto* bytes = static_cast<const unsigned char*>(text);
  // A byte-order mark is not part of the document.
  if (length > 0) {
    unsigned first = order == xml::UTF16Order::kLittleEndian ? bytes[0] | bytes[1] << 8
                                                        : bytes[1] | bytes[0] << 8;
    if (first == 0xFEFF) {
      bytes += 2;
      --length;
    }
  }
  // Every unit may take three bytes of UTF-8; the parser's sizes are ints.
  if (length > kMaxParseBytes / 3) {
    char message[128];
    snprintf(message, sizeof message, "Text too long: %zu characters\n", length);
    AppendMessageUTF8(message);
    return;
  }
  if (length == 0) {
    // Nothing but a byte-order mark: an empty text.
    if (mode == Mode::kLoadEx) {
      SetDoc(xmlNewDoc(nullptr));
      if (Doc()) Doc()->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("ISO-8859-1"));
    }
    return;
  }
  std::string declared = DeclaredEncodingOfUTF16(bytes, length, order);
  if (!declared.empty() && !EncodingKnown(declared.c_str())) {
    std::string message = "Unsupported encoding " + declared + "\n";
    AppendMessageUTF8(message.c_str());
    return;
  }
  // The parser reads the text as UTF-8 converted piece by piece as it asks
  // for more, so that no UTF-8 copy of the whole text is ever made.
  xml::UTF16ToUTF8Stream stream(bytes, length, order);
  const CXWString messages_before = m_messages;
  xmlParserCtxtPtr ctxt = NewReadingParserContext(ReadStream, &stream);
  if (ctxt) ParseContext(ctxt, validate, keep, mode, true, declared.empty() ? nullptr : declared.c_str());
  if (stream.Failed()) {
    // A text that does not convert is refused whole: no document, and the
    // one message that says where, not what the parser made of the part
    // before it.
    FreeDocument();
    m_messages = messages_before;
    const xml::UTF16Fault& fault = stream.Fault();
    char message[128];
    if (fault.is_nul)
      snprintf(message, sizeof message, "Char 0x0 out of allowed range at character %zu\n",
               fault.index);
    else
      snprintf(message, sizeof message, "Invalid UTF-16: unpaired surrogate 0x%04X at character %zu\n",
               fault.value, fault.index);
    AppendMessageUTF8(message);
  }
}

void CXMLDocNode::ParseBytes(const char* bytes, int size, int validate, int keep, Mode mode) {
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes, size);
  if (ctxt) ParseContext(ctxt, validate, keep, mode, false, nullptr);
}

void CXMLDocNode::ParseFile(const WCHAR* file, int validate, int keep, Mode mode) {
  std::string path = UTF8Path(file);
  if (path.empty()) return;
  // A file name is handed to libxml2 as a URL of '/'-separated parts, which
  // the component's entity loader opens through the platform; an address
  // goes to libxml2 as it is.
  xmlParserCtxtPtr ctxt = nullptr;
  if (IsAddress(path.c_str())) {
    ctxt = xmlCreateFileParserCtxt(path.c_str());
  } else if (char* url = FileURL(path.c_str())) {
    ctxt = xmlCreateFileParserCtxt(url);
    xmlFree(url);
  }
  if (!ctxt) {
    std::string message = "failed to load external entity \"" + path + "\"\n";
    AppendMessageUTF8(message.c_str());
    return;
  }
  // A UTF-16 file is read as UTF-16 whatever it declares, and the
  // declaration is recorded, as for UTF-16 text; other files are decoded as
  // the library detects and declares them.
  bool utf16 = false;
  std::string declared;
  xmlParserInputPtr input = ctxt->input;
  if (input && xmlParserInputGrow(input, 1024) >= 0 && input->end - input->cur >= 4) {
    const xmlChar* b = input->cur;
    xmlCharEncoding encoding = XML_CHAR_ENCODING_NONE;
    if ((b[0] == 0xFF && b[1] == 0xFE && !(b[2] == 0 && b[3] == 0)) ||
        (b[0] != 0 && b[1] == 0 && b[2] != 0 && b[3] == 0))
      encoding = XML_CHAR_ENCODING_UTF16LE;
    else if ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0 && b[1] != 0 && b[2] == 0 && b[3] != 0))
      encoding = XML_CHAR_ENCODING_UTF16BE;
    if (encoding != XML_CHAR_ENCODING_NONE) {
      // The declaration is read from the raw start of the file: the switch
      // decodes only a first line at once.
      xml::UTF16Order order = encoding == XML_CHAR_ENCODING_UTF16LE ? xml::UTF16Order::kLittleEndian
                                                               : xml::UTF16Order::kBigEndian;
      declared = DeclaredEncodingOfUTF16(b, static_cast<size_t>(input->end - input->cur) / 2, order);
      utf16 = xmlSwitchEncoding(ctxt, encoding) == 0;
    }
    if (utf16) {
      if (!declared.empty() && !EncodingKnown(declared.c_str())) {
        std::string message = "Unsupported encoding " + declared + "\n";
        AppendMessageUTF8(message.c_str());
        xmlFreeParserCtxt(ctxt);
        return;
      }
    }
  }
  ParseContext(ctxt, validate, keep, mode, utf16,
               utf16 && !declared.empty() ? declared.c_str() : nullptr);
}

int CXMLDocNode::Load(const WCHAR* file, int validate, int keep, const WCHAR* text, int length) {
  FreeDocument();
  PrepareXMLThread();
  xml::InstallExternalEntityLoader();
  if (text) {
    size_t count = length == -1 ? xml::UTF16Length(text) : static_cast<size_t>(length);
    // A size of 0 gives no parser; a negative length is no length.
    if (length < -1 || count == 0) return 0;
    ParseUTF16(text, count, xml::UTF16Order::kLittleEndian, validate, keep, Mode::kLoad);
  } else if (file) {
    ParseFile(file, validate, keep, Mode::kLoad);
  }
  return Doc() ? 1 : 0;
}

int CXMLDocNode::LoadEx(const WCHAR* file, int validate, int keep, const WCHAR* text, int length,
                        int options) {
  FreeDocument();
  PrepareXMLThread();
  xml::InstallExternalEntityLoader();
  if (text) {
    size_t count = length == -1 ? xml::UTF16Length(text) : static_cast<size_t>(length);
    if (length < -1) return 0;
    if (count == 0) {
      SetDoc(xmlNewDoc(nullptr));
      if (!Doc()) return 0;
      Doc()->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-16LE"));
      return 1;
    }
    if (count > kMaxParseBytes / 2) {
      AppendMessageUTF8("Text too long\n");
      return 0;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    size_t bytes = count * 2;
    bool ucs4 = bytes >= 4 && ((b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) ||
                               (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0));
    bool utf8 = bytes >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
    if (ucs4 || utf8) {
      // Not UTF-16 at all: the library's own detection reads the bytes.
      ParseBytes(reinterpret_cast<const char*>(text), static_cast<int>(bytes), validate, keep,
                 Mode::kLoadEx);
    } else {
      xml::UTF16Order order = b[0] == 0xFE && b[1] == 0xFF ? xml::UTF16Order::kBigEndian
                                                      : xml::UTF16Order::kLittleEndian;
      ParseUTF16(text, count, order, validate, keep, Mode::kLoadEx);
    }
  } else if (file) {
    ParseFile(file, validate, keep, Mode::kLoadEx);
  }
  if (Doc() || !(options & 1)) return Doc() ? 1 : 0;

  // Not XML: try the text, or the file, as HTML.
  htmlParserCtxtPtr ctxt = nullptr;
  char* ansi = nullptr;
  if (text) {
    int count = length == -1 ? static_cast<int>(xml::UTF16Length(text)) : length;
    if (ConvertWideToHostAnsi(&ansi, text, count) && ansi)
      ctxt = htmlCreateMemoryParserCtxt(ansi, static_cast<int>(strlen(ansi)));
  } else if (file) {
    std::string path = UTF8Path(file);
    if (!path.empty()) ctxt = htmlCreateFileParserCtxt(path.c_str(), nullptr);
  }
  if (ctxt) {
    htmlParseDocument(ctxt);
    SetDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
    htmlFreeParserCtxt(ctxt);
  }
  free(ansi);
  return Doc() ? 1 : 0;
}
