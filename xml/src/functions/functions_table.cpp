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

namespace {

// Parameter type words.
enum : uint16_t {
  s = 0x0012,  // NUL-terminated wide text
  S = 0x0013,  // CXString handle
  i = 0x0008,  // 32-bit signed integer
  I = 0x0208,  // 32-bit integer with the type-word flag 0x0200
  b = 0x0001,  // boolean word
  B = 0x001C,  // CXBuffer handle
};

// Result type bytes.
enum : uint8_t {
  rb = 0x01,  // boolean in a 32-bit word
  rS = 0x13,  // CXString handle
  ri = 0x08,  // 32-bit integer
  rv = 0x1F,  // a whole CXValue
  rn = 0x00,  // no result
};

constexpr uint32_t kFunctionFlags = 0x28000;
constexpr uint8_t kNumber = kXMLComponentNumber;

// Syntaxes, in the order of the function table. A null handler marks a
// syntax whose operation is not built yet.
constexpr SyntaxEntry kDocument[] = {{&StubDocument_sS, {s, S}, 2, rb},
                                 {&StubDocument_s, {s}, 1, rb},
                                 {&StubDocument_sSi, {s, S, i}, 3, rb}};
constexpr SyntaxEntry kClose[] = {{&StubClose_s, {s}, 1, rb}};
constexpr SyntaxEntry kElementName[] = {{&StubElementName_s, {s}, 1, rS}};
constexpr SyntaxEntry kData[] = {{&StubData_s, {s}, 1, rS},
                             {&StubData_ss, {s, s}, 2, rS},
                             {&StubData_ssi, {s, s, i}, 3, rS}};
constexpr SyntaxEntry kFirst[] = {{&StubFirst_s, {s}, 1, rb}};
constexpr SyntaxEntry kPrevious[] = {{&StubPrevious_s, {s}, 1, rb}};
constexpr SyntaxEntry kNext[] = {{&StubNext_s, {s}, 1, rb}};
constexpr SyntaxEntry kLast[] = {{&StubLast_s, {s}, 1, rb}};
constexpr SyntaxEntry kOut[] = {{&StubOut_s, {s}, 1, rb}};
constexpr SyntaxEntry kChild[] = {{&StubChild_s, {s}, 1, rb}};
constexpr SyntaxEntry kFind[] = {{&StubFind_ss, {s, s}, 2, rb},
                             {&StubFind_ssi, {s, s, i}, 3, rb},
                             {&StubFind_ssii, {s, s, i, i}, 4, rb}};
constexpr SyntaxEntry kParentName[] = {{&StubParentName_s, {s}, 1, rS}};
constexpr SyntaxEntry kParent[] = {{&StubParent_s, {s}, 1, rb}};
constexpr SyntaxEntry kRoot[] = {{&StubRoot_s, {s}, 1, rb}};
constexpr SyntaxEntry kCancelSearch[] = {{&StubCancelSearch_s, {s}, 1, rn}};
constexpr SyntaxEntry kElementType[] = {{&StubElementType_s, {s}, 1, ri}};
constexpr SyntaxEntry kExtractString[] = {{&StubExtractString_ss, {s, s}, 2, rS},
                                      {&StubExtractString_ssi, {s, s, i}, 3, rS},
                                      {&StubExtractString_ssii, {s, s, i, i}, 4, rS}};
constexpr SyntaxEntry kFound[] = {{&StubFound_s, {s}, 1, rb}};
constexpr SyntaxEntry kToText[] = {{&StubToText_s, {s}, 1, rS}};
constexpr SyntaxEntry kTextToXML[] = {{&StubTextToXML_s, {s}, 1, rS}};
constexpr SyntaxEntry kModify[] = {{&StubModify_ss, {s, s}, 2, rb}};
constexpr SyntaxEntry kRename[] = {{&StubRename_ss, {s, s}, 2, rb}};
constexpr SyntaxEntry kAddChild[] = {{&StubAddChild_ss, {s, s}, 2, rb},
                                 {&StubAddChild_sss, {s, s, s}, 3, rb},
                                 {&StubAddChild_sssb, {s, s, s, b}, 4, rb},
                                 {&StubAddChild_siB, {s, i, B}, 3, rb}};
constexpr SyntaxEntry kAddAttribute[] = {{&StubAddAttribute_ss, {s, s}, 2, rb},
                                     {&StubAddAttribute_sss, {s, s, s}, 3, rb},
                                     {&StubAddAttribute_sssb, {s, s, s, b}, 4, rb}};
constexpr SyntaxEntry kInsertElement[] = {{&StubInsertElement_ss, {s, s}, 2, rb},
                                      {&StubInsertElement_sss, {s, s, s}, 3, rb},
                                      {&StubInsertElement_sssI, {s, s, s, I}, 4, rb},
                                      {&StubInsertElement_sssIb, {s, s, s, I, b}, 5, rb}};
constexpr SyntaxEntry kDelete[] = {{&StubDelete_s, {s}, 1, rb}};
constexpr SyntaxEntry kExtractDocument[] = {{&StubExtractDocument_ss, {s, s}, 2, rb}};
constexpr SyntaxEntry kInsertDocument[] = {{&StubInsertDocument_ss, {s, s}, 2, rb},
                                       {&StubInsertDocument_ssI, {s, s, I}, 3, rb}};
constexpr SyntaxEntry kPath[] = {{&StubPath_s, {s}, 1, rS}};
constexpr SyntaxEntry kBuildString[] = {{&StubBuildString_s, {s}, 1, rS},
                                    {&StubBuildString_si, {s, i}, 2, rS},
                                    {&StubBuildString_sii, {s, i, i}, 3, rS}};
constexpr SyntaxEntry kSavePosition[] = {{&StubSavePosition_s, {s}, 1, ri}};
constexpr SyntaxEntry kRestorePosition[] = {{&StubRestorePosition_si, {s, i}, 2, rb},
                                        {&StubRestorePosition_sii, {s, i, i}, 3, rb}};
constexpr SyntaxEntry kExecuteXPath[] = {{&StubExecuteXPath_ss, {s, s}, 2, rb}};
constexpr SyntaxEntry kResult[] = {{&StubResult_s, {s}, 1, rv}};
constexpr SyntaxEntry kChildExist[] = {{&StubChildExist_s, {s}, 1, rb},
                                   {&StubChildExist_si, {s, i}, 2, rb}};
constexpr SyntaxEntry kNamespace[] = {{&StubNamespace_s, {s}, 1, rS}};
constexpr SyntaxEntry kNamespaceURI[] = {{&StubNamespaceURI_s, {s}, 1, rS}};
constexpr SyntaxEntry kRead[] = {{&StubRead_ss, {s, s}, 2, rS}, {&StubRead_sss, {s, s, s}, 3, rS}};
constexpr SyntaxEntry kWrite[] = {{&StubWrite_sss, {s, s, s}, 3, rb}};

template <size_t N>
constexpr uint8_t CountOf(const SyntaxEntry (&)[N]) {
  return static_cast<uint8_t>(N);
}

// The function table, one row per function: index, French and English
// names, syntaxes, and whether the host is offered the function. A withheld
// function's syntaxes have no handler yet.
#define XML_FUNCTIONS(X) \
  X(0, "XMLDocument", "XMLDocument", kDocument, offered) \
  X(1, "XMLTermine", "XMLClose", kClose, offered) \
  X(2, "XMLNomEl\xe9" "ment", "XMLElementName", kElementName, offered) \
  X(3, "XMLDonn\xe9" "e", "XMLData", kData, offered) \
  X(4, "XMLPremier", "XMLFirst", kFirst, offered) \
  X(5, "XMLPr\xe9" "c\xe9" "dent", "XMLPrevious", kPrevious, offered) \
  X(6, "XMLSuivant", "XMLNext", kNext, offered) \
  X(7, "XMLDernier", "XMLLast", kLast, offered) \
  X(8, "XMLEnDehors", "XMLOut", kOut, offered) \
  X(9, "XMLFils", "XMLChild", kChild, offered) \
  X(10, "XMLRecherche", "XMLFind", kFind, offered) \
  X(11, "XMLNomParent", "XMLParentName", kParentName, offered) \
  X(12, "XMLParent", "XMLParent", kParent, offered) \
  X(13, "XMLRacine", "XMLRoot", kRoot, offered) \
  X(14, "XMLAnnuleRecherche", "XMLCancelSearch", kCancelSearch, offered) \
  X(15, "XMLTypeElement", "XMLElementType", kElementType, offered) \
  X(16, "XMLExtraitCha\xee" "ne", "XMLExtractString", kExtractString, offered) \
  X(17, "XMLTrouve", "XMLFound", kFound, offered) \
  X(18, "XMLVersTexte", "XMLToText", kToText, offered) \
  X(19, "TexteVersXML", "TextToXML", kTextToXML, offered) \
  X(20, "XMLModifie", "XMLModify", kModify, offered) \
  X(21, "XMLRenomme", "XMLRename", kRename, offered) \
  X(22, "XMLAjouteFils", "XMLAddChild", kAddChild, offered) \
  X(23, "XMLAjouteAttribut", "XMLAddAttribute", kAddAttribute, offered) \
  X(24, "XMLIns\xe8" "reEl\xe9" "ment", "XMLInsertElement", kInsertElement, offered) \
  X(25, "XMLSupprime", "XMLDelete", kDelete, offered) \
  X(26, "XMLExtraitDocument", "XMLExtractDocument", kExtractDocument, offered) \
  X(27, "XMLIns\xe8" "reDocument", "XMLInsertDocument", kInsertDocument, offered) \
  X(28, "XMLPosition", "XMLPath", kPath, offered) \
  X(29, "XMLConstruitCha\xee" "ne", "XMLBuildString", kBuildString, offered) \
  X(30, "XMLSauvePosition", "XMLSavePosition", kSavePosition, offered) \
  X(31, "XMLRetourPosition", "XMLRestorePosition", kRestorePosition, offered) \
  X(32, "XMLEx\xe9" "cuteXPath", "XMLExecuteXPath", kExecuteXPath, offered) \
  X(33, "XMLR\xe9" "sultat", "XMLResult", kResult, offered) \
  X(34, "XMLFilsExiste", "XMLChildExist", kChildExist, offered) \
  X(35, "XMLNamespace", "XMLNamespace", kNamespace, offered) \
  X(36, "XMLNamespaceURI", "XMLNamespaceURI", kNamespaceURI, offered) \
  X(37, "XMLLit", "XMLRead", kRead, offered) \
  X(38, "XMLEcrit", "XMLWrite", kWrite, offered)

constexpr bool offered = true;
constexpr bool withheld = false;

#define XML_FUNCTION_ENTRY(row, french, english, syntaxes, published) \
  {french, english, kFunctionFlags, row, kNumber, CountOf(syntaxes), syntaxes},
#define XML_FUNCTION_PUBLISHED(row, french, english, syntaxes, published) published,

constexpr bool kPublishedRow[kXMLFunctionCount] = {XML_FUNCTIONS(XML_FUNCTION_PUBLISHED)};

}  // namespace

