// The document object's files are the platform's: a handheld path names the
// same file for a load, for the DTD the document names beside it, and for a
// save, under the platform's root.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "support/service_object_fixture.h"

namespace {

class DocumentFiles : public ServiceObjectTest<1> {
 protected:
  int LoadFile(const WCHAR* file, int validate) { return host::CallSlot<int>(m_object, 7, file, validate, 0); }
  int SaveToFile(const WCHAR* file) {
    return host::CallSlot<int>(m_object, 20, file, static_cast<const char*>(nullptr));
  }
  std::u16string Messages() { return host::CallSlot<const WCHAR*>(m_object, 21); }
};

}  // namespace

TEST_F(DocumentFiles, LoadValidateAndSaveByHandheldPaths) {
  std::filesystem::create_directory(Host("Docs"));
  Put("Docs/r.dtd", "<!ELEMENT r (a)*><!ELEMENT a (#PCDATA)>");
  Put("Docs/good.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE r SYSTEM \"r.dtd\"><r><a>\xE9</a></r>");
  Put("Docs/bad.xml", "<!DOCTYPE r SYSTEM \"r.dtd\"><r><b/></r>");

  // Letter case does not matter on the handheld, and the DTD is found
  // beside the document.
  EXPECT_EQ(LoadFile(u"\\docs\\GOOD.xml", 1), 1) << std::string(Messages().begin(), Messages().end());
  xmlDocPtr doc = host::CallSlot<xmlDocPtr>(m_object, 24);
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(doc->extSubset, nullptr);  // read to validate
  // Not valid, but well-formed: it loads, and its DTD was read.
  EXPECT_EQ(LoadFile(u"\\Docs\\bad.xml", 1), 1);
  EXPECT_EQ(Messages().find(u"failed to load"), std::u16string::npos);
  EXPECT_EQ(LoadFile(u"\\Docs\\missing.xml", 0), 0);
  EXPECT_NE(Messages().find(u"failed to load external entity"), std::u16string::npos);

  ASSERT_EQ(LoadFile(u"\\Docs\\good.xml", 0), 1);
  ASSERT_EQ(SaveToFile(u"\\Docs\\copy.xml"), 1);
  std::string saved = Get("Docs/copy.xml");
  EXPECT_NE(saved.find("encoding=\"ISO-8859-1\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<a>\xE9</a>"), std::string::npos) << saved;
  EXPECT_EQ(SaveToFile(u"\\Nowhere\\copy.xml"), 0);
  EXPECT_NE(Messages().find(u"Cannot save"), std::u16string::npos);
}
