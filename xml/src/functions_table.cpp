// The XML component's descriptor tables, description texts and error table.
//
// Names are code page 1252 texts written as byte escapes; a string is split
// after each escape so that a following letter is not read as a hex digit.
// This file also defines gComponentErrorInfo: the library's description
// refers to the tables here, so the error table is always linked with them.
#include "functions_table.h"

#include <array>

#include "functions_stubs.h"

namespace {

// Parameter type words.
enum : uint16_t {
  // The enum is unscoped so the syntax rows can use the bare letters. They stay visible for the
  // rest of the file, where a local variable called s, i or b would hide them; the loops below use
  // k and n.
  s = 0x0012,  // NUL-terminated wide text
  S = 0x0013,  // CXString handle
  i = 0x0008,  // 32-bit signed integer
  I = 0x0208,  // 32-bit integer with the type-word flag 0x0200
  b = 0x0001,  // boolean word
  B = 0x001C,  // CXBuffer handle
};

// Result type bytes.
enum : uint8_t {
  // Where a result has the same form as a parameter, it has the same type number: rS equals S, ri
  // equals i and rb equals b. These are kept apart because a result type takes one byte, too small
  // for a word such as I (0x0208).
  rb = 0x01,  // boolean in a 32-bit word
  rS = 0x13,  // CXString handle
  ri = 0x08,  // 32-bit integer
  rv = 0x1F,  // a whole CXValue
  rn = 0x00,  // no result
};

constexpr uint32_t kFunctionFlags = 0x28000;
// Used twice: as a field of each function row and combined into kConstantFlags, so functions and
// constants carry the same component number.
constexpr uint8_t kNumber = kXMLComponentNumber;

// Syntaxes, in the order of the function table. A null handler marks a
// syntax whose operation is not built yet.
constexpr SyntaxEntry kDocument[] = {{&StubDocument_sS, {s, S}, 2, rb},
                                 {&StubDocument_s, {s}, 1, rb},
                                 {&StubDocument_sSi, {s, S, i}, 3, rb}};
// A row holds the handler, the parameter types, their number and the result type. The number is
// written by hand and must equal the types listed before it. The stub's suffix spells the same
// types, so StubFind_ssi belongs with {s, s, i}; pairing a stub with other types would make the
// row describe arguments its handler does not take.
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
// All three rows reach xml::FindAsCalled, which takes where and options after the two texts. The
// shorter forms have stubs that supply the rest: _ss gives where 51 (kDefaultWhere) and options
// kExact, _ssi gives only the options.
constexpr SyntaxEntry kFind[] = {{&StubFind_ss, {s, s}, 2, rb},
                             {&StubFind_ssi, {s, s, i}, 3, rb},
                             {&StubFind_ssii, {s, s, i, i}, 4, rb}};
constexpr SyntaxEntry kParentName[] = {{&StubParentName_s, {s}, 1, rS}};
constexpr SyntaxEntry kParent[] = {{&StubParent_s, {s}, 1, rb}};
constexpr SyntaxEntry kRoot[] = {{&StubRoot_s, {s}, 1, rb}};
// The handler returns void, so the result type is rn.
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
// Two of these syntaxes take three parameters, {s, s, s} and {s, i, B}, so the parameter count
// alone does not identify a syntax; the types are needed too. With null handlers the rows still
// count in SyntaxTotal, but they keep the function out of the published table.
constexpr SyntaxEntry kAddChild[] = {{nullptr, {s, s}, 2, rb},
                                 {nullptr, {s, s, s}, 3, rb},
                                 {nullptr, {s, s, s, b}, 4, rb},
                                 {nullptr, {s, i, B}, 3, rb}};
constexpr SyntaxEntry kAddAttribute[] = {{nullptr, {s, s}, 2, rb},
                                     {nullptr, {s, s, s}, 3, rb},
                                     {nullptr, {s, s, s, b}, 4, rb}};
// The fourth parameter is I, not i: the same low byte 0x08 with the flag 0x0200 added. The two are
// different type words and cannot be swapped freely.
constexpr SyntaxEntry kInsertElement[] = {{nullptr, {s, s}, 2, rb},
                                      {nullptr, {s, s, s}, 3, rb},
                                      {nullptr, {s, s, s, I}, 4, rb},
                                      {nullptr, {s, s, s, I, b}, 5, rb}};
constexpr SyntaxEntry kDelete[] = {{nullptr, {s}, 1, rb}};
constexpr SyntaxEntry kExtractDocument[] = {{nullptr, {s, s}, 2, rb}};
constexpr SyntaxEntry kInsertDocument[] = {{nullptr, {s, s}, 2, rb}, {nullptr, {s, s, I}, 3, rb}};
constexpr SyntaxEntry kPath[] = {{nullptr, {s}, 1, rS}};
constexpr SyntaxEntry kBuildString[] = {{nullptr, {s}, 1, rS},
                                    {nullptr, {s, i}, 2, rS},
                                    {nullptr, {s, i, i}, 3, rS}};
constexpr SyntaxEntry kSavePosition[] = {{nullptr, {s}, 1, ri}};
constexpr SyntaxEntry kRestorePosition[] = {{nullptr, {s, i}, 2, rb}, {nullptr, {s, i, i}, 3, rb}};
constexpr SyntaxEntry kExecuteXPath[] = {{&StubExecuteXPath_ss, {s, s}, 2, rb}};
// xml::Result returns void but fills a CXValue passed by reference, so the row says rv, a whole
// value, and not rn.
constexpr SyntaxEntry kResult[] = {{&StubResult_s, {s}, 1, rv}};
constexpr SyntaxEntry kChildExist[] = {{nullptr, {s}, 1, rb}, {nullptr, {s, i}, 2, rb}};
constexpr SyntaxEntry kNamespace[] = {{&StubNamespace_s, {s}, 1, rS}};
constexpr SyntaxEntry kNamespaceURI[] = {{&StubNamespaceURI_s, {s}, 1, rS}};
constexpr SyntaxEntry kRead[] = {{nullptr, {s, s}, 2, rS}, {nullptr, {s, s, s}, 3, rS}};
constexpr SyntaxEntry kWrite[] = {{nullptr, {s, s, s}, 3, rb}};

// Taking the array by reference lets the compiler deduce N, so the overload count cannot drift
// from the rows. A pointer does not compile here. The result is a byte, so one function can have
// at most 255 syntaxes.
template <size_t N>
constexpr uint8_t CountOf(const SyntaxEntry (&)[N]) {
  return static_cast<uint8_t>(N);
}

// Fills a FunctionEntry in the order of its fields, so a change to that order must be made here as
// well. The syntaxes argument must be the name of an array, because CountOf needs its length.
#define XML_FUNCTION(row, french, english, syntaxes) \
  {french, english, kFunctionFlags, row, kNumber, CountOf(syntaxes), syntaxes}

}  // namespace

