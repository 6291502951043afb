// The export writer, reached as the host reaches it: the component library's
// service object 0, called by slot number with the host's item records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "component/xml_file_generator.h"
#include "support/service_object_fixture.h"
#include "support/well_formed.h"

namespace {

// A host item object that reports a type and, for type 14, a text.
class FakeItemObject : public IXExportItemObject {
 public:
  FakeItemObject(int32_t type, const WCHAR* text) : m_type(type), m_text(text) {}
  void Reserved0() override {}
  void Reserved1() override {}
  void Reserved2() override {}
  int32_t GetType() override { return m_type; }
  void Reserved4() override {}
  void Reserved5() override {}
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  void Reserved9() override {}
  void Reserved10() override {}
  void Reserved11() override {}
  void Reserved12() override {}
  void Reserved13() override {}
  void Reserved14() override {}
  void Reserved15() override {}
  void Reserved16() override {}
  void Reserved17() override {}
  const WCHAR* GetText() override { return m_text; }

 private:
  int32_t m_type;
  const WCHAR* m_text;
};

ExportItem Item(int32_t kind, const WCHAR* text, const WCHAR* image = nullptr,
                IXExportItemObject* object = nullptr) {
  ExportItem item;
  std::memset(&item, 0x5A, sizeof item);  // the host's own bytes
  item.kind = kind;
  item.text = text;
  item.image = image;
  item.object = object;
  return item;
}

class Export : public ServiceObjectTest<0> {
 protected:
  void SetUp() override {
    ServiceObjectTest::SetUp();
    m_file = u"\\Export.xml";
  }

  int Begin() { return host::CallSlot<int>(m_object, 7, m_file.c_str()); }
  int Add(ExportItem item) { return host::CallSlot<int>(m_object, 8, &item); }
  int Save() { return host::CallSlot<int>(m_object, 9); }
  std::string Saved() {
    return Get("Export.xml");
  }

  std::u16string m_file;
};

}  // namespace

TEST_F(Export, SlotAnswers) {
  const int expected[] = {4, 1, 4};
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(host::CallSlot<int>(m_object, slot), expected[slot]);
  for (int slot = 10; slot < 13; ++slot) EXPECT_EQ(host::CallSlot<int>(m_object, slot), 1);
  for (int slot = 13; slot < 15; ++slot) EXPECT_EQ(host::CallSlot<int>(m_object, slot), 0);
  // Before Begin there is nothing to add to or save.
  EXPECT_EQ(Add(Item(1, u"x")), 0);
  EXPECT_EQ(Save(), 0);
}

TEST_F(Export, KindsMakeTheirElementsInCallOrder) {
  ASSERT_EQ(Begin(), 1);
  struct Case {
    int32_t kind;
    int answer;
  };
  const Case cases[] = {{-1, 0}, {0, 1}, {3, 1}, {5, 1}, {19, 1}, {20, 1}, {25, 1}, {28, 1}, {29, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Add(Item(c.kind, u"t", u"i.png")), c.answer) << c.kind;
  }
  EXPECT_EQ(Add(Item(2, nullptr)), 1);
  EXPECT_EQ(Add(Item(1, u"caf\u00e9 \u20ac <&>")), 1);
  ASSERT_EQ(Save(), 1);
  std::string file = Saved();
  std::string why;
  EXPECT_TRUE(IsWellFormedXMLBytes(file, &why)) << why;
  EXPECT_EQ(file,
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
            "<DOCUMENT>\n"
            "  <TEXT>t</TEXT>\n"
            "  <TEXT>t</TEXT>\n"
            "  <IMAGE>i.png</IMAGE>\n"
            "  <TEXT/>\n"
            "  <TEXT>caf\xE9 &#8364; &lt;&amp;&gt;</TEXT>\n"
            "</DOCUMENT>\n");
}

TEST_F(Export, TextObjectsAndRefusedTexts) {
  ASSERT_EQ(Begin(), 1);
  FakeItemObject carrier(14, u"du texte");
  ExportItem item = Item(0, u"propre", nullptr, &carrier);
  EXPECT_EQ(host::CallSlot<int>(m_object, 8, &item), 1);
  // The record now holds the object's text and no object, as the host reads it.
  EXPECT_EQ(item.object, nullptr);
  EXPECT_EQ(std::u16string(item.text), u"du texte");
  EXPECT_EQ(item.hostMiddle[0], 0x5A);

  FakeItemObject other(7, u"ignored");
  EXPECT_EQ(Add(Item(0, u"seul", nullptr, &other)), 0);  // its own element is still added
  // Characters an XML file cannot hold are refused, and nothing is added.
  EXPECT_EQ(Add(Item(1, u"a\x0001")), 0);
  EXPECT_EQ(Add(Item(1, u"b\xDC00")), 0);
  ASSERT_EQ(Save(), 1);
  std::string file = Saved();
  EXPECT_NE(file.find("<TEXT>propre</TEXT>\n  <TEXT>du texte</TEXT>\n  <TEXT>seul</TEXT>\n</DOCUMENT>"),
            std::string::npos)
      << file;

  m_file = u"\\missing\\export.xml";
  ASSERT_EQ(Begin(), 1);
  EXPECT_EQ(Save(), 0);
}
