// The chart's parameters as XML text (grSaveParameter, grLoadParameter) and
// the parameters the host persisted, through the host with the real XML
// component serving "XMLDoc". A second parser (expat) reads what is saved.
#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/chart_peer.h"
#include "support/chart_component.h"

namespace {

using chart_test::B;
using chart_test::N;
using chart_test::T;
using host::HostValue;

// What expat sees of a saved text: the declared encoding, the root, its
// children with their texts, and the member names and texts of elements
// that have children.
struct Outline {
  // Starts empty and is filled by OnDeclaration, so a text without an XML declaration leaves it
  // empty as well.
  std::string encoding;
  std::string root;
  std::vector<std::string> elements;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<std::string>> members;
  // Keyed by child element, then by member; a member name repeated inside one element would have
  // its texts joined here.
  std::map<std::string, std::map<std::string, std::string>> memberTexts;

  // Number of elements open at the moment: 0 before the root, 1 inside the root, 2 inside one of
  // its children, 3 inside a member. OnStart tests it before counting the new element, OnText
  // after, so the same element is 1 to the former and 2 to the latter.
  int depth = 0;
  std::string element;
  std::string member;
};

// Expat passes a null encoding when the declaration names none; a std::string cannot be assigned
// from null, hence the empty text.
void OnDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
  static_cast<Outline*>(data)->encoding = encoding != nullptr ? encoding : "";
}

void OnStart(void* data, const XML_Char* name, const XML_Char**) {
  auto* o = static_cast<Outline*>(data);
  if (o->depth == 0) o->root = name;
  if (o->depth == 1) {
    o->element = name;
    o->elements.push_back(name);
    // The lookup alone creates an empty entry, so texts.at() finds an element that has no
    // character data instead of throwing.
    o->texts[name];
  }
  if (o->depth == 2) {
    o->member = name;
    o->members[o->element].push_back(name);
  }
  ++o->depth;
}

// Only the depth goes back. The element and member names stay set, which does no harm because
// OnText chooses its target by depth.
void OnEnd(void* data, const XML_Char*) { --static_cast<Outline*>(data)->depth; }

void OnText(void* data, const XML_Char* s, int length) {
  auto* o = static_cast<Outline*>(data);
  if (o->depth == 2) o->texts[o->element].append(s, length);
  if (o->depth == 3) o->memberTexts[o->element][o->member].append(s, length);
}

// Expat reads the host text as UTF-16 whatever the declaration says.
Outline Parse(const std::u16string& text) {
  Outline outline;
  XML_Parser parser = XML_ParserCreate("UTF-16LE");
  XML_SetUserData(parser, &outline);
  XML_SetXmlDeclHandler(parser, OnDeclaration);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  // The final 1 says that no more input follows, so an element left open is an error here. A
  // failed parse marks the test as failed but still returns the part of the outline read so far.
  const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
  EXPECT_TRUE(parsed) << XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return outline;
}

// Compared as a whole with the saved elements, so order, count and spelling all matter; the
// spellings are those of the saved text and must not be corrected.
const std::vector<std::string> kElements = {
    "Type",         "Titre",        "PositionTitre",  "PosLegende",   "Espacement",
    "Profondeur",   "Degrade",      "AxeHDroite",     "AxeVHaut",     "AxeXOrizontal",
    "QuadrillageX", "QuadrillageY", "PoliceLabel",    "PoliceAxe",    "PoliceLegende",
    "PoliceTitre",  "CouleurLabel", "CouleureAxe",    "CouleurLegende", "CouleurTitre",
    "Lissage"};
// The names are those of the Windows LOGFONT structure, in its order but without lfOrientation.
const std::vector<std::string> kFontMembers = {
    "lfHeight", "lfWidth",        "lfEscapement",    "lfWeight",  "lfItalic",
    "lfUnderline", "lfStrikeOut", "lfCharSet",       "lfOutPrecision",
    "lfClipPrecision", "lfQuality", "lfPitchAndFamily", "lfFaceName"};

// The children are inserted as they are, so a caller must escape any markup characters in its
// values. No XML declaration is written, which means loading has to work without one.
std::u16string Document(const std::u16string& children) {
  return u"<Kalder_Graphe>" + children + u"</Kalder_Graphe>";
}

std::u16string Font(const std::u16string& element, const std::u16string& members) {
  return u"<" + element + u">" + members + u"</" + element + u">";
}

