// A shorter syntax of a function behaves as its longest one given the
// defaults written out: same result, same error and same document
// afterwards. Each case is chosen so that another value in place of a
// default would answer differently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions_fixture.h"
#include "host/host.h"

namespace {

using namespace xml_functions_test;

struct Call1 {
  const char16_t* name;
  std::vector<HostValue> arguments;
};

struct DefaultCase {
  std::vector<Call1> setup;   // run before the call
  Call1 shorter;              // a syntax that leaves arguments out
  Call1 written;              // the same call with the defaults given
  std::vector<Call1> probes;  // what the document looks like afterwards
};

struct Outcome {
  HostValue value;
  uint32_t error = 0;
  std::vector<HostValue> probes;
  std::vector<uint32_t> probeErrors;
};

// The whole order document, and the current item's path.
const std::vector<Call1> kWholeAndPath = {{u"XMLBuildString", {T(u"doc"), N(1), N(0)}},
                                          {u"XMLPath", {T(u"doc")}}};

// Moves to the client element, and to the first ligne element (XMLChild
// goes to the root's attribute first).
const std::vector<Call1> kOnClient = {{u"XMLChild", {T(u"doc")}}, {u"XMLNext", {T(u"doc")}}};
const std::vector<Call1> kOnLigne = {
    {u"XMLChild", {T(u"doc")}}, {u"XMLNext", {T(u"doc")}}, {u"XMLNext", {T(u"doc")}}};

const std::vector<DefaultCase>& Cases() {
  static const std::vector<DefaultCase> cases = {
      // Load option 0: this text loads only as xHTML.
      {{}, {u"XMLDocument", {T(u"neuf"), T(u"<html><p>x</html>")}},
       {u"XMLDocument", {T(u"neuf"), T(u"<html><p>x</html>"), N(0)}},
       {{u"XMLOut", {T(u"neuf")}}}},
      // XMLData's attribute looked up with XMLExact: "i" is not "id".
      {{}, {u"XMLData", {T(u"doc"), T(u"i")}}, {u"XMLData", {T(u"doc"), T(u"i"), N(1)}}, {}},
      {{}, {u"XMLData", {T(u"doc"), T(u"ID")}}, {u"XMLData", {T(u"doc"), T(u"ID"), N(1)}}, {}},
      // XMLFind: where 51 leaves values out, options 1 is exact and keeps
      // the case.
      {{}, {u"XMLFind", {T(u"doc"), T(u"Dupont")}},
       {u"XMLFind", {T(u"doc"), T(u"Dupont"), N(51), N(1)}}, kWholeAndPath},
      {{}, {u"XMLFind", {T(u"doc"), T(u"LIGNE")}},
       {u"XMLFind", {T(u"doc"), T(u"LIGNE"), N(51), N(1)}}, kWholeAndPath},
      {{}, {u"XMLFind", {T(u"doc"), T(u"lig")}},
       {u"XMLFind", {T(u"doc"), T(u"lig"), N(51), N(1)}}, kWholeAndPath},
      {{}, {u"XMLFind", {T(u"doc"), T(u"ref")}},
       {u"XMLFind", {T(u"doc"), T(u"ref"), N(51), N(1)}}, kWholeAndPath},
      {{}, {u"XMLFind", {T(u"doc"), T(u"ligne"), N(1)}},
       {u"XMLFind", {T(u"doc"), T(u"ligne"), N(1), N(1)}}, kWholeAndPath},
      // XMLExtractString: the first occurrence, in its own case.
      {{}, {u"XMLExtractString", {T(u"<a>x</a><A>y</A><A>z</A>"), T(u"A")}},
       {u"XMLExtractString", {T(u"<a>x</a><A>y</A><A>z</A>"), T(u"A"), N(1), N(1)}}, {}},
      {{}, {u"XMLExtractString", {T(u"<a>x</a><A>y</A><A>z</A>"), T(u"A"), N(2)}},
       {u"XMLExtractString", {T(u"<a>x</a><A>y</A><A>z</A>"), T(u"A"), N(2), N(1)}}, {}},
      // Additions: an empty value, the position left where it was.
      {{}, {u"XMLAddChild", {T(u"doc"), T(u"note")}},
       {u"XMLAddChild", {T(u"doc"), T(u"note"), T(u""), B(false)}}, kWholeAndPath},
      {{}, {u"XMLAddChild", {T(u"doc"), T(u"note"), T(u"v")}},
       {u"XMLAddChild", {T(u"doc"), T(u"note"), T(u"v"), B(false)}}, kWholeAndPath},
      {{}, {u"XMLAddAttribute", {T(u"doc"), T(u"etat")}},
       {u"XMLAddAttribute", {T(u"doc"), T(u"etat"), T(u""), B(false)}}, kWholeAndPath},
      {{}, {u"XMLAddAttribute", {T(u"doc"), T(u"etat"), T(u"v")}},
       {u"XMLAddAttribute", {T(u"doc"), T(u"etat"), T(u"v"), B(false)}}, kWholeAndPath},
      // XMLInsertElement: after the current element.
      {kOnClient, {u"XMLInsertElement", {T(u"doc"), T(u"note")}},
       {u"XMLInsertElement", {T(u"doc"), T(u"note"), T(u""), N(2), B(false)}}, kWholeAndPath},
      {kOnClient, {u"XMLInsertElement", {T(u"doc"), T(u"note"), T(u"v")}},
       {u"XMLInsertElement", {T(u"doc"), T(u"note"), T(u"v"), N(2), B(false)}}, kWholeAndPath},
      {kOnClient,
       {u"XMLInsertElement", {T(u"doc"), T(u"note"), T(u"v"), N(1)}},
       {u"XMLInsertElement", {T(u"doc"), T(u"note"), T(u"v"), N(1), B(false)}}, kWholeAndPath},
      // XMLInsertDocument: as a child.
      {{{u"XMLDocument", {T(u"autre"), T(u"<z/>")}}},
       {u"XMLInsertDocument", {T(u"doc"), T(u"autre")}},
       {u"XMLInsertDocument", {T(u"doc"), T(u"autre"), N(16)}}, kWholeAndPath},
      // XMLBuildString: the default encoding and the current item only.
      {kOnClient, {u"XMLBuildString", {T(u"doc")}},
       {u"XMLBuildString", {T(u"doc"), N(0), N(1)}}, {}},
      {kOnClient, {u"XMLBuildString", {T(u"doc"), N(2)}},
       {u"XMLBuildString", {T(u"doc"), N(2), N(1)}}, {}},
      // XMLRestorePosition: XMLRPDefault, which lets the saved position go.
      {{{u"XMLChild", {T(u"doc")}},
        {u"XMLNext", {T(u"doc")}},
        {u"XMLSavePosition", {T(u"doc")}},
        {u"XMLRoot", {T(u"doc")}}},
       {u"XMLRestorePosition", {T(u"doc"), N(0)}},
       {u"XMLRestorePosition", {T(u"doc"), N(0), N(4)}},
       {{u"XMLPath", {T(u"doc")}}, {u"XMLRestorePosition", {T(u"doc"), N(0), N(2)}}}},
      // XMLChildExist: elements or attributes.
      {{}, {u"XMLChildExist", {T(u"doc")}}, {u"XMLChildExist", {T(u"doc"), N(3)}}, {}},
      {kOnClient, {u"XMLChildExist", {T(u"doc")}},
       {u"XMLChildExist", {T(u"doc"), N(3)}}, {}},
      {kOnLigne, {u"XMLChildExist", {T(u"doc")}},
       {u"XMLChildExist", {T(u"doc"), N(3)}}, {}},
      // XMLRead: an empty default.
      {{}, {u"XMLRead", {T(u"doc"), T(u"/commande/absent")}},
       {u"XMLRead", {T(u"doc"), T(u"/commande/absent"), T(u"")}}, {}},
  };
  return cases;
}

class SyntaxDefaults : public XMLFunctions {
 protected:
  Outcome Run(const DefaultCase& c, const Call1& call, const std::string& where) {
    Outcome out;
    MakeDocuments();
    for (const Call1& step : c.setup) {
      host::CallResult r = Call(step.name, step.arguments);
      EXPECT_TRUE(r.called) << where << ": " << host::UTF16ToUTF8(step.name);
    }
    host::CallResult r = Call(call.name, call.arguments);
    EXPECT_TRUE(r.called) << where << ": " << host::UTF16ToUTF8(r.failure);
    out.value = r.value;
    out.error = r.hasError ? r.error.identifier : 0u;
    for (const Call1& probe : c.probes) {
      host::CallResult p = Call(probe.name, probe.arguments);
      out.probes.push_back(p.value);
      out.probeErrors.push_back(p.hasError ? p.error.identifier : 0u);
    }
    CloseDocuments();
    Call(u"XMLClose", {T(u"autre")});
    return out;
  }
};

TEST_F(SyntaxDefaults, ShorterSyntaxesGiveTheDefaults) {
  int row = 0;
  for (const DefaultCase& c : Cases()) {
    const std::string where =
        host::UTF16ToUTF8(c.shorter.name) + " (case " + std::to_string(row++) + ")";
    const Outcome shorter = Run(c, c.shorter, where);
    const Outcome written = Run(c, c.written, where);
    EXPECT_EQ(shorter.value, written.value) << where << ": " << host::FormatHostValue(shorter.value)
                                            << " instead of "
                                            << host::FormatHostValue(written.value);
    EXPECT_EQ(shorter.error, written.error) << where;
    ASSERT_EQ(shorter.probes.size(), written.probes.size());
    for (size_t k = 0; k < shorter.probes.size(); ++k) {
      EXPECT_EQ(shorter.probes[k], written.probes[k])
          << where << ", probe " << k << ": " << host::FormatHostValue(shorter.probes[k])
          << " instead of " << host::FormatHostValue(written.probes[k]);
      EXPECT_EQ(shorter.probeErrors[k], written.probeErrors[k]) << where << ", probe " << k;
    }
  }
}

}  // namespace
