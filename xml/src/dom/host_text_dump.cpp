#include "dom/host_text_dump.h"

#include <libxml/encoding.h>
#include <libxml/xmlsave.h>

#include <cstring>

#include "text/utf16_text.h"

namespace {

constexpr int kOptionNoHeader = 2;

// The length of the UTF-8 sequence a lead byte starts (1 for anything
// else: the converter judges it).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Receives the serialiser's UTF-8 in pieces that may cut a character, and
// appends each piece to a host text as it arrives. A cut character waits
// for the next piece.
class HostTextSink {
 public:
  explicit HostTextSink(bool drop_declaration) : m_dropping(drop_declaration) {}
  HostTextSink(const HostTextSink&) = delete;
  HostTextSink& operator=(const HostTextSink&) = delete;

  bool Write(const unsigned char* bytes, size_t size) {
    if (m_failed) return false;
    if (m_dropping) SkipDeclaration(bytes, size);
    if (m_carried > 0 && size > 0) {
      const size_t wanted = SequenceLength(m_carry[0]);
      while (m_carried < wanted && size > 0) {
        m_carry[m_carried++] = *bytes++;
        --size;
      }
      if (m_carried < wanted) return true;
      if (!Append(m_carry, m_carried)) return Fail();
      m_carried = 0;
    }
    size_t whole = WholeCharacters(bytes, size);
    if (!Append(bytes, whole)) return Fail();
    m_carried = size - whole;
    std::memcpy(m_carry, bytes + whole, m_carried);
    return true;
  }

  // True when every piece converted and no character was left cut.
  bool Finished() const { return !m_failed && m_carried == 0; }
  // Whether the declaration was still being dropped at the end (no second
  // '<' came).
  bool NothingLeft() const { return m_dropping; }
  CXString& Text() { return m_text; }

 private:
  // Drops the bytes before the second '<' of the whole text.
  void SkipDeclaration(const unsigned char*& bytes, size_t& size) {
    while (size > 0) {
      if (*bytes == '<' && ++m_seen == 2) {
        m_dropping = false;
        return;
      }
      ++bytes;
      --size;
    }
  }

  // The bytes up to the start of a character the piece cuts.
  static size_t WholeCharacters(const unsigned char* bytes, size_t size) {
    size_t lead = size;
    while (lead > 0 && size - lead < 3 && (bytes[lead - 1] & 0xC0) == 0x80) --lead;
    if (lead == 0) return size;
    if (bytes[lead - 1] >= 0xC0 && size - (lead - 1) < SequenceLength(bytes[lead - 1])) return lead - 1;
    return size;
  }

  bool Append(const unsigned char* bytes, size_t size) {
    if (size == 0) return true;
    size_t count = 0;
    if (!xml::MeasureUTF8(bytes, size, &count)) return false;
    const uint64_t total = uint64_t{m_text.Length()} + count;
    if (total > INT32_MAX || m_text.Reserve(static_cast<uint32_t>(total)) != 0) return false;
    const uint32_t length = m_text.Length();
    WCHAR* at = m_text.Data() + length;
    xml::WriteUTF8(bytes, size, at);
    // The characters are in place: this sets the length and terminator.
    m_text.CopyChars(at, static_cast<uint32_t>(count), length);
    return true;
  }

  bool Fail() {
    m_failed = true;
    return false;
  }

  CXString m_text;
  unsigned char m_carry[4] = {};
  size_t m_carried = 0;
  int m_seen = 0;
  bool m_dropping;
  bool m_failed = false;
};

int WritePiece(void* context, const char* buffer, int len) {
  auto* sink = static_cast<HostTextSink*>(context);
  if (len < 0 || !sink->Write(reinterpret_cast<const unsigned char*>(buffer), static_cast<size_t>(len)))
    return -1;
  return len;
}

// The encoder of the output: hands the UTF-8 on as it is (the conversion to
// UTF-16 happens once, into the result).
int PassThrough(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
  if (in == nullptr || inlen == nullptr) {
    *outlen = 0;
    return 0;
  }
  int n = *inlen < *outlen ? *inlen : *outlen;
  std::memcpy(out, in, static_cast<size_t>(n));
  *inlen = n;
  *outlen = n;
  return n;
}

}  // namespace

int DumpAsHostText(xmlDocPtr doc, const char* encoding, int options, CXString& out) {
  HostTextSink sink((options & kOptionNoHeader) != 0);
  // Never registered, so the library never frees it nor finds it by name.
  xmlCharEncodingHandler pass_through{};
  pass_through.name = const_cast<char*>(encoding);
  pass_through.output = PassThrough;
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(WritePiece, nullptr, &sink, &pass_through);
  if (output == nullptr) return 0;
  int written = xmlSaveFormatFileTo(output, doc, encoding, 0);
  if (written < 0 || !sink.Finished()) return 0;
  if (sink.NothingLeft()) {
    out.Assign(nullptr, 0);
    return 1;
  }
  if (sink.Text().Length() == 0) return 1;
  out = sink.Text();
  return 1;
}