// The full table, including functions that still have null handlers. The row number given to the
// macro is the entry's position here. The table is constexpr because the functions below read it
// while compiling.
constexpr FunctionEntry gXMLFunctions[kXMLFunctionCount] = {
    XML_FUNCTION(0, "XMLDocument", "XMLDocument", kDocument),
    XML_FUNCTION(1, "XMLTermine", "XMLClose", kClose),
    XML_FUNCTION(2, "XMLNomEl\xe9" "ment", "XMLElementName", kElementName),
    XML_FUNCTION(3, "XMLDonn\xe9" "e", "XMLData", kData),
    XML_FUNCTION(4, "XMLPremier", "XMLFirst", kFirst),
    XML_FUNCTION(5, "XMLPr\xe9" "c\xe9" "dent", "XMLPrevious", kPrevious),
    XML_FUNCTION(6, "XMLSuivant", "XMLNext", kNext),
    XML_FUNCTION(7, "XMLDernier", "XMLLast", kLast),
    XML_FUNCTION(8, "XMLEnDehors", "XMLOut", kOut),
    XML_FUNCTION(9, "XMLFils", "XMLChild", kChild),
    XML_FUNCTION(10, "XMLRecherche", "XMLFind", kFind),
    XML_FUNCTION(11, "XMLNomParent", "XMLParentName", kParentName),
    XML_FUNCTION(12, "XMLParent", "XMLParent", kParent),
    XML_FUNCTION(13, "XMLRacine", "XMLRoot", kRoot),
    XML_FUNCTION(14, "XMLAnnuleRecherche", "XMLCancelSearch", kCancelSearch),
    XML_FUNCTION(15, "XMLTypeElement", "XMLElementType", kElementType),
    XML_FUNCTION(16, "XMLExtraitCha\xee" "ne", "XMLExtractString", kExtractString),
    XML_FUNCTION(17, "XMLTrouve", "XMLFound", kFound),
    XML_FUNCTION(18, "XMLVersTexte", "XMLToText", kToText),
    XML_FUNCTION(19, "TexteVersXML", "TextToXML", kTextToXML),
    XML_FUNCTION(20, "XMLModifie", "XMLModify", kModify),
    XML_FUNCTION(21, "XMLRenomme", "XMLRename", kRename),
    XML_FUNCTION(22, "XMLAjouteFils", "XMLAddChild", kAddChild),
    XML_FUNCTION(23, "XMLAjouteAttribut", "XMLAddAttribute", kAddAttribute),
    XML_FUNCTION(24, "XMLIns\xe8" "reEl\xe9" "ment", "XMLInsertElement", kInsertElement),
    XML_FUNCTION(25, "XMLSupprime", "XMLDelete", kDelete),
    XML_FUNCTION(26, "XMLExtraitDocument", "XMLExtractDocument", kExtractDocument),
    XML_FUNCTION(27, "XMLIns\xe8" "reDocument", "XMLInsertDocument", kInsertDocument),
    XML_FUNCTION(28, "XMLPosition", "XMLPath", kPath),
    XML_FUNCTION(29, "XMLConstruitCha\xee" "ne", "XMLBuildString", kBuildString),
    XML_FUNCTION(30, "XMLSauvePosition", "XMLSavePosition", kSavePosition),
    XML_FUNCTION(31, "XMLRetourPosition", "XMLRestorePosition", kRestorePosition),
    XML_FUNCTION(32, "XMLEx\xe9" "cuteXPath", "XMLExecuteXPath", kExecuteXPath),
    XML_FUNCTION(33, "XMLR\xe9" "sultat", "XMLResult", kResult),
    XML_FUNCTION(34, "XMLFilsExiste", "XMLChildExist", kChildExist),
    XML_FUNCTION(35, "XMLNamespace", "XMLNamespace", kNamespace),
    XML_FUNCTION(36, "XMLNamespaceURI", "XMLNamespaceURI", kNamespaceURI),
    XML_FUNCTION(37, "XMLLit", "XMLRead", kRead),
    XML_FUNCTION(38, "XMLEcrit", "XMLWrite", kWrite),
};

