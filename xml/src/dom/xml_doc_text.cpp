// Saving a document node to a file and turning it into host text.
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/xmlsave.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "framework/code_page.h"
#include "framework/error.h"
#include "framework/string.h"
#include "platform/core.h"
#include "dom/host_text_dump.h"
#include "dom/name_writability.h"
#include "dom/xml_doc_node.h"
#include "dom/platform_file_io.h"
#include "core/xml_library.h"
#include "core/xml_errors.h"

namespace {

using xml::kErrorAttributeAsDocument;
using xml::kErrorNameNotWritable;

// Indented output for every later save and dump of the process.
void IndentOutput() {
  xmlIndentTreeOutput = 1;
  xmlThrDefIndentTreeOutput(1);
}

// The platform error number of a text that has no form in the encoding.
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

// The platform error number for a failed file operation.
DWORD SaveErrorNumber(int error) {
  switch (error) {
    case 0: return GetLastError();
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return 3;   // path not found
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;         // access denied
    case ENOSPC: return 112;       // disk full
    default: return 29;            // write fault
  }
}

// Writes the document indented to a file through the platform's file
// calls, in the encoding (null: the declared one). Answers -1 with *code set
// to the platform's error when it fails.
int SaveThroughPlatform(xmlDocPtr doc, const WCHAR* file, const char* encoding, DWORD* code) {
  const char* name = encoding != nullptr ? encoding : reinterpret_cast<const char*>(doc->encoding);
  xmlCharEncodingHandlerPtr encoder = nullptr;
  if (name != nullptr) {
    encoder = xmlFindCharEncodingHandler(name);
    if (encoder == nullptr) return -1;
  }
  xmlOutputBufferPtr output = CreateFileOutput(file, encoder);
  if (output == nullptr) {
    *code = GetLastError();
    if (encoder != nullptr) xmlCharEncCloseFunc(encoder);
    return -1;
  }
  SetLastError(0);
  // The buffer is closed (and the file with it) by the save.
  int result = xmlSaveFormatFileTo(output, doc, name, 1);
  if (result == -1) *code = GetLastError();
  return result;
}

// The encoding constant of the document text for a declared encoding.
int ConstantOfEncoding(const char* name) {
  if (!strcasecmp(name, "UTF-16LE") || !strcasecmp(name, "unicode")) name = "UTF16";
  switch (xmlParseCharEncoding(name)) {
    case XML_CHAR_ENCODING_UTF8: return 2;
    case XML_CHAR_ENCODING_UTF16LE: return 3;
    case XML_CHAR_ENCODING_UCS2: return 4;
    case XML_CHAR_ENCODING_UCS4LE: return 5;
    case XML_CHAR_ENCODING_8859_1: return 6;
    case XML_CHAR_ENCODING_8859_2: return 7;
    case XML_CHAR_ENCODING_8859_3: return 8;
    case XML_CHAR_ENCODING_8859_4: return 9;
    case XML_CHAR_ENCODING_8859_5: return 10;
    case XML_CHAR_ENCODING_8859_6: return 11;
    case XML_CHAR_ENCODING_8859_7: return 12;
    case XML_CHAR_ENCODING_8859_8: return 13;
    case XML_CHAR_ENCODING_8859_9: return 14;
    case XML_CHAR_ENCODING_2022_JP: return 15;
    case XML_CHAR_ENCODING_SHIFT_JIS: return 16;
    case XML_CHAR_ENCODING_EUC_JP: return 17;
    default: return 1;
  }
}

// UTF-8 of the tree as host text (bad bytes become U+FFFD).
std::u16string HostTextOf(const xmlChar* text) {
  WCHAR* wide = nullptr;
  size_t count = 0;
  std::u16string result;
  if (xml::UTF8ToUTF16(text, strlen(reinterpret_cast<const char*>(text)), true, &wide, &count))
    result.assign(wide, count);
  free(wide);
  return result;
}

bool EncodingServed(const char* name) {
  if (xmlParseCharEncoding(name) == XML_CHAR_ENCODING_UTF8) return true;
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name);
  if (!handler) return false;
  xmlCharEncCloseFunc(handler);
  return true;
}

