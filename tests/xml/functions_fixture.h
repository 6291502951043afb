// The fixture of the script function tests: the XML component loaded and
// started through the host stand-in, the documents the calls work on, and
// tables of calls run by the French and by the English names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace xml_functions_test {

using host::HostValue;

inline const HostValue kNone = HostValue::None();
inline HostValue T(const char16_t* text) { return HostValue::Text(text); }
inline HostValue N(int32_t n) { return HostValue::Integer(n); }
inline HostValue B(bool b) { return HostValue::Boolean(b); }

// The order document the calls work on, positioned on its root element, and
// an empty document.
inline const char16_t kOrder[] =
    u"<commande id=\"7\"><client>Dupont</client>"
    u"<ligne ref=\"A1\">2</ligne><ligne ref=\"B2\">5</ligne></commande>";

// One call of a case: the French and the English name of the function.
struct Step {
  const char16_t* french;
  const char16_t* english;
  std::vector<HostValue> arguments;
};

// Steps run one after the other on fresh documents; the last one's result
// and error are checked.
struct Case {
  std::vector<Step> steps;
  HostValue result;
  uint32_t error;  // 0: none
};

class XMLFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    component = h.Load(std::string(QUILL_XML_COMPONENT));
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->Bind(), 1);
    ASSERT_TRUE(component->MakeProxy());
    ASSERT_EQ(component->Start(), 1);
  }
  void TearDown() override {
    if (component == nullptr) return;
    component->Stop();
    component->DestroyProxy();
    EXPECT_TRUE(component->Unload());
  }

  host::CallResult Call(const std::u16string& name, std::vector<HostValue> arguments) {
    return component->Call(name, arguments);
  }

  // Creates "doc" (the order) and "vide" (empty).
  void MakeDocuments() {
    ASSERT_EQ(Call(u"XMLDocument", {T(u"doc"), T(kOrder)}).value, B(true));
    ASSERT_EQ(Call(u"XMLDocument", {T(u"vide")}).value, B(true));
  }
  void CloseDocuments() {
    for (const char16_t* name : {u"doc", u"vide", u"neuf", u"mauvais"}) Call(u"XMLTermine", {T(name)});
  }

  // Runs every case twice: by the French names, then by the English ones.
  void RunCases(const std::vector<Case>& cases) {
    for (bool french : {true, false}) {
      int row = 0;
      for (const Case& c : cases) {
        MakeDocuments();
        host::CallResult r;
        std::string where;
        for (const Step& step : c.steps) {
          const char16_t* name = french ? step.french : step.english;
          where = host::UTF16ToUTF8(name) + " (case " + std::to_string(row) + ")";
          r = Call(name, step.arguments);
          ASSERT_TRUE(r.called) << where << ": " << host::UTF16ToUTF8(r.failure);
        }
        EXPECT_EQ(r.value, c.result) << where << ": " << host::FormatHostValue(r.value)
                                     << " instead of " << host::FormatHostValue(c.result);
        EXPECT_EQ(r.hasError ? r.error.identifier : 0u, c.error) << where;
        CloseDocuments();
        ++row;
      }
    }
  }

  host::Host h;
  std::unique_ptr<host::Component> component;
};

}  // namespace xml_functions_test
