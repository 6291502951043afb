// Call scripts against the chart component: its constants by name, the
// value-not-found constant, and controls named in the script.
#include <gtest/gtest.h>

#include <sstream>

#include "host/call_script.h"
#include "support/chart_component.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::ChartComponent;

class ChartScript : public ChartComponent {};

TEST_F(ChartScript, ConstantsAndControlsByName) {
  h.AddControl(u"Texte", 5);
  std::istringstream script(
      "grCr\xc3\xa9" "e(\"c\", grHistoEmpil\xc3\xa9)\n"
      "grType(\"c\")\n"
      "grAjouteDonn\xc3\xa9" "e(\"c\", 1, grValeurNonPr\xc3\xa9sente)\n"
      "grDestinationChamp(\"c\", @Image)\n"
      "grDestinationChamp(\"c\", @Texte)\n"
      "grCouleur(\"c\", grColorLegendBackground, grCouleurAutomatique)\n"
      "grType(\"c\", grInconnu)\n");
  std::ostringstream out;
  EXPECT_EQ(host::RunCallScript(script, out, {component.get()}), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("grType(\"c\")\n= 9\n"), std::string::npos) << text;
  EXPECT_NE(text.find("@Image)\ngrDestinationChamp"), std::string::npos) << text;
  EXPECT_NE(text.find("@Texte)\n! error 60001"), std::string::npos) << text;
  EXPECT_NE(text.find("unknown constant: grInconnu"), std::string::npos) << text;
  // The picture control made for the script is held by the chart.
  EXPECT_EQ(h.FindControl(u"IMAGE").Control().RefCount(), 1);
}

// The host's control argument, called by slot number as the component does.
TEST(HostControlArgument, SlotsByNumber) {
  host::HostElement element(host::kControlKindGenerated);
  using Get = void* (*)(void*);
  auto* got = chart_test::SlotOf<Get>(&element, 12)(&element);
  EXPECT_EQ(got, static_cast<IXElement*>(&element));
  auto* control = static_cast<IXControl*>(chart_test::SlotOf<Get>(&element, 37)(&element));
  ASSERT_NE(control, nullptr);
  using Kind = int32_t (*)(void*);
  EXPECT_EQ(chart_test::SlotOf<Kind>(control, 6)(control), 33);
  chart_test::SlotOf<Kind>(control, 2)(control);
  chart_test::SlotOf<Kind>(&element, 2)(&element);
  EXPECT_EQ(element.RefCount(), 0);
  EXPECT_EQ(element.Control().RefCount(), 0);
}

}  // namespace