// Serialised UTF-16 or UCS-2 to host text. The byte order is read from the
// text itself (its mark or its first '<'), as converters differ in the one
// they write.
WCHAR* DecodeUnits16(const unsigned char* bytes, size_t size, size_t* count) {
  size_t n = size / 2;
  bool big = n > 0 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] == '<'));
  auto* text = static_cast<WCHAR*>(malloc((n + 1) * sizeof(WCHAR)));
  if (!text) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = bytes + 2 * i;
    text[i] = static_cast<WCHAR>(big ? p[0] << 8 | p[1] : p[1] << 8 | p[0]);
  }
  text[n] = 0;
  *count = n;
  return text;
}

// Serialised UCS-4 to host text, in the byte order the text shows (the C
// library's "UCS-4" is big-endian); characters beyond U+FFFF become pairs.
WCHAR* DecodeUnits32(const unsigned char* bytes, size_t size, size_t* count) {
  size_t n = size / 4;
  bool big = n > 0 && bytes[0] == 0 && bytes[1] == 0 && (bytes[2] != 0 || bytes[3] != 0);
  auto* text = static_cast<WCHAR*>(malloc((2 * n + 1) * sizeof(WCHAR)));
  if (!text) return nullptr;
  WCHAR* o = text;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = bytes + 4 * i;
    uint32_t c = big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                     : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      free(text);
      return nullptr;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      *o++ = static_cast<WCHAR>(0xD800 + (c >> 10));
      *o++ = static_cast<WCHAR>(0xDC00 + (c & 0x3FF));
    } else {
      *o++ = static_cast<WCHAR>(c);
    }
  }
  *o = 0;
  *count = static_cast<size_t>(o - text);
  return text;
}

}  // namespace

int CXMLDocNode::SaveToFile(const WCHAR* file, const char* encoding) {
  IndentOutput();
  ClearMessages();
  PrepareXMLThread();
  int result = -1;
  DWORD code = 0;
  errno = 0;
  // A name the encoding cannot write would make a file that no parser
  // reads: nothing is written then.
  const char* written = encoding;
  if (!written && Doc()) written = reinterpret_cast<const char*>(Doc()->encoding);
  if (Doc() && written && EncodingServed(written) && FindUnwritableName(Doc(), written)) {
    SetLastError(kErrorNoUnicodeTranslation);
    AppendSaveFailure(file);
    return 0;
  }
  if (Doc() && file) {
    unsigned char* path = nullptr;
    size_t size = 0;
    if (xml::UTF16ToUTF8(file, xml::UTF16Length(file), xml::UTF16Order::kLittleEndian, true, INT_MAX - 2, &path,
                    &size, nullptr)) {
      if (IsAddress(reinterpret_cast<const char*>(path))) {
        result = xmlSaveFormatFileEnc(reinterpret_cast<const char*>(path), Doc(), encoding, 1);
        if (result == -1) code = SaveErrorNumber(errno);
      } else {
        result = SaveThroughPlatform(Doc(), file, encoding, &code);
      }
      free(path);
    }
  }
  if (result != -1) return 1;
  SetLastError(code != 0 ? code : SaveErrorNumber(errno));
  AppendSaveFailure(file);
  return 0;
}

void CXMLDocNode::AppendSaveFailure(const WCHAR* file) {
  CXWString line;
  line.Format(u"Cannot save %s\r\n%d", file ? file : u"", static_cast<int>(GetLastError()));
  AppendMessage(line.GetText());
}

