#include "text/encoding_conversion.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <libxml/globals.h>
#include <libxml/xmlerror.h>

#include "core/xml_library.h"

namespace {

// Input goes to libxml2's buffers in pieces of this size, so that their int
// sizes never overflow whatever the length of the text.
constexpr size_t kChunk = 64 * 1024;
// An incomplete character waiting for the next piece is never longer.
constexpr int kLongestIncomplete = 16;
// Results, their terminator included, stay within an int.
constexpr size_t kMaxResult = INT_MAX;

const char kDumpName[] = "xmlDocDumpFormatMemoryEnc";

// A growing malloc'd block of bytes.
class ByteBlock {
 public:
  ByteBlock() = default;
  ByteBlock(const ByteBlock&) = delete;
  ByteBlock& operator=(const ByteBlock&) = delete;
  ~ByteBlock() { std::free(m_data); }

  // Room for size more bytes and the terminator; false when the block would
  // pass kMaxResult or memory runs out.
  bool Reserve(size_t size, size_t terminator) {
    if (size > kMaxResult - terminator || m_size > kMaxResult - terminator - size) return false;
    size_t needed = m_size + size + terminator;
    if (needed <= m_capacity) return true;
    size_t capacity = m_capacity < 64 ? 64 : m_capacity;
    while (capacity < needed) capacity = capacity > kMaxResult / 2 ? kMaxResult : capacity * 2;
    auto* data = static_cast<unsigned char*>(std::realloc(m_data, capacity));
    if (data == nullptr) return false;
    m_data = data;
    m_capacity = capacity;
    return true;
  }
  bool Append(const void* bytes, size_t size, size_t terminator) {
    if (size == 0) return true;
    if (!Reserve(size, terminator)) return false;
    std::memcpy(m_data + m_size, bytes, size);
    m_size += size;
    return true;
  }
  unsigned char* End() { return m_data + m_size; }
  void Advance(size_t size) { m_size += size; }
  // Ends the block with terminator zero bytes and hands it over.
  bool Finish(size_t terminator, unsigned char** out, int* outCount) {
    if (!Reserve(0, terminator)) return false;
    std::memset(m_data + m_size, 0, terminator);
    *out = m_data;
    *outCount = static_cast<int>(m_size);
    m_data = nullptr;
    m_size = m_capacity = 0;
    return true;
  }

