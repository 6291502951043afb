#include "dom/host_text_dump.h"

#include <libxml/encoding.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/utf16_text.h"

namespace {

constexpr size_t kBlockSize = 64 * 1024;
constexpr int kOptionNoHeader = 2;

// The serialiser's UTF-8 in blocks, each ending on a character boundary.
class UTF8Blocks {
 public:
  UTF8Blocks() = default;
  UTF8Blocks(const UTF8Blocks&) = delete;
  UTF8Blocks& operator=(const UTF8Blocks&) = delete;
  ~UTF8Blocks() {
    for (Block& block : m_blocks) std::free(block.bytes);
  }

  bool Append(const unsigned char* bytes, size_t size) {
    while (size > 0) {
      if (m_blocks.empty() || m_blocks.back().size == kBlockSize) {
        if (!StartBlock()) return false;
      }
      Block& block = m_blocks.back();
      size_t part = std::min(size, kBlockSize - block.size);
      std::memcpy(block.bytes + block.size, bytes, part);
      block.size += part;
      bytes += part;
      size -= part;
    }
    return true;
  }

  bool Failed() const { return m_failed; }
  void Fail() { m_failed = true; }

  struct Block {
    unsigned char* bytes;
    size_t size;
  };
  std::vector<Block>& Blocks() { return m_blocks; }

 private:
  // A new block; a character cut at the end of the full one moves over.
  bool StartBlock() {
    auto* bytes = static_cast<unsigned char*>(std::malloc(kBlockSize));
    if (bytes == nullptr) return false;
    size_t carried = 0;
    if (!m_blocks.empty()) {
      Block& full = m_blocks.back();
      size_t lead = full.size;
      while (lead > 0 && full.size - lead < 4 && (full.bytes[lead - 1] & 0xC0) == 0x80) --lead;
      if (lead > 0 && full.bytes[lead - 1] >= 0xC0) {
        const unsigned char first = full.bytes[lead - 1];
        const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        if (full.size - (lead - 1) < length) {
          carried = full.size - (lead - 1);
          std::memcpy(bytes, full.bytes + lead - 1, carried);
          full.size = lead - 1;
        }
      }
    }
    try {
      m_blocks.push_back({bytes, carried});
    } catch (...) {
      std::free(bytes);
      return false;
    }
    return true;
  }

  std::vector<Block> m_blocks;
  bool m_failed = false;
};

int WriteBlocks(void* context, const char* buffer, int len) {
  auto* blocks = static_cast<UTF8Blocks*>(context);
  if (len < 0 || !blocks->Append(reinterpret_cast<const unsigned char*>(buffer),
                                 static_cast<size_t>(len))) {
    blocks->Fail();
    return -1;
  }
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

// Drops what precedes the second '<' (the declaration and the line break
// after it); false when there is no second '<' (nothing is left).
bool DropDeclaration(std::vector<UTF8Blocks::Block>& blocks) {
  int seen = 0;
  for (UTF8Blocks::Block& block : blocks) {
    for (size_t i = 0; i < block.size; ++i) {
      if (block.bytes[i] != '<' || ++seen < 2) continue;
      std::memmove(block.bytes, block.bytes + i, block.size - i);
      block.size -= i;
      return true;
    }
    block.size = 0;
  }
  return false;
}

}  // namespace

int DumpAsHostText(xmlDocPtr doc, const char* encoding, int options, CXString& out) {
  UTF8Blocks blocks;
  // Never registered, so the library never frees it nor finds it by name.
  xmlCharEncodingHandler pass_through{};
  pass_through.name = const_cast<char*>(encoding);
  pass_through.output = PassThrough;
  xmlOutputBufferPtr output = xmlOutputBufferCreateIO(WriteBlocks, nullptr, &blocks, &pass_through);
  if (output == nullptr) return 0;
  int written = xmlSaveFormatFileTo(output, doc, encoding, 0);
  if (written < 0 || blocks.Failed()) return 0;

  std::vector<UTF8Blocks::Block>& parts = blocks.Blocks();
  if (parts.empty()) return 1;
  if ((options & kOptionNoHeader) && !DropDeclaration(parts)) {
    out.Assign(nullptr, 0);
    return 1;
  }
  size_t units = 0;
  for (const UTF8Blocks::Block& block : parts) {
    size_t count = 0;
    if (!xml::MeasureUTF8(block.bytes, block.size, &count)) return 0;
    units += count;
  }
  if (units == 0) return 1;
  if (units > INT_MAX || out.AllocCopy(static_cast<uint32_t>(units), nullptr, 0) != 0) return 0;
  WCHAR* o = out.Data();
  for (UTF8Blocks::Block& block : parts) {
    o = xml::WriteUTF8(block.bytes, block.size, o);
    std::free(block.bytes);
    block.bytes = nullptr;
    block.size = 0;
  }
  // The text is in place already: this sets its length and terminator.
  out.CopyChars(out.Data(), static_cast<uint32_t>(units), 0);
  return 1;
}
