// The XML component's descriptor tables record by record, its error table
// and its message texts, against a transcription of what the host and the
// scripts expect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions_fixture.h"
#include "functions/functions_table.h"
#include "host/slot_call.h"

namespace {

using namespace xml_functions_test;

// A syntax: one letter per parameter (s wide text, S string handle,
// i integer, I flagged integer, b boolean, B buffer handle) and the result
// type byte.
struct Syntax {
  // One letter per parameter, so the length of the string is also the expected parameter count:
  // "ssi" stands for three parameters with the type words 0x12, 0x12 and 0x08.
  const char* parameters;
  // Compared as it stands, without a letter code. In the case tables the functions with 0x01 give
  // booleans and those with 0x13 give texts; 0x00 goes with XMLCancelSearch, which gives no value,
  // and 0x1F with XMLResult, which gives a number or a text depending on the query.
  uint8_t result;
};

// One expected row. Its place in the list is part of the expectation, because rows are paired by
// position and the index field must equal that position. A function inserted in the middle shifts
// all the later ones, including rows that functions_test.cpp reads by number, such as 14, 22, 24
// and 33.
struct Function {
  // Accented letters are written as byte escapes. A hex escape takes every hex digit that follows,
  // so the literal is split where the next letter could be one: "\xe9" "e" is two characters,
  // while "\xe9e" would be a single escape too large for a char.
  const char* french;  // code page 1252
  const char* english;
  // In table order: entry k is compared with syntax k of the record, so swapping two syntaxes
  // fails even when the set is the same.
  std::vector<Syntax> syntaxes;
};

// Maps a parameter letter to the type word of the record. The flagged integer is the plain one
// with bit 0x200 added: 0x0008 becomes 0x0208. There is no default label, so an unknown letter
// leaves the switch and reaches the failure below it.
uint16_t TypeWord(char letter) {
  switch (letter) {
    case 's': return 0x0012;
    case 'S': return 0x0013;
    case 'i': return 0x0008;
    case 'I': return 0x0208;
    case 'b': return 0x0001;
    case 'B': return 0x001C;
  }
  ADD_FAILURE() << "unknown parameter letter " << letter;
  // ADD_FAILURE records the failure but does not leave the function, so a value is still needed.
  // 0xFFFF equals none of the words above.
  return 0xFFFF;
}

// The list is built on the first call and handed out by reference, so the tests of the full and of
// the published table compare against the same rows. A new syntax also changes the total of 61
// that is checked separately.
const std::vector<Function>& ExpectedFunctions() {
  static const std::vector<Function> functions = {
    {"XMLDocument", "XMLDocument", {{"sS", 0x01}, {"s", 0x01}, {"sSi", 0x01}}},
    {"XMLTermine", "XMLClose", {{"s", 0x01}}},
    {"XMLNomEl\xe9" "ment", "XMLElementName", {{"s", 0x13}}},
    {"XMLDonn\xe9" "e", "XMLData", {{"s", 0x13}, {"ss", 0x13}, {"ssi", 0x13}}},
    {"XMLPremier", "XMLFirst", {{"s", 0x01}}},
    {"XMLPr\xe9" "c\xe9" "dent", "XMLPrevious", {{"s", 0x01}}},
    {"XMLSuivant", "XMLNext", {{"s", 0x01}}},
    {"XMLDernier", "XMLLast", {{"s", 0x01}}},
    {"XMLEnDehors", "XMLOut", {{"s", 0x01}}},
    {"XMLFils", "XMLChild", {{"s", 0x01}}},
    {"XMLRecherche", "XMLFind", {{"ss", 0x01}, {"ssi", 0x01}, {"ssii", 0x01}}},
    {"XMLNomParent", "XMLParentName", {{"s", 0x13}}},
    {"XMLParent", "XMLParent", {{"s", 0x01}}},
    {"XMLRacine", "XMLRoot", {{"s", 0x01}}},
    {"XMLAnnuleRecherche", "XMLCancelSearch", {{"s", 0x00}}},
    {"XMLTypeElement", "XMLElementType", {{"s", 0x08}}},
    {"XMLExtraitCha\xee" "ne", "XMLExtractString", {{"ss", 0x13}, {"ssi", 0x13}, {"ssii", 0x13}}},
    {"XMLTrouve", "XMLFound", {{"s", 0x01}}},
    {"XMLVersTexte", "XMLToText", {{"s", 0x13}}},
    {"TexteVersXML", "TextToXML", {{"s", 0x13}}},
    {"XMLModifie", "XMLModify", {{"ss", 0x01}}},
    {"XMLRenomme", "XMLRename", {{"ss", 0x01}}},
    {"XMLAjouteFils", "XMLAddChild", {{"ss", 0x01}, {"sss", 0x01}, {"sssb", 0x01}, {"siB", 0x01}}},
    {"XMLAjouteAttribut", "XMLAddAttribute", {{"ss", 0x01}, {"sss", 0x01}, {"sssb", 0x01}}},
    {"XMLIns\xe8" "reEl\xe9" "ment", "XMLInsertElement", {{"ss", 0x01}, {"sss", 0x01}, {"sssI", 0x01}, {"sssIb", 0x01}}},
    {"XMLSupprime", "XMLDelete", {{"s", 0x01}}},
    {"XMLExtraitDocument", "XMLExtractDocument", {{"ss", 0x01}}},
    {"XMLIns\xe8" "reDocument", "XMLInsertDocument", {{"ss", 0x01}, {"ssI", 0x01}}},
    {"XMLPosition", "XMLPath", {{"s", 0x13}}},
    {"XMLConstruitCha\xee" "ne", "XMLBuildString", {{"s", 0x13}, {"si", 0x13}, {"sii", 0x13}}},
    {"XMLSauvePosition", "XMLSavePosition", {{"s", 0x08}}},
    {"XMLRetourPosition", "XMLRestorePosition", {{"si", 0x01}, {"sii", 0x01}}},
    {"XMLEx\xe9" "cuteXPath", "XMLExecuteXPath", {{"ss", 0x01}}},
    {"XMLR\xe9" "sultat", "XMLResult", {{"s", 0x1F}}},
    {"XMLFilsExiste", "XMLChildExist", {{"s", 0x01}, {"si", 0x01}}},
    {"XMLNamespace", "XMLNamespace", {{"s", 0x13}}},
    {"XMLNamespaceURI", "XMLNamespaceURI", {{"s", 0x13}}},
    {"XMLLit", "XMLRead", {{"ss", 0x13}, {"sss", 0x13}}},
    {"XMLEcrit", "XMLWrite", {{"sss", 0x01}}},
  };
  return functions;
}

// Checks a table of count records against the expected list. The ASSERT macros leave only the
// function they stand in, which is why this returns void; a test that calls it would go on after a
// fatal failure, so the call is the last statement in both tests.
void ExpectFunctionTable(const FunctionEntry* table, int count) {
  const std::vector<Function>& expected = ExpectedFunctions();
  // Has to come before the loop: expected is indexed by the row of the checked table, and a longer
  // table would read past the end of the vector.
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  int syntaxes = 0;
  for (int row = 0; row < count; ++row) {
    const FunctionEntry& f = table[row];
    const Function& e = expected[row];
    // The checks below print only values. The trace adds the function name, and the inner one the
    // parameter letters, to every failure inside its scope.
    SCOPED_TRACE(e.english);
    EXPECT_STREQ(f.frenchName, e.french);
    EXPECT_STREQ(f.englishName, e.english);
    EXPECT_EQ(f.flags, 0x28000u);
    EXPECT_EQ(f.index, row);
    EXPECT_EQ(f.componentNumber, 4);
    // Fatal for the same reason as the row count: the loop runs over the expected syntaxes and
    // reads f.syntaxes[k], which must exist for each of them.
    ASSERT_EQ(f.overloadCount, e.syntaxes.size());
    for (size_t k = 0; k < e.syntaxes.size(); ++k) {
      SCOPED_TRACE(e.syntaxes[k].parameters);
      const SyntaxEntry& s = f.syntaxes[k];
      const std::string letters = e.syntaxes[k].parameters;
      EXPECT_NE(s.handler, nullptr);
      EXPECT_EQ(s.parameterCount, letters.size());
      EXPECT_EQ(s.resultType, e.syntaxes[k].result);
      // All 11 type slots are compared, not just the used ones. For "sS" slot 0 must be 0x12, slot
      // 1 must be 0x13, and slots 2 to 10 must be 0.
      for (size_t t = 0; t < 11; ++t)
        EXPECT_EQ(s.parameterTypes[t], t < letters.size() ? TypeWord(letters[t]) : 0) << t;
      ++syntaxes;
    }
  }
  // The sum over all 39 rows, a cross-check on the transcription itself: a syntax dropped from
  // both the table and the list would pass the comparisons above but not this one.
  EXPECT_EQ(syntaxes, 61);
}

// Reads the table directly by its symbol, so it needs no loaded component and does without the
// fixture.
TEST(XMLFunctionRecords, FullTableRecordByRecord) {
  ExpectFunctionTable(xml::gXMLFunctions, xml::kXMLFunctionCount);
}

// The same expectation applied to what the loaded component reports, pointer and count alike. It
// holds only as long as no row of the full table is left out of the published one.
TEST_F(XMLFunctions, PublishedTableRecordByRecord) {
  ExpectFunctionTable(component->Functions(), component->Info(kInfoFunctionCount));
}

// Constants are matched by position, since values repeat between groups: XMLTag, XMLExact and
// xHTML are all 1. Some are bits that calls add up; the search tests pass 2 | 16 for "starts with,
// ignoring case".
TEST(XMLFunctionRecords, Constants) {
  struct Constant {
    const char* french;  // code page 1252
    const char* english;
    intptr_t value;
    // Two values occur, 0x10 and 0x110, which differ by the bit 0x100. Five rows carry that bit:
    // XMLCurrentPosition, XMLNoHeader and the three XMLRP constants.
    uint32_t kind;
  } expected[] = {
    {"XMLBalise", "XMLTag", 1, 0x10},
    {"XMLAttribut", "XMLAttribute", 2, 0x10},
    {"XMLValeur", "XMLValue", 4, 0x10},
    {"XMLSousEl\xe9" "ment", "XMLChildItem", 16, 0x10},
    {"XMLNiveauCourant", "XMLCurrentLevel", 32, 0x10},
    {"XMLContinue", "XMLContinue", 64, 0x10},
    {"XMLExact", "XMLExact", 1, 0x10},
    {"XMLCommencePar", "XMLStartWith", 2, 0x10},
    {"XMLContient", "XMLContains", 4, 0x10},
    {"XMLIgnoreLaCasse", "XMLIgnoreCase", 16, 0x10},
    {"XMLErreur", "XMLError", -1, 0x10},
    {"XMLEl\xe9" "ment", "XMLElement", 3, 0x10},
    {"XMLPositionCourante", "XMLCurrentPosition", 1, 0x110},
    {"XMLSansEnt\xea" "te", "XMLNoHeader", 2, 0x110},
    {"XMLDocumentD\xe9" "faut", "XMLDocumentDefault", 0, 0x10},
    {"XMLEl\xe9" "mentPr\xe9" "c\xe9" "dent", "XMLPreviousElement", 1, 0x10},
    {"XMLEl\xe9" "mentSuivant", "XMLNextElement", 2, 0x10},
    {"XMLRPD\xe9" "faut", "XMLRPDefault", 4, 0x110},
    {"XMLRPConserve", "XMLRPKeep", 2, 0x110},
    {"XMLRPFiltre", "XMLRPFilter", 8, 0x110},
    {"XMLEncodageAucun", "XMLNoEncoding", 1, 0x10},
    {"XMLEncodageUTF8", "XMLEncodingUTF8", 2, 0x10},
    {"XMLEncodageUTF16", "XMLEncodingUTF16", 3, 0x10},
    {"XMLEncodageIso8859_1", "XMLEncodingIso8859_1", 6, 0x10},
    {"XMLEncodageIso8859_2", "XMLEncodingIso8859_2", 7, 0x10},
    {"XMLEncodageIso8859_3", "XMLEncodingIso8859_3", 8, 0x10},
    {"XMLEncodageIso8859_4", "XMLEncodingIso8859_4", 9, 0x10},
    {"XMLEncodageIso8859_5", "XMLEncodingIso8859_5", 10, 0x10},
    {"XMLEncodageIso8859_6", "XMLEncodingIso8859_6", 11, 0x10},
    {"XMLEncodageIso8859_7", "XMLEncodingIso8859_7", 12, 0x10},
    {"XMLEncodageIso8859_8", "XMLEncodingIso8859_8", 13, 0x10},
    {"XMLEncodageIso8859_9", "XMLEncodingIso8859_9", 14, 0x10},
    {"xHTML", "xHTML", 1, 0x10},
    {"XMLAvecNamespace", "XMLWithNamespace", 32, 0x10},
    {"CDATA", "CDATA", 4, 0x10},
  };
  // Keeps the loop inside expected, whose size is taken from the initializer.
  ASSERT_EQ(xml::kXMLConstantCount, static_cast<int32_t>(std::size(expected)));
  for (int k = 0; k < xml::kXMLConstantCount; ++k) {
    const ConstantEntry& c = xml::gXMLConstants[k];
    SCOPED_TRACE(expected[k].english);
    EXPECT_STREQ(c.frenchName, expected[k].french);
    EXPECT_STREQ(c.englishName, expected[k].english);
    EXPECT_EQ(c.value, expected[k].value);
    EXPECT_EQ(c.kind, expected[k].kind);
    // The same for every constant, so it is not a column of the expected rows.
    EXPECT_EQ(c.flags, 0x804u);
  }
}

// The error table row by row, and the French text of each message number as
// the component's message block holds it.
TEST_F(XMLFunctions, ErrorTableAndMessages) {
  // One error: its identifier, the number of its message, and the code and level that reach the
  // script with it.
  struct Row {
    uint32_t identifier;
    uint32_t message;
    // Either 0 or the identifier less 40000, as 40005 has 5. Each row with a code has level 3, but
    // the reverse does not hold: 40008 has level 3 and code 0.
    uint32_t code;
    int32_t level;
    // The raw text with its inserts still open, such as %1 or %1!i!. The filled texts are checked
    // where a call raises the error.
    const char16_t* text;
  } expected[] = {
      {40001, 3133, 1, 3,
       u"Le document XML \"%1\" existe d\u00e9j\u00e0."},
      {40002, 3134, 0, 2,
       u"Le document n'est pas au format XML."},
      {40003, 3135, 3, 3,
       u"Le document XML \"%1\" n'existe pas."},
      {40004, 3138, 0, 2,
       u"Le document XML \"%1\" n'a pas de position courante d\u00e9finie."},
      {40005, 3144, 5, 3,
       u"La valeur de l'indice pass\u00e9 \u00e0 la fonction XMLExtraitCha\u00eene doit \u00eatre sup\u00e9rieure ou \u00e9gale \u00e0 1."},
      {40006, 3467, 0, 2,
       u"La cr\u00e9ation d'un document XML \u00e0 partir d'un attribut n'est pas autoris\u00e9e."},
      {40007, 3514, 7, 3,
       u"Le param\u00e8tre <Position> n'a pas une valeur valide."},
      {40008, 3515, 0, 3,
       u"<%1> n'est pas un nom valide pour un \u00e9l\u00e9ment XML."},
      {40009, 3516, 0, 2,
       u"La position enregistr\u00e9e ne fait plus partie du document XML."},
      {40010, 3517, 0, 2,
       u"La requ\u00eate XPATH n'est pas valide."},
      {40011, 3518, 11, 3,
       u"Il n'y a pas de requ\u00eate XPATH en cours."},
      {40012, 3519, 12, 3,
       u"Le r\u00e9sultat de la requ\u00eate XPATH est une s\u00e9lection d'\u00e9l\u00e9ments."},
      {40013, 3680, 0, 2,
       u"La position courante est d\u00e9j\u00e0 sur la racine du document."},
      {40014, 3914, 14, 3,
       u"Le param\u00e8tre <TypeFils> n'a pas une valeur valide."},
      {40015, 3915, 0, 2,
       u"L'attribut %1 n'existe pas."},
      {40016, 5246, 0, 2,
       u"La valeur %1!i! du filtre est invalide.\nLa valeur d'un filtre dans une requ\u00eate XPath doit \u00eatre sup\u00e9rieur ou \u00e9gale \u00e0 1."},
      {40017, 5247, 0, 2,
       u"La valeur %1!i! du filtre est invalide.\nL'\u00e9l\u00e9ment correspondant ne peut \u00eatre cr\u00e9\u00e9 car il n'existe pas d'\u00e9l\u00e9ment \u00e0 l'emplacement %2!i!."},
      {40018, 5248, 0, 2,
       u"La valeur \"%1\" du filtre est invalide.\nUn filtre de cr\u00e9ation d'un \u00e9l\u00e9ment ne peut contenir qu'une valeur num\u00e9rique."},
      {40019, 5249, 0, 2,
       u"Chemin XPath incorrect.\nLe chemin XPath ne doit pas commencer par \"/\" sauf s'il s'agit de la balise racine"},
      {40020, 5251, 0, 2,
       u"Impossible de cr\u00e9er le noeud racine.\nLe chemin XPath n'indique pas de noeud racine (ne commence pas par \"/\") et le document XML est vide."},
      {40021, 5252, 0, 2,
       u"Le nom racine donn\u00e9 dans la requ\u00eate XPath de doit pas commenc\u00e9 par \"@\".\nCe caract\u00e8re sp\u00e9ciale d\u00e9signe un noeud de type attribut attribut d'un \u00e9l\u00e9ment."},
      {40022, 5253, 0, 2,
       u"Le nom <%1> ne peut pas \u00eatre \u00e9crit dans l'encodage %2."},
  };
  ASSERT_EQ(xml::kXMLErrorCount, static_cast<int>(std::size(expected)));
  for (int k = 0; k < xml::kXMLErrorCount; ++k) {
    SCOPED_TRACE(expected[k].identifier);
    EXPECT_EQ(gstErrorDef[k].identifier, expected[k].identifier);
    EXPECT_EQ(gstErrorDef[k].message, expected[k].message);
    EXPECT_EQ(gstErrorDef[k].code, expected[k].code);
    EXPECT_EQ(gstErrorDef[k].level, expected[k].level);
    // The numbers come from the table linked into the test, the text from the loaded component, so
    // this line also ties the two together: a message number without its text in the block fails
    // here.
    EXPECT_EQ(component->MessageText(expected[k].message), expected[k].text);
  }
}

// Language 0 gets the French description, the others the English one; the
// second description is empty in both.
TEST_F(XMLFunctions, DescriptionsInBothLanguages) {
  void* proxy = component->Proxy();
  struct {
    int language;
    const char16_t* text;
  } cases[] = {{0, u"G\u00e9n\u00e9ration de fichier XML"}, {1, u"XML file generation"}};
  for (const auto& c : cases) {
    // The first character is set so that a call that writes nothing cannot pass for an empty
    // description; the other 63 are zero.
    WCHAR buffer[64] = {u'x'};
    // Slot 19 selects the language and has to come before slots 12 and 13, which write the two
    // descriptions for it. The cast gives the null argument a pointer type, as a bare nullptr has
    // a type of its own.
    host::CallSlot<intptr_t>(proxy, 19, c.language, static_cast<const WCHAR*>(nullptr));
    host::CallSlot<intptr_t>(proxy, 12, buffer, 64);
    EXPECT_EQ(std::u16string(buffer), c.text) << c.language;
    // Marks the buffer again, so the empty text expected next must come from slot 13.
    buffer[0] = u'x';
    host::CallSlot<intptr_t>(proxy, 13, buffer, 64);
    EXPECT_EQ(std::u16string(buffer), u"") << c.language;
  }
  // The loop ends on language 1; this puts the proxy back to French.
  host::CallSlot<intptr_t>(proxy, 19, 0, static_cast<const WCHAR*>(nullptr));
}

}  // namespace