 private:
  unsigned char* m_data = nullptr;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

// libxml2 buffers that free themselves.
struct Buffers {
  xmlBufferPtr in = xmlBufferCreate();
  xmlBufferPtr out = xmlBufferCreate();
  ~Buffers() {
    if (in != nullptr) xmlBufferFree(in);
    if (out != nullptr) xmlBufferFree(out);
  }
  bool Ok() const { return in != nullptr && out != nullptr; }
  // Moves what the conversion wrote to the block.
  bool Drain(ByteBlock& block, size_t terminator) {
    bool ok = block.Append(xmlBufferContent(out), static_cast<size_t>(xmlBufferLength(out)),
                           terminator);
    xmlBufferEmpty(out);
    return ok;
  }
};

typedef int (*ConvertStep)(xmlCharEncodingHandler*, xmlBufferPtr, xmlBufferPtr);

// Runs bytes through one side of the handler, piece by piece. Every byte must
// be consumed: a sequence the handler refuses, or one that the end of the
// input cuts, fails. split gives the end of the piece that starts at pos.
template <class Split>
int Convert(xmlCharEncodingHandlerPtr handler, ConvertStep step, const unsigned char* bytes,
            size_t count, size_t terminator, Split split, unsigned char** out, int* outCount) {
  *out = nullptr;
  *outCount = 0;
  Buffers buffers;
  ByteBlock block;
  if (!buffers.Ok() || (count > 0 && bytes == nullptr)) return 0;
  if (step == &xmlCharEncOutFunc) {
    // Starts the encoder as an output buffer does (UTF-16 writes its byte
    // order mark here).
    xmlCharEncOutFunc(handler, buffers.out, nullptr);
    if (!buffers.Drain(block, terminator)) return 0;
  }
  size_t pos = 0;
  while (pos < count) {
    size_t end = split(pos);
    if (xmlBufferAdd(buffers.in, bytes + pos, static_cast<int>(end - pos)) != 0) return 0;
    pos = end;
    for (;;) {
      int pending = xmlBufferLength(buffers.in);
      if (pending == 0) break;
      int result = step(handler, buffers.out, buffers.in);
      if (!buffers.Drain(block, terminator)) return 0;
      if (result == -2) return 0;
      int left = xmlBufferLength(buffers.in);
      if (left == pending) {
        // Only an incomplete last character may wait for the next piece.
        if (left > kLongestIncomplete) return 0;
        break;
      }
    }
  }
  if (xmlBufferLength(buffers.in) != 0) return 0;
  return block.Finish(terminator, out, outCount) ? 1 : 0;
}

// Reports through libxml2's generic error output.
void Report(const char* message) { xmlGenericError(xmlGenericErrorContext, "%s", message); }

void ReportNoHandler(const char* encoding) {
  xmlGenericError(xmlGenericErrorContext, "%s:  %s %s '%s'\n", kDumpName,
                  "Failed to identify encoding handler for", "character set", encoding);
}

void ReportCopyFailure() {
  xmlGenericError(xmlGenericErrorContext, "%s:  %s\n", kDumpName,
                  "Failed to allocate memory for document text representation.");
}

bool IsUTF8(const char* encoding) {
  return xmlParseCharEncoding(encoding) == XML_CHAR_ENCODING_UTF8;
}

// A malloc'd copy of count bytes followed by one zero byte.
unsigned char* DuplicateBytesZ(const void* bytes, size_t count) {
  if (count > kMaxResult - 1) return nullptr;
  auto* copy = static_cast<unsigned char*>(std::malloc(count + 1));
  if (copy == nullptr) return nullptr;
  if (count > 0) std::memcpy(copy, bytes, count);
  copy[count] = 0;
  return copy;
}

// Steps common to both directions: the out pointers and the document.
bool Begin(xmlDocPtr doc, unsigned char** out, int*& outCount, int& localCount) {
  PrepareXMLThread();
  if (outCount == nullptr) outCount = &localCount;
  if (out == nullptr) {
    *outCount = 0;
    Report("xmlDocDumpFormatMemoryEnc:  Null return buffer pointer.");
    return false;
  }
  *out = nullptr;
  *outCount = 0;
  if (doc == nullptr) {
    Report("xmlDocDumpFormatMemoryEnc:  Null DOM tree document pointer.\n");
    return false;
  }
  return true;
}

bool DocumentInUTF8(xmlDocPtr doc) {
  if (doc->charset == XML_CHAR_ENCODING_UTF8) return true;
  Report("xmlDocDumpFormatMemoryEnc: Source document not in UTF8\n");
  return false;
}

// Closes a handler found by name (handlers of the iconv kind are freed).
struct HandlerCloser {
  xmlCharEncodingHandlerPtr handler;
  ~HandlerCloser() {
    if (handler != nullptr) xmlCharEncCloseFunc(handler);
  }
};

}  // namespace

unsigned char* DuplicateBytesWideZ(const void* bytes, int count) {
  if (bytes == nullptr || count < 0) return nullptr;
  size_t size = static_cast<size_t>(count) + 2;
  auto* copy = static_cast<unsigned char*>(std::malloc(size));
  if (copy == nullptr) {
    xmlGenericError(xmlGenericErrorContext, "malloc of %ld byte failed\n",
                    static_cast<long>(size));
    return nullptr;
  }
  std::memcpy(copy, bytes, static_cast<size_t>(count));
  copy[count] = 0;
  copy[count + 1] = 0;
  return copy;
}

bool DecodesAsUTF16LE(xmlCharEncodingHandlerPtr handler) {
  xmlCharEncodingHandlerPtr own = xmlGetCharEncodingHandler(XML_CHAR_ENCODING_UTF16LE);
  return handler != nullptr && own != nullptr && own->input != nullptr &&
         handler->input == own->input;
}

int DecodeWithHandler(xmlCharEncodingHandlerPtr handler, const unsigned char* bytes, size_t count,
                      unsigned char** out, int* outCount) {
  if (handler == nullptr) {
    *out = nullptr;
    *outCount = 0;
    return 0;
  }
  auto split = [count](size_t pos) { return count - pos > kChunk ? pos + kChunk : count; };
  return Convert(handler, &xmlCharEncInFunc, bytes, count, 1, split, out, outCount);
}

int DecodeUTF16LEDirect(const unsigned char* bytes, size_t count, unsigned char** out,
                        int* outCount) {
  *out = nullptr;
  *outCount = 0;
  if (count > 0 && bytes == nullptr) return 0;
  // An odd last byte is never consumed.
  if (count % 2 != 0) return 0;
  size_t units = count / 2;
  auto unit = [bytes](size_t i) {
    return static_cast<uint32_t>(bytes[2 * i]) | (static_cast<uint32_t>(bytes[2 * i + 1]) << 8);
  };
  // First pass: checks the input and measures the result.
  size_t size = 0;
  for (size_t i = 0; i < units; ++i) {
    uint32_t c = unit(i);
    if ((c & 0xFC00) == 0xD800) {
      if (i + 1 >= units || (unit(i + 1) & 0xFC00) != 0xDC00) return 0;
      ++i;
      size += 4;
    } else {
      size += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    if (size > kMaxResult - 1) return 0;
  }
  ByteBlock block;
  if (!block.Reserve(size, 1)) return 0;
  unsigned char* p = block.End();
  for (size_t i = 0; i < units; ++i) {
    uint32_t c = unit(i);
    if ((c & 0xFC00) == 0xD800) {
      c = 0x10000 + (((c & 0x3FF) << 10) | (unit(++i) & 0x3FF));
      *p++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x80) {
      *p++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *p++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      // A low surrogate alone is written as libxml2's own routine writes it.
      *p++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  block.Advance(size);
  return block.Finish(1, out, outCount) ? 1 : 0;
}

int DecodeToUTF8(xmlDocPtr doc, unsigned char** out, int* outCount, const char* encoding,
                 const void* bytes, int count) {
  int localCount = 0;
  if (!Begin(doc, out, outCount, localCount)) return 0;
  if (count < 0 || (count > 0 && bytes == nullptr)) return 0;
  if (encoding == nullptr) encoding = reinterpret_cast<const char*>(doc->encoding);
  if (encoding != nullptr) {
    if (!DocumentInUTF8(doc)) return 0;
    if (!IsUTF8(encoding)) {
      HandlerCloser handler{xmlFindCharEncodingHandler(encoding)};
      if (handler.handler == nullptr) {
        ReportNoHandler(encoding);
        return 0;
      }
      const auto* input = static_cast<const unsigned char*>(bytes);
      int ok = DecodesAsUTF16LE(handler.handler)
                   ? DecodeUTF16LEDirect(input, static_cast<size_t>(count), out, outCount)
                   : DecodeWithHandler(handler.handler, input, static_cast<size_t>(count), out,
                                       outCount);
      return ok;
    }
  }
  // No encoding, or UTF-8: the bytes as they are.
  *out = DuplicateBytesZ(bytes, static_cast<size_t>(count));
  if (*out == nullptr) {
    ReportCopyFailure();
    return 0;
  }
  *outCount = count;
  return 1;
}

int EncodeFromUTF8(xmlDocPtr doc, unsigned char** out, int* outCount, const char* encoding,
                   const char* text) {
  int localCount = 0;
  if (!Begin(doc, out, outCount, localCount)) return 0;
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  if (encoding == nullptr) encoding = reinterpret_cast<const char*>(doc->encoding);
  xmlCharEncodingHandlerPtr found = nullptr;
  if (encoding != nullptr) {
    if (!DocumentInUTF8(doc)) return 0;
    if (!IsUTF8(encoding)) {
      found = xmlFindCharEncodingHandler(encoding);
      if (found == nullptr) {
        ReportNoHandler(encoding);
        return 0;
      }
    }
  }
  HandlerCloser handler{found};
  if (found == nullptr) {
    if (length > kMaxResult - 2) return 0;
    *out = DuplicateBytesWideZ(text, static_cast<int>(length));
    if (*out == nullptr) {
      ReportCopyFailure();
      return 0;
    }
    *outCount = static_cast<int>(length);
    return 1;
  }
  const auto* input = reinterpret_cast<const unsigned char*>(text);
  // Pieces end on character boundaries, so that no piece cuts a character.
  auto split = [input, length](size_t pos) {
    if (length - pos <= kChunk) return length;
    size_t end = pos + kChunk;
    while (end > pos && (input[end] & 0xC0) == 0x80) --end;
    return end > pos ? end : pos + kChunk;
  };
  return Convert(found, &xmlCharEncOutFunc, input, length, 2, split, out, outCount);
}