// Every test starts with chart "Ventes" of type 1, created after the XML documents are served.
// Tests change it through host calls and observe it with Saved and Load.
class ChartParameters : public chart_test::ChartComponent {
 protected:
  void SetUp() override {
    ChartComponent::SetUp();
    ServeXMLDocuments();
    Value(u"grCreate", {T(u"Ventes"), N(1)});
  }
  void TearDown() override {
    // The base class tears down first, so the XML documents are still being served while it does.
    ChartComponent::TearDown();
    StopXMLDocuments();
  }

  // Draws (the requested block becomes the applied one; no destination
  // unless the test gives one) and answers the saved text.
  std::u16string Saved(const char16_t* chart = u"Ventes", uint32_t draw_error = 60001u) {
    // A draw without a destination reports 60001, yet the block is applied all the same; the tests
    // depend on that. A chart that has a destination passes 0 instead.
    EXPECT_EQ(ErrorOf(u"grDraw", {T(chart)}), draw_error);
    return Value(u"grSaveParameter", {T(chart)}).text;
  }
  // grLoadParameter's answer, expecting no error.
  bool Load(const std::u16string& text, const char16_t* chart = u"Ventes") {
    return Value(u"grLoadParameter", {T(chart), T(text.c_str())}) == B(true);
  }
};

TEST_F(ChartParameters, SavedTextHasEveryElementInOrder) {
  // The title mixes markup characters with accented letters: it only comes back from expat
  // unchanged if saving escapes the first and keeps the second.
  Value(u"grTitre", {T(u"Ventes"), T(u"Chiffre <d'affaires> & \u00e9t\u00e9"), N(3)});
  const std::u16string text = Saved();
  EXPECT_EQ(text.rfind(u"<?xml", 0), 0u);
  const Outline o = Parse(text);
  EXPECT_EQ(o.encoding, "ISO-8859-1");
  EXPECT_EQ(o.root, "Kalder_Graphe");
  EXPECT_EQ(o.elements, kElements);
  for (const char* font : {"PoliceLabel", "PoliceAxe", "PoliceLegende", "PoliceTitre"}) {
    EXPECT_EQ(o.members.at(font), kFontMembers) << font;
    // Empty text on a font element shows that nothing, not even a line break, stands between its
    // members.
    EXPECT_EQ(o.texts.at(font), "") << font;
  }
  EXPECT_EQ(o.texts.at("Type"), "1");
  EXPECT_EQ(o.texts.at("Titre"), "Chiffre <d'affaires> & \xc3\xa9t\xc3\xa9");
  EXPECT_EQ(o.texts.at("PositionTitre"), "3");
  EXPECT_EQ(o.memberTexts.at("PoliceTitre").at("lfFaceName"), "Arial");
}

// A document with a value for every element, loaded, drawn and saved again,
// and the saved text loaded into a new chart: both save the same text.
TEST_F(ChartParameters, SaveThenLoadRoundTrips) {
  const std::u16string font = u"<lfHeight>-13</lfHeight><lfWidth>2</lfWidth><lfEscapement>900</lfEscapement>"
                              u"<lfWeight>700</lfWeight><lfItalic>1</lfItalic><lfUnderline>1</lfUnderline>"
                              u"<lfStrikeOut>0</lfStrikeOut><lfCharSet>238</lfCharSet>"
                              u"<lfOutPrecision>3</lfOutPrecision><lfClipPrecision>2</lfClipPrecision>"
                              u"<lfQuality>1</lfQuality><lfPitchAndFamily>34</lfPitchAndFamily>"
                              u"<lfFaceName>Courier \u00e9</lfFaceName>";
  ASSERT_TRUE(Load(Document(
      u"<Type>5</Type><Titre>Achats \u00e0 terme</Titre><PositionTitre>4</PositionTitre>"
      u"<PosLegende>2</PosLegende><Espacement>12</Espacement><Profondeur>9</Profondeur>"
      u"<Degrade>1</Degrade><AxeHDroite>0</AxeHDroite><AxeVHaut>0</AxeVHaut>"
      u"<AxeXOrizontal>0</AxeXOrizontal><QuadrillageX>1</QuadrillageX><QuadrillageY>1</QuadrillageY>" +
      Font(u"PoliceLabel", font) + Font(u"PoliceAxe", font) + Font(u"PoliceLegende", font) +
      Font(u"PoliceTitre", font) +
      u"<CouleurLabel>255</CouleurLabel><CouleureAxe>65280</CouleureAxe>"
      u"<CouleurLegende>16711680</CouleurLegende><CouleurTitre>-1</CouleurTitre><Lissage>1</Lissage>")));
  // Set before saving, so that the copy can show below that this colour did not travel with the
  // text.
  Value(u"grColor", {T(u"Ventes"), N(2), N(0x123456)});
  const std::u16string first = Saved();
  const Outline o = Parse(first);
  // These values are checked one by one because comparing the two saved texts is not enough: if
  // loading ignored everything, both charts would save the same defaults.
  EXPECT_EQ(o.texts.at("Type"), "5");
  EXPECT_EQ(o.texts.at("PosLegende"), "2");
  EXPECT_EQ(o.texts.at("AxeXOrizontal"), "0");
  EXPECT_EQ(o.texts.at("CouleurTitre"), "-1");
  EXPECT_EQ(o.memberTexts.at("PoliceAxe").at("lfCharSet"), "238");
  EXPECT_EQ(o.memberTexts.at("PoliceAxe").at("lfFaceName"), "Courier \xc3\xa9");

  Value(u"grCreate", {T(u"Copie"), N(1)});
  ASSERT_TRUE(Load(first, u"Copie"));
  // The copy was created with type 1, so equal texts also require the load to have changed its
  // type to 5.
  EXPECT_EQ(Saved(u"Copie"), first);
  EXPECT_EQ(Value(u"grType", {T(u"Copie")}), N(5));
  // Colours 0-7 are not part of the parameters.
  EXPECT_NE(Value(u"grColor", {T(u"Copie"), N(2)}), N(0x123456));
  EXPECT_EQ(Value(u"grColor", {T(u"Ventes"), N(2)}), N(0x123456));
}

