// The search and XPath functions by their French and English names, and
// XMLData with an attribute name, which looks the attribute up as XMLFind
// does.
#include <gtest/gtest.h>

#include "functions_fixture.h"

namespace {

using namespace xml_functions_test;

const std::vector<Case>& SearchCases() {
  static const std::vector<Case> cases = {
      // XMLData with an attribute name looks it up as XMLFind does.
      {{{u"XMLDonn\u00e9e", u"XMLData", {T(u"doc"), T(u"id")}}}, T(u"7"), 0},
      {{{u"XMLDonn\u00e9e", u"XMLData", {T(u"doc"), T(u"ID"), N(17)}}}, T(u"7"), 0},
      // XMLFind in its three syntaxes, then XMLNext through the matches.
      {{{u"XMLRecherche", u"XMLFind", {T(u"doc"), T(u"ligne")}},
        {u"XMLSuivant", u"XMLNext", {T(u"doc")}},
        {u"XMLDonn\u00e9e", u"XMLData", {T(u"doc")}}},
       T(u"5"), 0},
      {{{u"XMLRecherche", u"XMLFind", {T(u"doc"), T(u"B2"), N(4 | 16)}},
        {u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"doc")}}},
       T(u"ref"), 0},
      {{{u"XMLRecherche", u"XMLFind", {T(u"doc"), T(u"CLI"), N(51), N(2 | 16)}},
        {u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"doc")}}},
       T(u"client"), 0},
      {{{u"XMLRecherche", u"XMLFind", {T(u"doc"), T(u"zzz")}}}, B(false), 0},
      {{{u"XMLRecherche", u"XMLFind", {T(u"absent"), T(u"a")}}}, B(false), 40003},
      // An absent text: every candidate matches, the first is the attribute.
      {{{u"XMLRecherche", u"XMLFind", {T(u"doc"), HostValue::Null()}},
        {u"XMLNomEl\u00e9ment", u"XMLElementName", {T(u"doc")}}},
       T(u"id"), 0},
      // XMLCancelSearch ends the search: XMLNext then moves to the sibling.
      {{{u"XMLRecherche", u"XMLFind", {T(u"doc"), T(u"ligne")}},
        {u"XMLAnnuleRecherche", u"XMLCancelSearch", {T(u"doc")}},
        {u"XMLSuivant", u"XMLNext", {T(u"doc")}},
        {u"XMLDonn\u00e9e", u"XMLData", {T(u"doc")}}},
       T(u"5"), 0},
      {{{u"XMLAnnuleRecherche", u"XMLCancelSearch", {T(u"doc")}}}, kNone, 0},
      {{{u"XMLAnnuleRecherche", u"XMLCancelSearch", {T(u"absent")}}}, kNone, 40003},
      // XPath queries and their results.
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(u"//ligne")}},
        {u"XMLSuivant", u"XMLNext", {T(u"doc")}},
        {u"XMLDonn\u00e9e", u"XMLData", {T(u"doc")}}},
       T(u"5"), 0},
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(u"//zzz")}}}, B(false), 0},
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(u"//[")}}}, B(false), 40010},
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"absent"), T(u"/")}}}, B(false), 40003},
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(u"sum(//ligne)")}},
        {u"XMLR\u00e9sultat", u"XMLResult", {T(u"doc")}}},
       HostValue::Real(7), 0},
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(u"string(//client)")}},
        {u"XMLR\u00e9sultat", u"XMLResult", {T(u"doc")}}},
       T(u"Dupont"), 0},
      {{{u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(u"//ligne")}},
        {u"XMLR\u00e9sultat", u"XMLResult", {T(u"doc")}}},
       HostValue::Null(), 40012},
      {{{u"XMLR\u00e9sultat", u"XMLResult", {T(u"doc")}}}, HostValue::Null(), 40011},
      {{{u"XMLR\u00e9sultat", u"XMLResult", {T(u"absent")}}}, HostValue::Null(), 40003},

  };
  return cases;
}

TEST_F(XMLFunctions, SearchesAndQueriesByBothNames) { RunCases(SearchCases()); }

TEST_F(XMLFunctions, QueryErrorTexts) {
  MakeDocuments();
  host::CallResult r = Call(u"XMLResult", {T(u"doc")});
  ASSERT_TRUE(r.hasError);
  EXPECT_EQ(r.error.identifier, 40011u);
  EXPECT_EQ(r.error.code, 11u);
  EXPECT_EQ(r.error.level, 3);
  EXPECT_EQ(r.error.message, u"Il n'y a pas de requ\u00eate XPATH en cours.");
  ASSERT_TRUE(Call(u"XMLExecuteXPath", {T(u"doc"), T(u"//ligne")}).value.boolean);
  r = Call(u"XMLResult", {T(u"doc")});
  ASSERT_TRUE(r.hasError);
  EXPECT_EQ(r.error.identifier, 40012u);
  EXPECT_EQ(r.error.code, 12u);
  EXPECT_EQ(r.error.message,
            u"Le r\u00e9sultat de la requ\u00eate XPATH est une s\u00e9lection d'\u00e9l\u00e9ments.");
  CloseDocuments();
}

}  // namespace
