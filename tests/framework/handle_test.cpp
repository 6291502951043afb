// What CXString and CXBuffer share: truncation at its boundary and
// assignment from the handle's own data, run on both kinds of handle.
#include "framework/handle.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/buffer.h"
#include "framework/string.h"
#include "support/string_heap_support.h"

namespace {

// Builds and reads either kind from an ASCII text, one unit a character.
struct TextKind {
  using Handle = CXString;
  using Unit = WCHAR;
  static std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
  static std::string Read(const CXString& s) {
    if (s.IsNull()) return {};
    EXPECT_EQ(s.Data()[s.Length()], 0) << "terminator";
    return std::string(s.Data(), s.Data() + s.Length());
  }
};

struct BytesKind {
  using Handle = CXBuffer;
  using Unit = BYTE;
  static std::basic_string<BYTE> Units(const std::string& ascii) {
    return std::basic_string<BYTE>(ascii.begin(), ascii.end());
  }
  static std::string Read(const CXBuffer& b) {
    return b.IsNull() ? std::string() : std::string(b.Data(), b.Data() + b.Length());
  }
};

template <class Kind>
class HandleTest : public StringHeapTest {
 protected:
  using Handle = typename Kind::Handle;
  static void Fill(Handle& handle, const std::string& ascii) {
    auto units = Kind::Units(ascii);
    ASSERT_EQ(handle.Assign(units.c_str(), static_cast<int32_t>(units.size())), kStringStatusOk);
  }
};

using Kinds = ::testing::Types<TextKind, BytesKind>;
TYPED_TEST_SUITE(HandleTest, Kinds);

TYPED_TEST(HandleTest, TruncateActsOnlyBelowTheCurrentLength) {
  struct Case {
    bool shared;
    int32_t length;
    std::string expected;
    bool newBlock;
  };
  const Case cases[] = {
      {false, -1, "abcdef", false}, {false, 0, "", false},     {false, 5, "abcde", false},
      {false, 6, "abcdef", false},  {false, 7, "abcdef", false}, {true, -1, "abcdef", false},
      {true, 0, "", true},          {true, 5, "abcde", true},    {true, 6, "abcdef", false},
      {true, 7, "abcdef", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.shared ? "shared, " : "unshared, ") << c.length);
    typename TestFixture::Handle h;
    this->Fill(h, "abcdef");
    h.Header()->flags |= kStringFlagHost;
    typename TestFixture::Handle other;
    if (c.shared) other = h;
    const void* before = h.Data();
    EXPECT_EQ(h.Truncate(c.length), kStringStatusOk);
    EXPECT_EQ(TypeParam::Read(h), c.expected);
    EXPECT_EQ(h.Data() != before, c.newBlock);
    if (c.shared) {
      EXPECT_EQ(TypeParam::Read(other), "abcdef");
    }
    const bool shortened = c.length >= 0 && c.length < 6;
    if (!c.newBlock) {
      EXPECT_EQ((h.Flags() & kStringFlagHost) != 0, !shortened) << "host bit cleared only by shortening";
    }
  }
}

TYPED_TEST(HandleTest, AssignFromItsOwnBlock) {
  using Unit = typename TypeParam::Unit;
  // Each case assigns count units read at offset of the handle's own data.
  struct Case {
    const char* name;
    bool shared;
    uint32_t offset, count;
    bool newBlock;
  };
  const Case cases[] = {
      {"itself", false, 0, 6, false},
      {"overlapping tail", false, 1, 3, false},
      {"shared tail", true, 2, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    typename TestFixture::Handle h;
    this->Fill(h, "abcdef");
    typename TestFixture::Handle other;
    if (c.shared) other = h;
    const Unit* before = h.Data();
    ASSERT_EQ(h.Assign(h.Data() + c.offset, static_cast<int32_t>(c.count)), kStringStatusOk);
    EXPECT_EQ(TypeParam::Read(h), std::string("abcdef").substr(c.offset, c.count));
    EXPECT_EQ(h.Data() != before, c.newBlock);
    if (c.shared) {
      EXPECT_EQ(TypeParam::Read(other), "abcdef");
    }
  }

  // A source that runs into the block's trailer needs a larger block: it is
  // copied out of the old block before that block goes (the sanitizer build
  // sees a read of a moved block).
  typename TestFixture::Handle h;
  const uint32_t fill = kSmallBlockCapacity / sizeof(Unit);
  this->Fill(h, std::string(fill, 'q'));
  ASSERT_EQ(h.Capacity(), kSmallBlockCapacity);
  const uint32_t past = fill + (sizeof(Unit) == 1 ? 2 : 1);  // the two zero bytes too
  ASSERT_EQ(h.Assign(h.Data(), static_cast<int32_t>(past)), kStringStatusOk);
  EXPECT_EQ(h.Capacity(), kMediumBlockCapacity);
  std::string expected(fill, 'q');
  expected.append(past - fill, '\0');
  EXPECT_EQ(TypeParam::Read(h), expected);

  // Shares of itself keep the block.
  h = h;
  h.AssignHandle(h.Data(), 4);
  EXPECT_EQ(TypeParam::Read(h), "qqqq");
  EXPECT_EQ(h.RefCount(), 1);
}

}  // namespace