TEST_F(ChartParameters, LoadingReadsWhatTheDocumentHolds) {
  struct Row {
    const char* what;
    std::u16string children;
    std::map<std::string, std::string> saved;  // element texts after drawing
  };
  const std::u16string face40(40, u'F');
  // The large depth tests two limits at once: -99999999999 is below the int32 range, and the size
  // of the smallest int32, 2147483648, does not fit either, so 2147483647 is expected. In the
  // boolean row any value other than 0, even -5, is saved as 1.
  const std::vector<Row> rows = {
      {"any order", u"<Lissage>1</Lissage><Espacement>4</Espacement><Type>2</Type>",
       {{"Lissage", "1"}, {"Espacement", "4"}, {"Type", "2"}}},
      {"depth is a size", u"<Profondeur>-7</Profondeur>", {{"Profondeur", "7"}}},
      {"numbers saturate", u"<Espacement>99999999999</Espacement><Profondeur>-99999999999</Profondeur>",
       {{"Espacement", "2147483647"}, {"Profondeur", "2147483647"}}},
      {"booleans", u"<Degrade>-5</Degrade><QuadrillageY>0</QuadrillageY>",
       {{"Degrade", "1"}, {"QuadrillageY", "0"}}},
      {"an empty element reads as 0", u"<Espacement/>", {{"Espacement", "0"}}},
      {"no element changes nothing", u"", {{"Type", "1"}, {"Espacement", "10"}}},
  };
  for (const Row& row : rows) {
    // Creating the chart again brings back the defaults. Without it the last row would see values
    // left by earlier rows instead of type 1 and spacing 10.
    Value(u"grCreate", {T(u"Ventes"), N(1)});
    EXPECT_TRUE(Load(Document(row.children))) << row.what;
    const Outline o = Parse(Saved());
    for (const auto& [element, text] : row.saved) EXPECT_EQ(o.texts.at(element), text) << row.what;
  }
}

TEST_F(ChartParameters, FontElements) {
  const std::u16string face40(40, u'F');
  // Read before anything is loaded, as the reference for a font record that must stay untouched.
  const std::string defaults = Parse(Saved()).memberTexts.at("PoliceLegende").at("lfFaceName");
  // Without a face name the record stays; a long one is cut to 31; a
  // missing member is 0 and byte members keep their low 8 bits.
  ASSERT_TRUE(Load(Document(Font(u"PoliceLegende", u"<lfHeight>20</lfHeight>") +
                            Font(u"PoliceTitre", u"<lfItalic>257</lfItalic><lfFaceName>" + face40 +
                                                     u"</lfFaceName>"))));
  const Outline o = Parse(Saved());
  EXPECT_EQ(o.memberTexts.at("PoliceLegende").at("lfFaceName"), defaults);
  // The height was in the document, but without a face name the whole record is ignored, not only
  // the face.
  EXPECT_NE(o.memberTexts.at("PoliceLegende").at("lfHeight"), "20");
  EXPECT_EQ(o.memberTexts.at("PoliceTitre").at("lfFaceName"), std::string(31, 'F'));
  // 257 is 0x101, whose low 8 bits are 1.
  EXPECT_EQ(o.memberTexts.at("PoliceTitre").at("lfItalic"), "1");
  // Zero rather than the earlier height: a font element with a face name replaces the whole record
  // and does not merge into it.
  EXPECT_EQ(o.memberTexts.at("PoliceTitre").at("lfHeight"), "0");
  EXPECT_EQ(o.memberTexts.at("PoliceTitre").at("lfWeight"), "0");
}

