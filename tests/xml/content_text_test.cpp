// Ampersands that start no reference are escaped before the library reads
// content as XML; well-formed references pass unchanged.
#include <gtest/gtest.h>
#include <libxml/globals.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "text/xml_content_text.h"

namespace {

TEST(ContentText, EscapesOnlyLoneAmpersands) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a & b", "a &amp; b"},
      {"&", "&amp;"},
      {"&amp; &lt; &#65; &#x41; &unknown; &p:n-1.x;", "&amp; &lt; &#65; &#x41; &unknown; &p:n-1.x;"},
      {"&;", "&amp;;"},
      {"&#;", "&amp;#;"},
      {"&#x;", "&amp;#x;"},
      {"&#12", "&amp;#12"},
      {"&#1a;", "&amp;#1a;"},
      {"&1a;", "&amp;1a;"},
      {"&a b;", "&amp;a b;"},
      {"&amp", "&amp;amp"},
      {"&\xC3\xA9t\xC3\xA9;", "&\xC3\xA9t\xC3\xA9;"},
      {"", ""},
  };
  for (const auto& c : cases) {
    int length = -1;
    xmlChar* out = EscapeLoneAmpersands(reinterpret_cast<const xmlChar*>(c.in), -1, &length);
    ASSERT_NE(out, nullptr) << c.in;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.out) << c.in;
    EXPECT_EQ(length, static_cast<int>(std::string(c.out).size()));
    xmlFree(out);
  }
  // A length stops the text, also inside a reference.
  xmlChar* cut = EscapeLoneAmpersands(reinterpret_cast<const xmlChar*>("x&amp;y"), 4, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cut)), "x&amp;am");
  xmlFree(cut);
  EXPECT_EQ(EscapeLoneAmpersands(nullptr, -1, nullptr), nullptr);
}

}  // namespace

// More than INT_MAX / 5 lone ampersands: escaped, the text would be longer
// than the library's int lengths count, so it is refused rather than cut.
// The text costs little memory: one 1 MiB block of '&' mapped over and over.
TEST(ContentText, EscapedTextBeyondAnIntIsRefused) {
  constexpr size_t kBlock = size_t{1} << 20;
  constexpr size_t kBlocks = 440;  // 461,373,440 bytes; escaped, 5 times that
  const size_t size = kBlocks * kBlock;
  void* base = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) GTEST_SKIP() << "no address space for the long text";
  int fd = memfd_create("ampersands", 0);
  bool mapped = fd >= 0 && ftruncate(fd, kBlock) == 0;
  if (mapped) {
    void* fill = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    mapped = fill != MAP_FAILED;
    if (mapped) {
      std::memset(fill, '&', kBlock);
      munmap(fill, kBlock);
    }
  }
  for (size_t i = 0; i < kBlocks && mapped; ++i) {
    mapped = mmap(static_cast<char*>(base) + i * kBlock, kBlock, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) !=
             MAP_FAILED;
  }
  if (fd >= 0) close(fd);
  if (!mapped) {
    munmap(base, size);
    GTEST_SKIP() << "could not map the long text";
  }
  int length = -7;
  EXPECT_EQ(EscapeLoneAmpersands(static_cast<const xmlChar*>(base), static_cast<int>(size), &length), nullptr);
  EXPECT_EQ(length, -7);
  munmap(base, size);
}