#undef XML_FUNCTION

namespace {

// The component number occupies the low bits and 0x800 is added to it.
constexpr uint32_t kConstantFlags = 0x800 | kNumber;
constexpr uint32_t kInteger = 0x10;
constexpr uint32_t kFlagged = 0x110;

// Building the published table from the full one, at compile time.
constexpr bool Published(const FunctionEntry& f) {
  // One null handler is enough to hold back the whole function: a function with two syntaxes is
  // published only once both have handlers.
  for (int k = 0; k < f.overloadCount; ++k)
    if (f.syntaxes[k].handler == nullptr) return false;
  return true;
}

constexpr int PublishedCount() {
  int n = 0;
  for (const FunctionEntry& f : gXMLFunctions) n += Published(f) ? 1 : 0;
  return n;
}

// Counts syntaxes with null handlers too, so giving an existing row its handler leaves this total
// alone and only adding or removing a row changes it.
constexpr int SyntaxTotal() {
  int n = 0;
  for (const FunctionEntry& f : gXMLFunctions) n += f.overloadCount;
  return n;
}

static_assert(SyntaxTotal() == kXMLSyntaxCount);
// Filling the last null handler of a function raises the count by one and stops the build until
// the constant is raised. The P(k) list below must then get one more element as well: a list that
// is too short still compiles, and the language fills the remaining entries with zeros.
static_assert(PublishedCount() == kXMLPublishedFunctionCount,
              "kXMLPublishedFunctionCount follows the handlers that exist");

constexpr std::array<FunctionEntry, kXMLPublishedFunctionCount> MakePublished() {
  std::array<FunctionEntry, kXMLPublishedFunctionCount> out{};
  uint16_t n = 0;
  for (const FunctionEntry& f : gXMLFunctions) {
    if (!Published(f)) continue;
    out[n] = f;
    // The copied row number is replaced so that the index equals the position in the shorter
    // table. XMLExecuteXPath is row 32 in the full table; rows 22 to 31 are skipped for their null
    // handlers, so it gets index 22, and XMLResult goes from 33 to 23.
    out[n].index = n;
    ++n;
  }
  return out;
}

// Being constexpr, this is built during compilation, so the published table copied from it needs
// no code at start-up. It is a std::array because a function cannot return a plain array.
constexpr std::array<FunctionEntry, kXMLPublishedFunctionCount> kPublished = MakePublished();

}  // namespace