TEST_F(ChartParameters, RefusedAndUnreadableTexts) {
  // A type out of range is refused by its setter: 60003 once, the rest read.
  host::CallResult r = Call(u"grChargeParam\u00e8tre", {T(u"Ventes"), T(Document(u"<Type>25</Type><Espacement>6</Espacement>").c_str())});
  EXPECT_EQ(r.error.identifier, 60003u);
  // The load still answers true, since the text itself could be read; only the one setter refused
  // its value.
  EXPECT_EQ(r.value, B(true));
  const Outline o = Parse(Saved());
  EXPECT_EQ(o.texts.at("Type"), "1");
  EXPECT_EQ(o.texts.at("Espacement"), "6");
  // Texts that do not parse answer false and change nothing, without error.
  for (const char16_t* text : {u"", u"<Kalder_Graphe><Type>2</Type>", u"pas du XML"}) {
    // The second text breaks off after a complete Type element, so the 2 must not reach the chart
    // before the parse is known to have succeeded.
    EXPECT_FALSE(Load(text));
    EXPECT_EQ(Parse(Saved()).texts.at("Type"), "1");
  }
}

TEST_F(ChartParameters, WithoutTheDocumentObjectBothFail) {
  // With the object withdrawn each function reports 60015 and answers the empty value of its own
  // type: an empty text or false.
  h.ServeXMLDoc(nullptr);
  host::CallResult saved = Call(u"grSaveParameter", {T(u"Ventes")});
  EXPECT_EQ(saved.error.identifier, 60015u);
  EXPECT_EQ(saved.value.text, u"");
  host::CallResult loaded = Call(u"grLoadParameter", {T(u"Ventes"), T(u"<Kalder_Graphe/>")});
  EXPECT_EQ(loaded.error.identifier, 60015u);
  EXPECT_EQ(loaded.value, B(false));
}

// ---- persisted parameters ----

constexpr const char16_t* kKey = u"FEN_Stats.IMG_Ventes\\KRGRF\\Ventes";

// The type times 100 plus the sum of the title's UTF-16 units. Type 1 with "Ventes" gives 100 +
// 629 = 729; type 2 gives 829, and the title "Achats" with type 1 gives 696. The sum is unsigned
// so that overflow is well defined, and only the result is turned into a signed number.
int32_t Checksum(int32_t type, const std::u16string& title) {
  uint32_t sum = 0;
  for (char16_t c : title) sum += c;
  return static_cast<int32_t>(static_cast<uint32_t>(type) * 100 + sum);
}

class PersistedParameters : public ChartParameters {
 protected:
  void SetUp() override {
    ChartParameters::SetUp();
    Persist(true);
  }
  // The chart made again, with or without persistence, drawing into the
  // control and titled "Ventes".
  void Persist(bool persist) {
    // Creating the chart again discards its title and destination, so both are set anew. The title
    // matters doubly, because it is part of the checksum.
    Value(u"grCreate", {T(u"Ventes"), N(1), B(persist)});
    Value(u"grDestinationControl", {T(u"Ventes"), HostValue::Control(u"FEN_Stats.IMG_Ventes")});
    Value(u"grTitle", {T(u"Ventes"), T(u"Ventes")});
  }
  // Stores a checksum together with a spacing of 42. The default is 10, so the spacing saved after
  // a draw tells whether the stored parameters were applied.
  void Seed(const std::u16string& checksum) {
    h.Persistence().Set(kKey, u"CheckSum", checksum);
    h.Persistence().Set(kKey, u"Parametres", Document(u"<Espacement>42</Espacement>"));
  }
  // Draws before it reads, and that draw is what applies the stored parameters. It expects error
  // 0, because Persist has given the chart a control to draw into.
  std::string Spacing() { return Parse(Saved(u"Ventes", 0u)).texts.at("Espacement"); }
};