constexpr FunctionEntry gXMLFunctions[kXMLFunctionCount] = {XML_FUNCTIONS(XML_FUNCTION_ENTRY)};

#undef XML_FUNCTION_ENTRY
#undef XML_FUNCTION_PUBLISHED
#undef XML_FUNCTIONS

namespace {

constexpr uint32_t kConstantFlags = 0x800 | kNumber;
constexpr uint32_t kInteger = 0x10;
constexpr uint32_t kFlagged = 0x110;

// Building the published table from the full one, at compile time.
constexpr int PublishedCount() {
  int n = 0;
  for (bool published : kPublishedRow) n += published ? 1 : 0;
  return n;
}

constexpr int SyntaxTotal() {
  int n = 0;
  for (const FunctionEntry& f : gXMLFunctions) n += f.overloadCount;
  return n;
}

static_assert(SyntaxTotal() == kXMLSyntaxCount);
static_assert(PublishedCount() == kXMLPublishedFunctionCount);

constexpr std::array<FunctionEntry, kXMLPublishedFunctionCount> MakePublished() {
  std::array<FunctionEntry, kXMLPublishedFunctionCount> out{};
  uint16_t n = 0;
  for (int row = 0; row < kXMLFunctionCount; ++row) {
    if (!kPublishedRow[row]) continue;
    out[n] = gXMLFunctions[row];
    out[n].index = n;
    ++n;
  }
  return out;
}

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

// identifier, message number, code, level
const ErrorDefinition gstErrorDef[kXMLErrorCount] = {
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

extern const ComponentErrorInfo gComponentErrorInfo = {gstErrorDef, kXMLErrorCount,
                                                       u"QUILLXML.DLL", u"1.0"};