// One element per published function: the list grows with
// kXMLPublishedFunctionCount (the compiler refuses a list that is too long).
const FunctionEntry gXMLPublishedFunctions[kXMLPublishedFunctionCount] = {
#define P(k) kPublished[k]
    P(0),  P(1),  P(2),  P(3),  P(4),  P(5),  P(6),  P(7),  P(8),  P(9),  P(10), P(11), P(12),
    P(13), P(14), P(15), P(16), P(17), P(18), P(19), P(20), P(21), P(22), P(23), P(24), P(25),
#undef P
};

// Values are unique only within a group of options, not across the table: 1 is XMLTag, XMLExact
// and XMLPreviousElement, and 16 is both XMLChildItem and XMLIgnoreCase. Other files repeat some
// of these numbers as their own constants, such as kIgnoreCase in text_functions.cpp, kPlaceChild
// in insert_document.cpp and kDefaultWhere, which is 1 + 2 + 16 + 32 = 51. A value changed here
// must be changed there too.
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
    {40001, 3133, 1, 3},  {40002, 3134, 0, 2},  {40003, 3135, 3, 3},  {40004, 3138, 0, 2},
    {40005, 3144, 5, 3},  {40006, 3467, 0, 2},  {40007, 3514, 7, 3},  {40008, 3515, 0, 3},
    {40009, 3516, 0, 2},  {40010, 3517, 0, 2},  {40011, 3518, 11, 3}, {40012, 3519, 12, 3},
    {40013, 3680, 0, 2},  {40014, 3914, 14, 3}, {40015, 3915, 0, 2},  {40016, 5246, 0, 2},
    {40017, 5247, 0, 2},  {40018, 5248, 0, 2},  {40019, 5249, 0, 2},  {40020, 5251, 0, 2},
    {40021, 5252, 0, 2},
};

// A const object at namespace scope is private to its file by default; extern makes this one
// visible to the linker.
extern const ComponentErrorInfo gComponentErrorInfo = {gstErrorDef, kXMLErrorCount,
                                                       u"QUILLXML.DLL", u"1.0"};