TEST_F(PersistedParameters, AppliedWhenTheChecksumMatches) {
  EXPECT_EQ(h.Persistence().LiveServices(), 1);
  EXPECT_EQ(h.Persistence().LastOwner(), static_cast<void*>(h.VM()));
  Seed(std::u16string(u"") + host::UTF8ToUTF16(std::to_string(Checksum(1, u"Ventes"))));
  EXPECT_EQ(Spacing(), "42");
  // Applied again before each drawing.
  Load(Document(u"<Espacement>3</Espacement>"));
  // The load changed neither type nor title, so the checksum still matches and the stored 42
  // replaces the loaded 3.
  EXPECT_EQ(Spacing(), "42");
}

// The checksum wraps modulo 2^32 and is compared as signed decimal text.
// Another component's draw through the chart handle applies them too, and
// draws into the control.
TEST_F(PersistedParameters, AppliedWhenAHandleDraws) {
  Seed(host::UTF8ToUTF16(std::to_string(Checksum(1, u"Ventes"))));
  h.Program().chartProxy = component->Proxy();
  {
    // The inner block ends the peer's life before the results are checked. Within it the chart
    // handle is released before the manager it was obtained from.
    host::ChartPeer peer(*component);
    void* manager = peer.Manager(h.VM(), nullptr, false);
    ASSERT_NE(manager, nullptr);
    void* handle = host::ChartPeer::FindChart(manager, u"Ventes");
    ASSERT_NE(handle, nullptr);
    host::ChartPeer::Draw(handle, h.VM());
    host::ChartPeer::ReleaseChart(manager, handle);
    host::ChartPeer::ManagerRelease(manager);
  }
  // The saved text is the applied block's: the handle's draw applied it.
  EXPECT_EQ(Parse(Value(u"grSaveParameter", {T(u"Ventes")}).text).texts.at("Espacement"), "42");
  const std::vector<int32_t>& calls = h.FindControl(u"FEN_Stats.IMG_Ventes").Control().SlotCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), 132), 1);
}

TEST_F(PersistedParameters, TheChecksumOfALongTitleWraps) {
  // 40000 units of 65533 and the 100 for type 1 add up to 2621320100. That is more than the
  // largest int32, so as a signed number it reads -1673647196.
  const std::u16string title(40000, u'\uFFFD');
  Value(u"grTitle", {T(u"Ventes"), T(title.c_str())});
  const int32_t checksum = Checksum(1, title);
  // Guards the test's own premise: with a shorter title the checksum would stay positive and the
  // signed comparison would go untested.
  ASSERT_LT(checksum, 0);
  Seed(host::UTF8ToUTF16(std::to_string(checksum)));
  EXPECT_EQ(Spacing(), "42");
}

TEST_F(PersistedParameters, NotAppliedOtherwise) {
  const std::u16string checksum = host::UTF8ToUTF16(std::to_string(Checksum(1, u"Ventes")));
  struct Row {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Row> rows = {
      {"another title", [&] { Value(u"grTitle", {T(u"Ventes"), T(u"Achats")}); }},
      {"another type", [&] { Value(u"grType", {T(u"Ventes"), N(2)}); }},
      {"no checksum", [&] { h.Persistence().Clear(); }},
      {"empty parameters", [&] { h.Persistence().Set(kKey, u"Parametres", u""); }},
      {"made without persistence", [&] { Persist(false); }},
  };
  for (const Row& row : rows) {
    // Each row starts from a matching chart and store, since the row before may have changed the
    // title or type, or emptied the store. The change has to come after the seeding to take
    // effect.
    Persist(true);
    Seed(checksum);
    row.change();
    EXPECT_EQ(Spacing(), "10") << row.what;
  }
  // Holds because the last row made the chart again without persistence, which must also let go of
  // the previous chart's service. Another row placed after it would break this check.
  EXPECT_EQ(h.Persistence().LiveServices(), 0);
}

TEST_F(PersistedParameters, NeverReadInTheQuietHostMode) {
  Close();
  // The answer is set between closing and opening, so that the component already meets it when it
  // starts.
  h.SetExecutionAnswer(1, 30);
  Open();
  // Served again after the reopening because Spacing saves a text, and saving fails with 60015
  // without this object.
  h.ServeXMLDoc(xml.get());
  Persist(true);
  Seed(host::UTF8ToUTF16(std::to_string(Checksum(1, u"Ventes"))));
  // Counted after the chart is made, so only the draw is measured. The checksum matches, and the
  // unchanged count shows that the store was not consulted at all, rather than read and then
  // ignored.
  const int reads = h.Persistence().Reads();
  EXPECT_EQ(Spacing(), "10");
  EXPECT_EQ(h.Persistence().Reads(), reads);
}

}  // namespace