int CXMLDocNode::DumpToString(CXString* out, int options, const char* encoding, int constant,
                              xmlNodePtr subtree, int subtree_type, CXError* error) {
  IndentOutput();
  PrepareXMLThread();
  const char* name = encoding;
  int kind = constant;
  if (!name || !*name) {
    if (Doc() && Doc()->encoding) {
      name = reinterpret_cast<const char*>(Doc()->encoding);
      kind = ConstantOfEncoding(name);
    } else {
      name = "ISO-8859-1";
      kind = 6;
    }
  }
  if (subtree && subtree_type == XML_ATTRIBUTE_NODE) {
    if (error) error->SetError(kErrorAttributeAsDocument);
    return 0;
  }
  if (!Doc()) return 1;
  // A name no converter serves gives no text: a failure, not an empty one.
  if (!EncodingServed(name)) return 0;

  // The subtree's copy stands in the root element's place while the
  // document is serialised (linked by hand: a text copy must not merge into
  // a neighbour).
  xmlNodePtr root = xmlDocGetRootElement(Doc());
  xmlNodePtr copy = nullptr;
  if (subtree && subtree_type != XML_DOCUMENT_NODE && subtree_type != XML_HTML_DOCUMENT_NODE)
    copy = xmlDocCopyNode(subtree, Doc(), 1);
  if (copy) {
    if (root) {
      xmlReplaceNode(root, copy);
    } else {
      xmlNodePtr doc_node = reinterpret_cast<xmlNodePtr>(Doc());
      copy->parent = doc_node;
      copy->prev = doc_node->last;
      copy->next = nullptr;
      if (doc_node->last) doc_node->last->next = copy; else doc_node->children = copy;
      doc_node->last = copy;
    }
  }
  // A name the encoding cannot write would come out as a character
  // reference, which no parser reads in a name: no text then, and the
  // error names it (copied before the copy it may lie in is freed).
  const xmlChar* unwritable = FindUnwritableName(Doc(), name);
  const std::u16string unwritable_name = unwritable ? HostTextOf(unwritable) : std::u16string();
  auto put_back = [&] {
    if (copy) {
      if (root) xmlReplaceNode(copy, root); else xmlUnlinkNode(copy);
      xmlFreeNode(copy);
    }
  };
  if (unwritable) {
    put_back();
    if (error) {
      error->SetError(kErrorNameNotWritable, unwritable_name.c_str(),
                      HostTextOf(reinterpret_cast<const xmlChar*>(name)).c_str());
    }
    return 0;
  }
  if (kind == 3) {
    // UTF-16 is host text: written straight into the result.
    int written = DumpAsHostText(Doc(), name, options, *out);
    put_back();
    return written;
  }
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(Doc(), &bytes, &size, name, 0);
  put_back();
  if (!bytes || size <= 0) {
    xmlFree(bytes);
    return 1;
  }

  WCHAR* text = nullptr;
  size_t count = 0;
  if (kind == 3 || kind == 4 || kind == 5) {
    text = kind == 5 ? DecodeUnits32(bytes, static_cast<size_t>(size), &count)
                     : DecodeUnits16(bytes, static_cast<size_t>(size), &count);
    if (text && count > 0 && text[0] != u'<') {
      memmove(text, text + 1, count * sizeof(WCHAR));  // the mark, terminator included
      --count;
    }
  } else if (ConvertHostAnsiToWide(&text, reinterpret_cast<const char*>(bytes), 0, -1) && text) {
    count = xml::UTF16Length(text);
  }
  xmlFree(bytes);
  if (!text) return 0;

  const WCHAR* start = text;
  if (options & 2) {
    const WCHAR* first = nullptr;
    const WCHAR* second = nullptr;
    for (const WCHAR* p = text; *p; ++p) {
      if (*p != u'<') continue;
      if (!first) {
        first = p;
      } else {
        second = p;
        break;
      }
    }
    if (second) {
      count -= static_cast<size_t>(second - text);
      start = second;
    } else {
      count = 0;
    }
  }
  int status = count > INT_MAX ? 108 : out->Assign(start, static_cast<int32_t>(count));
  free(text);
  return status == 0 ? 1 : 0;
}
