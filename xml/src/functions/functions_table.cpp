// The XML component's descriptor tables, description texts and error table.
//
// Names are code page 1252 texts written as byte escapes; a string is split
// after each escape so that a following letter is not read as a hex digit.
// This file also defines gComponentErrorInfo: the library's description
// refers to the tables here, so the error table is always linked with them.
#include "functions/functions_table.h"

#include <array>

#include "functions/cursor_functions.h"
#include "functions/document_functions.h"
#include "functions/edit_functions.h"
#include "functions/path_functions.h"
#include "functions/position_functions.h"
#include "functions/search_functions.h"
#include "functions/text_functions.h"
#include "core/xml_errors.h"

namespace xml {

namespace {

// Parameter type words. A stub's name ends in one letter per parameter,
// given here beside each word.
enum : uint16_t {
  // The letters are a contract between tables and stubs: a stub reads its slot by the type its
  // letter names, so a word changed in a syntax needs a matching stub.
  kText = 0x0012,        // s: NUL-terminated wide text
  kString = 0x0013,      // S: CXString handle
  kInt = 0x0008,         // i: 32-bit signed integer
  // This is kInt (0x0008) with 0x0200 added. The syntaxes below use it for the third or fourth
  // argument of XMLInsertDocument and XMLInsertElement; other integers are plain kInt.
  kFlaggedInt = 0x0208,  // I: 32-bit integer with the type-word flag 0x0200
  kBool = 0x0001,        // b: boolean word
  kBuffer = 0x001C,      // B: CXBuffer handle
};

// Result type bytes.
enum : uint8_t {
  // Boolean, string and integer results carry the same numbers as the matching parameter words,
  // but in one byte.
  kResultBool = 0x01,    // boolean in a 32-bit word
  kResultString = 0x13,  // CXString handle
  kResultInt = 0x08,     // 32-bit integer
  // Only XMLResult uses this. An XPath expression can yield a boolean, a number, a string or a
  // node set, so the type is not known when the table is built.
  kResultValue = 0x1F,   // a whole CXValue
  // Only XMLCancelSearch uses this; its stub hands nothing back.
  kResultNone = 0x00,    // no result
};

// Shared by every row of the function table.
constexpr uint32_t kFunctionFlags = 0x28000;
// The component's number goes into each function row and, combined with 0x800, into each
// constant's flags.
constexpr uint8_t kNumber = kXMLComponentNumber;

// Syntaxes, in the order of the function table. A null handler marks a
// syntax whose operation is not built yet.
constexpr SyntaxEntry kDocument[] = {{&StubDocument_sS, {kText, kString}, 2, kResultBool},
                                     {&StubDocument_s, {kText}, 1, kResultBool},
                                     {&StubDocument_sSi, {kText, kString, kInt}, 3, kResultBool}};
// An entry holds the stub, the parameter words, their number and the result type. The number is
// typed by hand, so a new parameter means changing the word list, the number and the stub
// together.
constexpr SyntaxEntry kClose[] = {{&StubClose_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kElementName[] = {{&StubElementName_s, {kText}, 1, kResultString}};
// The syntaxes of one function run from shortest to longest, each adding one argument to the one
// before. All of them share a result type.
constexpr SyntaxEntry kData[] = {{&StubData_s, {kText}, 1, kResultString},
                                 {&StubData_ss, {kText, kText}, 2, kResultString},
                                 {&StubData_ssi, {kText, kText, kInt}, 3, kResultString}};
constexpr SyntaxEntry kFirst[] = {{&StubFirst_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kPrevious[] = {{&StubPrevious_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kNext[] = {{&StubNext_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kLast[] = {{&StubLast_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kOut[] = {{&StubOut_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kChild[] = {{&StubChild_s, {kText}, 1, kResultBool}};
// The two optional integers are where to search and the options, in that order. A script that
// wants to give options must therefore give the place as well.
constexpr SyntaxEntry kFind[] = {{&StubFind_ss, {kText, kText}, 2, kResultBool},
                                 {&StubFind_ssi, {kText, kText, kInt}, 3, kResultBool},
                                 {&StubFind_ssii, {kText, kText, kInt, kInt}, 4, kResultBool}};
constexpr SyntaxEntry kParentName[] = {{&StubParentName_s, {kText}, 1, kResultString}};
constexpr SyntaxEntry kParent[] = {{&StubParent_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kRoot[] = {{&StubRoot_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kCancelSearch[] = {{&StubCancelSearch_s, {kText}, 1, kResultNone}};
constexpr SyntaxEntry kElementType[] = {{&StubElementType_s, {kText}, 1, kResultInt}};
// Like XMLFind, this has two texts and up to two integers, but it answers with a string.
constexpr SyntaxEntry kExtractString[] = {
    {&StubExtractString_ss, {kText, kText}, 2, kResultString},
    {&StubExtractString_ssi, {kText, kText, kInt}, 3, kResultString},
    {&StubExtractString_ssii, {kText, kText, kInt, kInt}, 4, kResultString}};
constexpr SyntaxEntry kFound[] = {{&StubFound_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kToText[] = {{&StubToText_s, {kText}, 1, kResultString}};
constexpr SyntaxEntry kTextToXML[] = {{&StubTextToXML_s, {kText}, 1, kResultString}};
constexpr SyntaxEntry kModify[] = {{&StubModify_ss, {kText, kText}, 2, kResultBool}};
constexpr SyntaxEntry kRename[] = {{&StubRename_ss, {kText, kText}, 2, kResultBool}};
// Two syntaxes have three parameters, and only the types tell them apart: text, text, text adds an
// element, while text, integer, buffer goes to the CDATA handler. The second and third words must
// therefore stay different.
constexpr SyntaxEntry kAddChild[] = {
    {&StubAddChild_ss, {kText, kText}, 2, kResultBool},
    {&StubAddChild_sss, {kText, kText, kText}, 3, kResultBool},
    {&StubAddChild_sssb, {kText, kText, kText, kBool}, 4, kResultBool},
    {&StubAddChild_siB, {kText, kInt, kBuffer}, 3, kResultBool}};
constexpr SyntaxEntry kAddAttribute[] = {
    {&StubAddAttribute_ss, {kText, kText}, 2, kResultBool},
    {&StubAddAttribute_sss, {kText, kText, kText}, 3, kResultBool},
    {&StubAddAttribute_sssb, {kText, kText, kText, kBool}, 4, kResultBool}};
// The place comes before the boolean, so a script can give the place alone but has to give it to
// reach the boolean. The longest syntax has five parameters, the most in this file.
constexpr SyntaxEntry kInsertElement[] = {
    {&StubInsertElement_ss, {kText, kText}, 2, kResultBool},
    {&StubInsertElement_sss, {kText, kText, kText}, 3, kResultBool},
    {&StubInsertElement_sssI, {kText, kText, kText, kFlaggedInt}, 4, kResultBool},
    {&StubInsertElement_sssIb, {kText, kText, kText, kFlaggedInt, kBool}, 5, kResultBool}};
constexpr SyntaxEntry kDelete[] = {{&StubDelete_s, {kText}, 1, kResultBool}};
constexpr SyntaxEntry kExtractDocument[] = {
    {&StubExtractDocument_ss, {kText, kText}, 2, kResultBool}};
// The place is optional here too and uses the flagged integer, as in XMLInsertElement.
constexpr SyntaxEntry kInsertDocument[] = {
    {&StubInsertDocument_ss, {kText, kText}, 2, kResultBool},
    {&StubInsertDocument_ssI, {kText, kText, kFlaggedInt}, 3, kResultBool}};
constexpr SyntaxEntry kPath[] = {{&StubPath_s, {kText}, 1, kResultString}};
constexpr SyntaxEntry kBuildString[] = {
    {&StubBuildString_s, {kText}, 1, kResultString},
    {&StubBuildString_si, {kText, kInt}, 2, kResultString},
    {&StubBuildString_sii, {kText, kInt, kInt}, 3, kResultString}};
// The integer returned here has the type that XMLRestorePosition takes as its second argument.
constexpr SyntaxEntry kSavePosition[] = {{&StubSavePosition_s, {kText}, 1, kResultInt}};
constexpr SyntaxEntry kRestorePosition[] = {
    {&StubRestorePosition_si, {kText, kInt}, 2, kResultBool},
    {&StubRestorePosition_sii, {kText, kInt, kInt}, 3, kResultBool}};
constexpr SyntaxEntry kExecuteXPath[] = {{&StubExecuteXPath_ss, {kText, kText}, 2, kResultBool}};
constexpr SyntaxEntry kResult[] = {{&StubResult_s, {kText}, 1, kResultValue}};
// The only function here that answers a boolean with an optional integer directly after the
// document name.
constexpr SyntaxEntry kChildExist[] = {{&StubChildExist_s, {kText}, 1, kResultBool},
                                       {&StubChildExist_si, {kText, kInt}, 2, kResultBool}};
constexpr SyntaxEntry kNamespace[] = {{&StubNamespace_s, {kText}, 1, kResultString}};
constexpr SyntaxEntry kNamespaceURI[] = {{&StubNamespaceURI_s, {kText}, 1, kResultString}};
// Reading answers a string and writing a boolean. The third text is optional for reading and
// required for writing.
constexpr SyntaxEntry kRead[] = {{&StubRead_ss, {kText, kText}, 2, kResultString},
                                 {&StubRead_sss, {kText, kText, kText}, 3, kResultString}};
constexpr SyntaxEntry kWrite[] = {{&StubWrite_sss, {kText, kText, kText}, 3, kResultBool}};

// Takes the array by reference, so N is deduced and the overload count in a row follows the syntax
// list by itself. The result is one byte, which limits a function to 255 syntaxes.
// XMLInsertElement, for example, gives 4.
template <size_t N>
constexpr uint8_t CountOf(const SyntaxEntry (&)[N]) {
  return static_cast<uint8_t>(N);
}

// The function table, one row per function: index, French and English
// names, syntaxes, and whether the host is kOffered the function. A kWithheld
// function's syntaxes have no handler yet.
#define XML_FUNCTIONS(X) \
  X(0, "XMLDocument", "XMLDocument", kDocument, kOffered) \
  X(1, "XMLTermine", "XMLClose", kClose, kOffered) \
  X(2, "XMLNomEl\xe9" "ment", "XMLElementName", kElementName, kOffered) \
  X(3, "XMLDonn\xe9" "e", "XMLData", kData, kOffered) \
  X(4, "XMLPremier", "XMLFirst", kFirst, kOffered) \
  X(5, "XMLPr\xe9" "c\xe9" "dent", "XMLPrevious", kPrevious, kOffered) \
  X(6, "XMLSuivant", "XMLNext", kNext, kOffered) \
  X(7, "XMLDernier", "XMLLast", kLast, kOffered) \
  X(8, "XMLEnDehors", "XMLOut", kOut, kOffered) \
  X(9, "XMLFils", "XMLChild", kChild, kOffered) \
  X(10, "XMLRecherche", "XMLFind", kFind, kOffered) \
  X(11, "XMLNomParent", "XMLParentName", kParentName, kOffered) \
  X(12, "XMLParent", "XMLParent", kParent, kOffered) \
  X(13, "XMLRacine", "XMLRoot", kRoot, kOffered) \
  X(14, "XMLAnnuleRecherche", "XMLCancelSearch", kCancelSearch, kOffered) \
  X(15, "XMLTypeElement", "XMLElementType", kElementType, kOffered) \
  X(16, "XMLExtraitCha\xee" "ne", "XMLExtractString", kExtractString, kOffered) \
  X(17, "XMLTrouve", "XMLFound", kFound, kOffered) \
  X(18, "XMLVersTexte", "XMLToText", kToText, kOffered) \
  X(19, "TexteVersXML", "TextToXML", kTextToXML, kOffered) \
  X(20, "XMLModifie", "XMLModify", kModify, kOffered) \
  X(21, "XMLRenomme", "XMLRename", kRename, kOffered) \
  X(22, "XMLAjouteFils", "XMLAddChild", kAddChild, kOffered) \
  X(23, "XMLAjouteAttribut", "XMLAddAttribute", kAddAttribute, kOffered) \
  X(24, "XMLIns\xe8" "reEl\xe9" "ment", "XMLInsertElement", kInsertElement, kOffered) \
  X(25, "XMLSupprime", "XMLDelete", kDelete, kOffered) \
  X(26, "XMLExtraitDocument", "XMLExtractDocument", kExtractDocument, kOffered) \
  X(27, "XMLIns\xe8" "reDocument", "XMLInsertDocument", kInsertDocument, kOffered) \
  X(28, "XMLPosition", "XMLPath", kPath, kOffered) \
  X(29, "XMLConstruitCha\xee" "ne", "XMLBuildString", kBuildString, kOffered) \
  X(30, "XMLSauvePosition", "XMLSavePosition", kSavePosition, kOffered) \
  X(31, "XMLRetourPosition", "XMLRestorePosition", kRestorePosition, kOffered) \
  X(32, "XMLEx\xe9" "cuteXPath", "XMLExecuteXPath", kExecuteXPath, kOffered) \
  X(33, "XMLR\xe9" "sultat", "XMLResult", kResult, kOffered) \
  X(34, "XMLFilsExiste", "XMLChildExist", kChildExist, kOffered) \
  X(35, "XMLNamespace", "XMLNamespace", kNamespace, kOffered) \
  X(36, "XMLNamespaceURI", "XMLNamespaceURI", kNamespaceURI, kOffered) \
  X(37, "XMLLit", "XMLRead", kRead, kOffered) \
  X(38, "XMLEcrit", "XMLWrite", kWrite, kOffered)

// These marks can stand after the row list because a macro body is only text until it is expanded,
// which happens below.
constexpr bool kOffered = true;
constexpr bool kWithheld = false;

// Turns one row of the list into a FunctionEntry. The row number becomes the index word, and the
// mark is dropped because FunctionEntry is not given it.
#define XML_FUNCTION_ENTRY(row, french, english, syntaxes, published) \
  {french, english, kFunctionFlags, row, kNumber, CountOf(syntaxes), syntaxes},
// Keeps only the mark of a row. Expanding the same list twice puts each mark at the same subscript
// as its function, so the two arrays cannot fall out of step.
#define XML_FUNCTION_PUBLISHED(row, french, english, syntaxes, published) published,

// A mark missing from the list would be filled with false, and the published count asserted below
// would then no longer match. One row too many does not compile.
constexpr bool kPublishedRow[kXMLFunctionCount] = {XML_FUNCTIONS(XML_FUNCTION_PUBLISHED)};

}  // namespace

// The full table. It is constexpr so that the checks and the published copy can be worked out
// during compilation; the extern declaration in the header gives it external linkage, which a
// const object would otherwise lack.
constexpr FunctionEntry gXMLFunctions[kXMLFunctionCount] = {XML_FUNCTIONS(XML_FUNCTION_ENTRY)};

#undef XML_FUNCTION_ENTRY
#undef XML_FUNCTION_PUBLISHED
#undef XML_FUNCTIONS

namespace {

// The component number is merged into the flags here, whereas a function row keeps it in a field
// of its own.
constexpr uint32_t kConstantFlags = 0x800 | kNumber;
constexpr uint32_t kInteger = 0x10;
// kInteger (0x10) with 0x100 added. Five constants use it: XMLCurrentPosition, XMLNoHeader and the
// three whose names start with XMLRP.
constexpr uint32_t kFlagged = 0x110;

// Building the published table from the full one, at compile time.
constexpr int PublishedCount() {
  // Counts the rows marked kOffered, for the check against the count written in the header.
  int n = 0;
  for (bool published : kPublishedRow) n += published ? 1 : 0;
  return n;
}

// Adds up the syntaxes of all functions, withheld ones included, because it walks the full table.
constexpr int SyntaxTotal() {
  int n = 0;
  for (const FunctionEntry& f : gXMLFunctions) n += f.overloadCount;
  return n;
}

// Adding or removing a syntax stops the build until kXMLSyntaxCount is updated. A fourth XMLFind
// syntax, for instance, would bring the total from 61 to 62.
static_assert(SyntaxTotal() == kXMLSyntaxCount);
// Guards the size of the array filled below: with more offered rows than elements, MakePublished
// would write past its end.
static_assert(PublishedCount() == kXMLPublishedFunctionCount);

// Copies the offered rows in table order. A std::array is used because a function cannot return a
// built-in array, and it is value-initialized first, so each element starts out defined.
constexpr std::array<FunctionEntry, kXMLPublishedFunctionCount> MakePublished() {
  std::array<FunctionEntry, kXMLPublishedFunctionCount> out{};
  uint16_t n = 0;
  for (int row = 0; row < kXMLFunctionCount; ++row) {
    // n does not advance for a skipped row, which closes the gap. If row 5 were withheld, row 6
    // would land in element 5 with index 5.
    if (!kPublishedRow[row]) continue;
    out[n] = gXMLFunctions[row];
    // The copy still carries its row number from the full table, so the index is overwritten to
    // match its new place. With all 39 rows offered, both numbers are the same.
    out[n].index = n;
    ++n;
  }
  return out;
}

// Worked out during compilation. The copied entries still refer to the syntax arrays above, so
// both tables share them.
constexpr std::array<FunctionEntry, kXMLPublishedFunctionCount> kPublished = MakePublished();

}  // namespace

// One element per published function: the list grows with
// kXMLPublishedFunctionCount (the compiler refuses a list that is too long).
const FunctionEntry gXMLPublishedFunctions[kXMLPublishedFunctionCount] = {
#define P(k) kPublished[k]
    P(0),  P(1),  P(2),  P(3),  P(4),  P(5),  P(6),  P(7),  P(8),  P(9),  P(10), P(11), P(12),
    P(13), P(14), P(15), P(16), P(17), P(18), P(19), P(20), P(21), P(22), P(23), P(24), P(25),
    P(26), P(27), P(28), P(29), P(30), P(31), P(32), P(33), P(34), P(35), P(36), P(37), P(38),
#undef P
};

// Each row holds the French name, the English name, the type, the value and the flags. Values are
// unique only within a group: 1 is XMLTag as a search place, XMLExact as an option and
// XMLPreviousElement as a place. Search places and options are single bits meant to be added.
// XMLNextElement must stay equal to kPlaceNext, the default of the insert syntaxes. The ISO 8859
// encodings are the part number plus 5, so part 1 is 6 and part 9 is 14.
const ConstantEntry gXMLConstants[kXMLConstantCount] = {
    {"XMLBalise", "XMLTag", kInteger, 1, kConstantFlags},
    {"XMLAttribut", "XMLAttribute", kInteger, 2, kConstantFlags},
    {"XMLValeur", "XMLValue", kInteger, 4, kConstantFlags},
    {"XMLSousEl\xe9" "ment", "XMLChildItem", kInteger, 16, kConstantFlags},
    {"XMLNiveauCourant", "XMLCurrentLevel", kInteger, 32, kConstantFlags},
    {"XMLContinue", "XMLContinue", kInteger, 64, kConstantFlags},
    {"XMLExact", "XMLExact", kInteger, 1, kConstantFlags},
    {"XMLCommencePar", "XMLStartWith", kInteger, 2, kConstantFlags},
    {"XMLContient", "XMLContains", kInteger, 4, kConstantFlags},
    {"XMLIgnoreLaCasse", "XMLIgnoreCase", kInteger, 16, kConstantFlags},
    {"XMLErreur", "XMLError", kInteger, -1, kConstantFlags},
    {"XMLEl\xe9" "ment", "XMLElement", kInteger, 3, kConstantFlags},
    {"XMLPositionCourante", "XMLCurrentPosition", kFlagged, 1, kConstantFlags},
    {"XMLSansEnt\xea" "te", "XMLNoHeader", kFlagged, 2, kConstantFlags},
    {"XMLDocumentD\xe9" "faut", "XMLDocumentDefault", kInteger, 0, kConstantFlags},
    {"XMLEl\xe9" "mentPr\xe9" "c\xe9" "dent", "XMLPreviousElement", kInteger, 1, kConstantFlags},
    {"XMLEl\xe9" "mentSuivant", "XMLNextElement", kInteger, 2, kConstantFlags},
    {"XMLRPD\xe9" "faut", "XMLRPDefault", kFlagged, 4, kConstantFlags},
    {"XMLRPConserve", "XMLRPKeep", kFlagged, 2, kConstantFlags},
    {"XMLRPFiltre", "XMLRPFilter", kFlagged, 8, kConstantFlags},
    {"XMLEncodageAucun", "XMLNoEncoding", kInteger, 1, kConstantFlags},
    {"XMLEncodageUTF8", "XMLEncodingUTF8", kInteger, 2, kConstantFlags},
    {"XMLEncodageUTF16", "XMLEncodingUTF16", kInteger, 3, kConstantFlags},
    {"XMLEncodageIso8859_1", "XMLEncodingIso8859_1", kInteger, 6, kConstantFlags},
    {"XMLEncodageIso8859_2", "XMLEncodingIso8859_2", kInteger, 7, kConstantFlags},
    {"XMLEncodageIso8859_3", "XMLEncodingIso8859_3", kInteger, 8, kConstantFlags},
    {"XMLEncodageIso8859_4", "XMLEncodingIso8859_4", kInteger, 9, kConstantFlags},
    {"XMLEncodageIso8859_5", "XMLEncodingIso8859_5", kInteger, 10, kConstantFlags},
    {"XMLEncodageIso8859_6", "XMLEncodingIso8859_6", kInteger, 11, kConstantFlags},
    {"XMLEncodageIso8859_7", "XMLEncodingIso8859_7", kInteger, 12, kConstantFlags},
    {"XMLEncodageIso8859_8", "XMLEncodingIso8859_8", kInteger, 13, kConstantFlags},
    {"XMLEncodageIso8859_9", "XMLEncodingIso8859_9", kInteger, 14, kConstantFlags},
    {"xHTML", "xHTML", kInteger, 1, kConstantFlags},
    {"XMLAvecNamespace", "XMLWithNamespace", kInteger, 32, kConstantFlags},
    {"CDATA", "CDATA", kInteger, 4, kConstantFlags},
};

}  // namespace xml

// identifier, message number, code, level
const ErrorDefinition gstErrorDef[xml::kXMLErrorCount] = {
    {xml::kErrorDocumentExists, 3133, 1, 3},
    {xml::kErrorNotXML, 3134, 0, 2},
    {xml::kErrorNoDocument, 3135, 3, 3},
    {xml::kErrorNoPosition, 3138, 0, 2},
    {xml::kErrorBadOccurrence, 3144, 5, 3},
    {xml::kErrorAttributeAsDocument, 3467, 0, 2},
    {xml::kErrorBadPosition, 3514, 7, 3},
    {xml::kErrorBadName, 3515, 0, 3},
    {xml::kErrorPositionGone, 3516, 0, 2},
    {xml::kErrorXPathInvalid, 3517, 0, 2},
    {xml::kErrorXPathNone, 3518, 11, 3},
    {xml::kErrorXPathNodeSet, 3519, 12, 3},
    {xml::kErrorAlreadyAtRoot, 3680, 0, 2},
    {xml::kErrorBadChildType, 3914, 14, 3},
    {xml::kErrorNoAttribute, 3915, 0, 2},
    {xml::kErrorFilterBelowOne, 5246, 0, 2},
    {xml::kErrorFilterNoPrevious, 5247, 0, 2},
    {xml::kErrorFilterNotNumber, 5248, 0, 2},
    {xml::kErrorPathNotFromRoot, 5249, 0, 2},
    {xml::kErrorPathNoRoot, 5251, 0, 2},
    {xml::kErrorPathRootAttribute, 5252, 0, 2},
    {xml::kErrorNameNotWritable, 5253, 0, 2},
};

// A const object at namespace scope is private to its source file by default; extern keeps this
// one visible to the rest of the program. The row count travels with the table because a pointer
// carries no length, so both must change together when an error is added.
extern const ComponentErrorInfo gComponentErrorInfo = {gstErrorDef, xml::kXMLErrorCount,
                                                       u"QUILLXML.DLL", u"1.0"};
