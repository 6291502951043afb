// The script functions that edit the tree, tell the current item's place and
// save positions, through the host stand-in by their French and English
// names: main paths, defaults, failure results and errors.
#include <gtest/gtest.h>

#include "functions_fixture.h"

namespace {

using namespace xml_functions_test;

// The order document is
//   <commande id="7"><client>Dupont</client>
//     <ligne ref="A1">2</ligne><ligne ref="B2">5</ligne></commande>
// with the cursor on commande; "vide" has no root element. XMLChild goes to
// the attribute id first: XMLChild then XMLNext reach client.

Step AddChild(std::vector<HostValue> a) { return {u"XMLAjouteFils", u"XMLAddChild", std::move(a)}; }
Step AddAttribute(std::vector<HostValue> a) {
  return {u"XMLAjouteAttribut", u"XMLAddAttribute", std::move(a)};
}
Step Insert(std::vector<HostValue> a) {
  return {u"XMLIns\u00e8reEl\u00e9ment", u"XMLInsertElement", std::move(a)};
}
Step Delete(std::vector<HostValue> a) { return {u"XMLSupprime", u"XMLDelete", std::move(a)}; }
Step Path(std::vector<HostValue> a) { return {u"XMLPosition", u"XMLPath", std::move(a)}; }
Step Save(std::vector<HostValue> a) { return {u"XMLSauvePosition", u"XMLSavePosition", std::move(a)}; }
Step Restore(std::vector<HostValue> a) {
  return {u"XMLRetourPosition", u"XMLRestorePosition", std::move(a)};
}
Step ChildExist(std::vector<HostValue> a) {
  return {u"XMLFilsExiste", u"XMLChildExist", std::move(a)};
}
Step Name(const char16_t* doc) { return {u"XMLNomEl\u00e9ment", u"XMLElementName", {T(doc)}}; }
Step Data(std::vector<HostValue> a) { return {u"XMLDonn\u00e9e", u"XMLData", std::move(a)}; }
Step Child() { return {u"XMLFils", u"XMLChild", {T(u"doc")}}; }
Step Next() { return {u"XMLSuivant", u"XMLNext", {T(u"doc")}}; }
Step Previous() { return {u"XMLPr\u00e9c\u00e9dent", u"XMLPrevious", {T(u"doc")}}; }
Step Last() { return {u"XMLDernier", u"XMLLast", {T(u"doc")}}; }
Step Root() { return {u"XMLRacine", u"XMLRoot", {T(u"doc")}}; }
Step Out() { return {u"XMLEnDehors", u"XMLOut", {T(u"doc")}}; }
Step Type() { return {u"XMLTypeElement", u"XMLElementType", {T(u"doc")}}; }
Step XPath(const char16_t* e) { return {u"XMLEx\u00e9cuteXPath", u"XMLExecuteXPath", {T(u"doc"), T(e)}}; }
Step Find(const char16_t* text) { return {u"XMLRecherche", u"XMLFind", {T(u"doc"), T(text)}}; }
Step Document(const char16_t* name, const char16_t* text) {
  return {u"XMLDocument", u"XMLDocument", {T(name), T(text)}};
}

// A document whose root element exists while the cursor has no position:
// the top-level comment before the root is deleted.
std::vector<Step> NoPositionWithRoot() {
  return {Document(u"neuf", u"<!--c--><a/>"),
          {u"XMLPr\u00e9c\u00e9dent", u"XMLPrevious", {T(u"neuf")}},
          {u"XMLSupprime", u"XMLDelete", {T(u"neuf")}}};
}

std::vector<Step> Then(std::vector<Step> steps, std::vector<Step> more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

TEST_F(XMLFunctions, AddChild) {
  RunCases({
      // Added as the last child; the cursor stays unless asked to move.
      {{AddChild({T(u"doc"), T(u"note")}), Name(u"doc")}, T(u"commande"), 0},
      {{AddChild({T(u"doc"), T(u"note"), T(u"x"), B(true)}), Name(u"doc")}, T(u"note"), 0},
      {{AddChild({T(u"doc"), T(u"note"), T(u"a &amp; b"), B(true)}), Data({T(u"doc")})},
       T(u"a & b"), 0},
      {{AddChild({T(u"doc"), T(u"note"), T(u"R&D"), B(true)}), Data({T(u"doc")})}, T(u"R&D"), 0},
      {{AddChild({T(u"doc"), T(u"note"), T(u"x")}), Child(), Last(), Data({T(u"doc")})}, T(u"x"), 0},
      // On an attribute item the child goes to its element and becomes its
      // item.
      {{Find(u"id"), AddChild({T(u"doc"), T(u"note"), T(u""), B(true)}), Type()}, N(1), 0},
      {{Find(u"id"), AddChild({T(u"doc"), T(u"note"), T(u""), B(true)}),
        {u"XMLNomParent", u"XMLParentName", {T(u"doc")}}},
       T(u"commande"), 0},
      // A document without root element takes one and moves to it.
      {{AddChild({T(u"vide"), T(u"racine")}), Name(u"vide")}, T(u"racine"), 0},
      // A document with a root element but no position refuses.
      {Then(NoPositionWithRoot(), {{u"XMLAjouteFils", u"XMLAddChild", {T(u"neuf"), T(u"b")}}}),
       B(false), 40004},
      // Names.
      {{AddChild({T(u"doc"), T(u"p:x")})}, B(true), 0},
      {{AddChild({T(u"doc"), T(u"1a")})}, B(false), 40008},
      {{AddChild({T(u"doc"), T(u"a b")})}, B(false), 40008},
      {{AddChild({T(u"doc"), T(u"")})}, B(false), 40008},
      {{AddChild({T(u"absent"), T(u"x")})}, B(false), 40003},
      // A child of a text item is refused.
      {{XPath(u"/commande/client/text()"), AddChild({T(u"doc"), T(u"x")})}, B(false), 0},
  });
}

TEST_F(XMLFunctions, AddChildCData) {
  RunCases({
      {{AddChild({T(u"doc"), N(4), HostValue::Bytes("a < b & ]] c\xC3\xA9")}), Child(), Last(),
        Data({T(u"doc")})},
       T(u"a < b & ]] c\u00e9"), 0},
      {{AddChild({T(u"doc"), N(4), HostValue::Bytes("")})}, B(true), 0},
      // Bytes that are no UTF-8 text, or that would end the section early.
      {{AddChild({T(u"doc"), N(4), HostValue::Bytes("caf\xE9")})}, B(false), 0},
      {{AddChild({T(u"doc"), N(4), HostValue::Bytes("x]]>y")})}, B(false), 0},
      {{AddChild({T(u"doc"), N(4), HostValue::Bytes("\x01")})}, B(false), 0},
      // Any type but CDATA; no position; no document.
      {{AddChild({T(u"doc"), N(3), HostValue::Bytes("x")})}, B(false), 40014},
      {{AddChild({T(u"vide"), N(4), HostValue::Bytes("x")})}, B(false), 40004},
      {{AddChild({T(u"absent"), N(4), HostValue::Bytes("x")})}, B(false), 40003},
  });
}

TEST_F(XMLFunctions, AddAttribute) {
  RunCases({
      {{AddAttribute({T(u"doc"), T(u"date"), T(u"a &amp; b")}), Data({T(u"doc"), T(u"date")})},
       T(u"a &amp; b"), 0},
      {{AddAttribute({T(u"doc"), T(u"date")}), Type()}, N(1), 0},
      {{AddAttribute({T(u"doc"), T(u"date"), T(u"1"), B(true)}), Type()}, N(2), 0},
      // The name of an attribute the element has: its value is replaced.
      {{AddAttribute({T(u"doc"), T(u"id"), T(u"8")}), Data({T(u"doc"), T(u"id")})}, T(u"8"), 0},
      {{AddAttribute({T(u"doc"), T(u"id"), T(u"8")}), XPath(u"count(/commande/@id)"),
        {u"XMLR\u00e9sultat", u"XMLResult", {T(u"doc")}}},
       HostValue::Real(1), 0},
      // A declared prefix then serves a new child.
      {{AddAttribute({T(u"doc"), T(u"xmlns:p"), T(u"urn:p")}),
        AddChild({T(u"doc"), T(u"p:x"), T(u""), B(true)}),
        {u"XMLNamespaceURI", u"XMLNamespaceURI", {T(u"doc")}}},
       T(u"urn:p"), 0},
      {{AddAttribute({T(u"vide"), T(u"a")})}, B(false), 40004},
      {{AddAttribute({T(u"doc"), T(u"a>")})}, B(false), 40008},
      {{AddAttribute({T(u"absent"), T(u"a")})}, B(false), 40003},
      // Not on a comment.
      {{Document(u"neuf", u"<a><!--c--></a>"), {u"XMLFils", u"XMLChild", {T(u"neuf")}},
        {u"XMLAjouteAttribut", u"XMLAddAttribute", {T(u"neuf"), T(u"b")}}},
       B(false), 0},
  });
}

TEST_F(XMLFunctions, InsertElement) {
  RunCases({
      // After the current item by default, before it for every other place.
      {{Child(), Next(), Insert({T(u"doc"), T(u"x")}), Next(), Path({T(u"doc")})},
       T(u"/commande/x"), 0},
      {{Child(), Next(), Next(), Insert({T(u"doc"), T(u"x"), T(u""), N(1)}), Previous(),
        Path({T(u"doc")})},
       T(u"/commande/x"), 0},
      {{Child(), Next(), Next(), Insert({T(u"doc"), T(u"x"), T(u""), N(16)}), Previous(),
        Path({T(u"doc")})},
       T(u"/commande/x"), 0},
      {{Child(), Next(), Insert({T(u"doc"), T(u"x"), T(u"v"), N(2), B(true)}), Data({T(u"doc")})},
       T(u"v"), 0},
      {{Child(), Next(), Insert({T(u"doc"), T(u"x"), T(u"v"), N(2), B(true)}), Path({T(u"doc")})},
       T(u"/commande/x"), 0},
      // Beside an attribute item: an attribute.
      {{Find(u"id"), Insert({T(u"doc"), T(u"y"), T(u"2"), N(2), B(true)}), Type()}, N(2), 0},
      {{Find(u"id"), Insert({T(u"doc"), T(u"y"), T(u"2")}), Root(), Data({T(u"doc"), T(u"y")})},
       T(u"2"), 0},
      // No second top-level element beside the root.
      {{Insert({T(u"doc"), T(u"x")})}, B(false), 0},
      {{Insert({T(u"vide"), T(u"racine")}), Name(u"vide")}, T(u"racine"), 0},
      {Then(NoPositionWithRoot(),
            {{u"XMLIns\u00e8reEl\u00e9ment", u"XMLInsertElement", {T(u"neuf"), T(u"b")}}}),
       B(false), 40004},
      {{Child(), Next(), Insert({T(u"doc"), T(u"x y")})}, B(false), 40008},
      {{Insert({T(u"absent"), T(u"x")})}, B(false), 40003},
  });
}

TEST_F(XMLFunctions, Delete) {
  RunCases({
      // The root element: no position afterwards; the out flag is left.
      {{Delete({T(u"doc")}), Out()}, B(false), 0},
      {{Delete({T(u"doc")}), Name(u"doc")}, T(u""), 40004},
      // An attribute: its element becomes the current item.
      {{Find(u"id"), Delete({T(u"doc")}), Type()}, N(1), 0},
      {{Find(u"id"), Delete({T(u"doc")}), Data({T(u"doc"), T(u"id")})}, T(u""), 40015},
      // A child: its parent; its siblings stay.
      {{Child(), Next(), Delete({T(u"doc")}), Name(u"doc")}, T(u"commande"), 0},
      {{Child(), Next(), Delete({T(u"doc")}), Child(), Next(), Path({T(u"doc")})},
       T(u"/commande/ligne[1]"), 0},
      // Not the document node itself.
      {{XPath(u"/"), Delete({T(u"doc")})}, B(false), 0},
      {{XPath(u"/"), Delete({T(u"doc")}), Root(), Name(u"doc")}, T(u"commande"), 0},
      {{Delete({T(u"vide")})}, B(false), 40004},
      {{Delete({T(u"absent")})}, B(false), 40003},
  });
}

TEST_F(XMLFunctions, PathAndChildExist) {
  RunCases({
      {{Path({T(u"doc")})}, T(u"/commande"), 0},
      {{Child(), Next(), Next(), Next(), Path({T(u"doc")})}, T(u"/commande/ligne[2]"), 0},
      {{Find(u"id"), Path({T(u"doc")})}, T(u"/commande@id"), 0},
      {{Path({T(u"vide")})}, T(u""), 40004},
      {{Path({T(u"absent")})}, T(u""), 40003},
      // XMLElement (3) by default; XMLTag (1) and XMLAttribute (2) alone.
      {{ChildExist({T(u"doc")})}, B(true), 0},
      {{ChildExist({T(u"doc"), N(1)})}, B(true), 0},
      {{ChildExist({T(u"doc"), N(2)})}, B(true), 0},
      {{Child(), Next(), ChildExist({T(u"doc"), N(1)})}, B(false), 0},
      {{Child(), Next(), ChildExist({T(u"doc"), N(2)})}, B(false), 0},
      {{Find(u"id"), ChildExist({T(u"doc")})}, B(false), 0},
      {{ChildExist({T(u"doc"), N(4)})}, B(false), 40014},
      {{ChildExist({T(u"vide")})}, B(false), 40004},
      {{ChildExist({T(u"absent")})}, B(false), 40003},
  });
}

TEST_F(XMLFunctions, SaveAndRestorePositions) {
  RunCases({
      {{Save({T(u"doc")}), Save({T(u"doc")}), Save({T(u"doc")})}, N(2), 0},
      // A restored number is handed out again.
      {{Save({T(u"doc")}), Save({T(u"doc")}), Save({T(u"doc")}), Restore({T(u"doc"), N(1)}),
        Save({T(u"doc")})},
       N(1), 0},
      {{Child(), Next(), Save({T(u"doc")}), Root(), Restore({T(u"doc"), N(0)}), Name(u"doc")},
       T(u"client"), 0},
      {{Save({T(u"doc")}), Restore({T(u"doc"), N(0)}), Restore({T(u"doc"), N(0)})}, B(false),
       40007},
      {{Save({T(u"doc")}), Restore({T(u"doc"), N(0), N(2)}), Restore({T(u"doc"), N(0), N(2)})},
       B(true), 0},
      {{Restore({T(u"doc"), N(-1)})}, B(false), 40007},
      {{Restore({T(u"doc"), N(0)})}, B(false), 40007},
      // The out flag is left as it was.
      {{Save({T(u"doc")}), Child(), Previous(), Restore({T(u"doc"), N(0)}), Out()}, B(true), 0},
      // A position whose node was deleted.
      {{Child(), Next(), Save({T(u"doc")}), Delete({T(u"doc")}), Restore({T(u"doc"), N(0)})},
       B(false), 40009},
      {{Child(), Next(), Save({T(u"doc")}), Delete({T(u"doc")}), Restore({T(u"doc"), N(0)}),
        Restore({T(u"doc"), N(0)})},
       B(false), 40007},
      {{Child(), Next(), Save({T(u"doc")}), Delete({T(u"doc")}), Restore({T(u"doc"), N(0), N(2)}),
        Restore({T(u"doc"), N(0), N(2)})},
       B(false), 40009},
      // An attribute deleted: its saved item is gone.
      {{Find(u"id"), Save({T(u"doc")}), Delete({T(u"doc")}), Restore({T(u"doc"), N(0)})},
       B(false), 40009},
      // The root deleted: a position inside it is gone too.
      {{Child(), Next(), Save({T(u"doc")}), Root(), Delete({T(u"doc")}),
        Restore({T(u"doc"), N(0)})},
       B(false), 40009},
      {{Save({T(u"vide")})}, N(-1), 40004},
      {{Save({T(u"absent")})}, N(-1), 40003},
      {{Restore({T(u"absent"), N(0)})}, B(false), 40003},
  });
}

// XMLRPFilter brings the saved search back; without it the current search
// state stays.
TEST_F(XMLFunctions, RestoreWithTheSearch) {
  RunCases({
      // The search for client has no further match; XMLRoot ended it.
      {{Find(u"client"), Save({T(u"doc")}), Root(), Restore({T(u"doc"), N(0), N(8)}), Next()},
       B(false), 0},
      {{Find(u"client"), Save({T(u"doc")}), Root(), Restore({T(u"doc"), N(0)}), Next(),
        Path({T(u"doc")})},
       T(u"/commande/ligne[1]"), 0},
      // A running search stays in force without XMLRPFilter.
      {{Save({T(u"doc")}), Find(u"ligne"), Restore({T(u"doc"), N(0)}), Next(), Path({T(u"doc")})},
       T(u"/commande/ligne[1]"), 0},
      // An XPath result is ended by a restore with XMLRPFilter: XMLNext then
      // moves to the next sibling; without it XMLNext steps through the
      // result.
      {{Child(), Next(), Save({T(u"doc")}), XPath(u"//ligne"), Restore({T(u"doc"), N(0), N(8)}),
        Next(), Path({T(u"doc")})},
       T(u"/commande/ligne[1]"), 0},
      {{Child(), Next(), Save({T(u"doc")}), XPath(u"//ligne"), Restore({T(u"doc"), N(0)}), Next(),
        Path({T(u"doc")})},
       T(u"/commande/ligne[2]"), 0},
  });
}

Step InsertDocument(std::vector<HostValue> a) {
  return {u"XMLIns\u00e8reDocument", u"XMLInsertDocument", std::move(a)};
}

// The source document "neuf": <x a="1"><y/></x>, on x; its attribute a after
// XMLChild.
Step Source() { return Document(u"neuf", u"<x a=\"1\"><y/></x>"); }
Step SourceAttribute() { return {u"XMLFils", u"XMLChild", {T(u"neuf")}}; }

// Counts nodes of doc with an XPath expression.
std::vector<Step> Counted(std::vector<Step> steps, const char16_t* expression) {
  steps.push_back(XPath(expression));
  steps.push_back({u"XMLR\u00e9sultat", u"XMLResult", {T(u"doc")}});
  return steps;
}

TEST_F(XMLFunctions, InsertDocument) {
  RunCases({
      // As the last child by default; neither cursor moves.
      {Counted({Source(), InsertDocument({T(u"doc"), T(u"neuf")})}, u"count(/commande/*[last()]/y)"),
       HostValue::Real(1), 0},
      {{Source(), InsertDocument({T(u"doc"), T(u"neuf")}), Name(u"doc")}, T(u"commande"), 0},
      {{Source(), InsertDocument({T(u"doc"), T(u"neuf"), N(16)}), Name(u"neuf")}, T(u"x"), 0},
      // Before and after the current item.
      {Counted({Source(), Child(), Next(), InsertDocument({T(u"doc"), T(u"neuf"), N(1)})},
               u"count(/commande/*[1][self::x])"),
       HostValue::Real(1), 0},
      {Counted({Source(), Child(), Next(), InsertDocument({T(u"doc"), T(u"neuf"), N(2)})},
               u"count(/commande/*[2][self::x])"),
       HostValue::Real(1), 0},
      {{Source(), Child(), Next(), InsertDocument({T(u"doc"), T(u"neuf"), N(3)})}, B(false), 0},
      // Attributes beside attributes or into an element; never the reverse.
      {Counted({Source(), SourceAttribute(), Find(u"id"),
                InsertDocument({T(u"doc"), T(u"neuf"), N(2)})},
               u"count(/commande/@a)"),
       HostValue::Real(1), 0},
      {{Source(), SourceAttribute(), InsertDocument({T(u"doc"), T(u"neuf")}),
        Data({T(u"doc"), T(u"a")})},
       T(u"1"), 0},
      {{Source(), SourceAttribute(), Child(), Next(), InsertDocument({T(u"doc"), T(u"neuf"), N(2)})},
       B(false), 0},
      {{Source(), Find(u"id"), InsertDocument({T(u"doc"), T(u"neuf"), N(2)})}, B(false), 0},
      // No second root element.
      {{Source(), InsertDocument({T(u"doc"), T(u"neuf"), N(2)})}, B(false), 0},
      // A document into itself: the copy is made first.
      {Counted({InsertDocument({T(u"doc"), T(u"doc")})}, u"count(//commande)"), HostValue::Real(2),
       0},
      {{InsertDocument({T(u"absent"), T(u"doc")})}, B(false), 40003},
      {{InsertDocument({T(u"doc"), T(u"absent")})}, B(false), 40003},
      {{InsertDocument({T(u"vide"), T(u"doc")})}, B(false), 40004},
      {{InsertDocument({T(u"doc"), T(u"vide")})}, B(false), 40004},
  });
}

}  // namespace
