// The table template writer, reached as the host reaches it: the component
// library's service object 2, called by slot number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "framework/error.h"
#include "support/service_object_fixture.h"
#include "support/well_formed.h"

namespace {

class TableTemplate : public ServiceObjectTest<2> {
 protected:

  int SetTable(const WCHAR* name, const WCHAR* path) { return host::CallSlot<int>(m_object, 7, name, path); }
  int AddColumn(const WCHAR* name) { return host::CallSlot<int>(m_object, 8, name); }
  int Write(const WCHAR* file) { return host::CallSlot<int>(m_object, 9, file); }
  CXError* Error() { return host::CallSlot<CXError*>(m_object, 10); }

  // The file's UTF-16 text after its byte-order mark, which must be there.
  std::u16string Template(const std::string& relative) {
    std::string bytes = Get(relative);
    EXPECT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
  }
};

bool Contains(const std::u16string& text, const std::u16string& part) {
  return text.find(part) != std::u16string::npos;
}

}  // namespace

TEST_F(TableTemplate, IdentifiesItself) {
  EXPECT_EQ(host::CallSlot<int>(m_object, 0), 1);
  EXPECT_EQ(host::CallSlot<int>(m_object, 1), 1);
  EXPECT_EQ(host::CallSlot<int>(m_object, 2), 4);
}

TEST_F(TableTemplate, NamesAreSanitisedAndThePathEscaped) {
  EXPECT_EQ(SetTable(u"9 <Clients>/liste", u"/base/a&b[@n=\"x\"]"), 1);
  EXPECT_EQ(AddColumn(u"1er nom"), 1);
  EXPECT_EQ(AddColumn(u"ville"), 1);
  EXPECT_EQ(AddColumn(u"code\xDC00"), 1);  // a lone surrogate cannot be written
  ASSERT_EQ(Write(u"\\t.xsl"), 1);
  std::u16string text = Template("t.xsl");
  std::string why;
  EXPECT_TRUE(IsWellFormedXML(text, &why)) << why;
  EXPECT_TRUE(text.starts_with(u"<?xml version=\"1.0\" encoding=\"UTF-16\" ?> \r\n"));
  EXPECT_TRUE(Contains(text, u"<html xmlns:xsl=\"http://www.w3.org/TR/WD-xsl\">\r\n"));
  EXPECT_TRUE(Contains(text, u"size=\"+2\">___Clients_/liste</font>"));
  EXPECT_TRUE(Contains(text, u"<xsl:for-each select=\"/base/a&amp;b[@n=&quot;x&quot;]/___Clients_/liste\">\r\n  <tr>\r\n"));
  EXPECT_TRUE(Contains(text, u"<b>_er_nom</b>"));
  EXPECT_TRUE(Contains(text, u"<td bgcolor=\"C9E3ED\"><font face=\"Tahoma\" size=\"-1\"><xsl:value-of select=\"_er_nom\" />"));
  EXPECT_TRUE(Contains(text, u"<td bgcolor=\"EFEFEF\"><font face=\"Tahoma\" size=\"-1\"><xsl:value-of select=\"ville\" />"));
  EXPECT_TRUE(Contains(text, u"select=\"code_\""));
  EXPECT_TRUE(text.ends_with(u"  </tr>\r\n</xsl:for-each>\r\n</table>\r\n</center>\r\n</body>\r\n</html>\r\n"));

  // A second SetTable extends the name (sanitised on its own: a leading digit
  // becomes "_"); writing again replaces the file.
  EXPECT_EQ(SetTable(u"2", u"p"), 1);
  ASSERT_EQ(Write(u"\\t.xsl"), 1);
  EXPECT_TRUE(Contains(Template("t.xsl"), u"select=\"p/___Clients_/liste_\""));
}

TEST_F(TableTemplate, ApplyingItMakesTheTable) {
  SetTable(u"client", u"/clients");
  AddColumn(u"nom");
  AddColumn(u"ville");
  ASSERT_EQ(Write(u"\\t.xsl"), 1);
  // The template's draft namespace is swapped for the standard one here only,
  // so that a standard processor can apply it.
  std::u16string text = Template("t.xsl");
  const std::u16string draft = u"xmlns:xsl=\"http://www.w3.org/TR/WD-xsl\"";
  text.replace(text.find(draft), draft.size(),
               u"xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xsl:version=\"1.0\"");
  std::string utf16le("\xFF\xFE", 2);
  for (char16_t c : text) utf16le += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  std::ofstream(Host("standard.xsl"), std::ios::binary) << utf16le;
  Put("data.xml",
      "<clients><client><nom>Ana</nom><ville>Lyon</ville></client>"
      "<client><nom>Bo</nom><ville>Metz</ville></client></clients>");
  std::string command = "xsltproc " + Host("standard.xsl").string() + " " + Host("data.xml").string();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string html;
  char chunk[512];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) html.append(chunk, n);
  ASSERT_EQ(pclose(pipe), 0) << "xsltproc failed: " << html;
  EXPECT_NE(html.find("<b>nom</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("<font face=\"Tahoma\" size=\"-1\">Ana</font>"), std::string::npos) << html;
  EXPECT_NE(html.find("<font face=\"Tahoma\" size=\"-1\">Metz</font>"), std::string::npos) << html;
}

TEST_F(TableTemplate, FailuresLeaveTheStreamsError) {
  SetTable(u"t", u"p");
  EXPECT_EQ(Write(u"\\missing\\t.xsl"), 0);
  CXError* error = Error();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetLevel(), kErrorLevelSevere);
  EXPECT_EQ(error->GetSystemCode(), 3u);  // the folder is not there
  ASSERT_EQ(error->GetMessageNumberCount(), 1);
  EXPECT_EQ(error->GetMessageNumber(0), 28140u);
  // A later success leaves no stale error behind.
  EXPECT_EQ(Write(u"\\t.xsl"), 1);
  EXPECT_EQ(Error()->GetLevel(), kErrorLevelNone);
  EXPECT_EQ(Write(nullptr), 0);

  // A write that fails half-way is reported with the stream's error; what was
  // written before stays in the file.
  PlatformSetWriteLimit(100);
  EXPECT_EQ(Write(u"\\t.xsl"), 0);
  PlatformSetWriteLimit(-1);
  EXPECT_EQ(Error()->GetSystemCode(), static_cast<DWORD>(ERROR_DISK_FULL));
  ASSERT_EQ(Error()->GetMessageNumberCount(), 1);
  EXPECT_EQ(Error()->GetMessageNumber(0), 28008u);
  EXPECT_EQ(Get("t.xsl").size(), 100u);
}
