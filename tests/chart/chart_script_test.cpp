// Call scripts against the chart component: its constants by name, the
// value-not-found constant, and controls named in the script.
#include <gtest/gtest.h>

#include <sstream>

#include "host/call_script.h"
#include "platform/window.h"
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

// A picture control lives over a platform window: its window, size and
// drawing context, the recorded slots 120, 121 and 132, and the context of
// its second interface, all called by number.
TEST(HostControlArgument, WindowSlotsByNumber) {
  host::HostControl control(host::kControlKindPicture);
  using Get = void* (*)(void*);
  using Answer = int32_t (*)(void*);
  using Refresh = void (*)(void*, int32_t, int32_t);
  void* window = chart_test::SlotOf<Get>(&control, 7)(&control);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(chart_test::SlotOf<Get>(&control, 7)(&control), window);
  EXPECT_EQ(chart_test::SlotOf<Answer>(&control, 21)(&control), host::HostControl::kDefaultWidth);
  EXPECT_EQ(chart_test::SlotOf<Answer>(&control, 22)(&control), host::HostControl::kDefaultHeight);
  HDC dc = static_cast<HDC>(chart_test::SlotOf<Get>(&control, 120)(&control));
  ASSERT_NE(dc, nullptr);
  chart_test::SlotOf<Answer>(&control, 121)(&control);
  chart_test::SlotOf<Refresh>(&control, 132)(&control, 0, 1);
  EXPECT_EQ(control.SlotCalls(), (std::vector<int32_t>{120, 121, 132}));
  // Drawn into its context, the pixels are the window's.
  PatBlt(dc, 0, 0, 2, 2, BLACKNESS);
  EXPECT_EQ(control.Pixel(1, 1), 0u);
  ASSERT_TRUE(control.Resize(50, 20));
  EXPECT_EQ(chart_test::SlotOf<Answer>(&control, 21)(&control), 50);
  EXPECT_EQ(chart_test::SlotOf<Answer>(&control, 22)(&control), 20);

  void* second = reinterpret_cast<void**>(static_cast<IXControl*>(&control)) + 1;
  using Context = intptr_t (*)(void*);
  EXPECT_EQ(chart_test::SlotOf<Context>(second, 39)(second), reinterpret_cast<intptr_t>(&control));
  control.SetControlContext(42);
  EXPECT_EQ(chart_test::SlotOf<Context>(second, 39)(second), 42);

  // Closed, the control has no window any more; other kinds never have one.
  EXPECT_TRUE(control.CloseWindow());
  EXPECT_FALSE(IsWindow(static_cast<HWND>(window)));
  EXPECT_EQ(chart_test::SlotOf<Get>(&control, 7)(&control), nullptr);
  EXPECT_EQ(chart_test::SlotOf<Answer>(&control, 21)(&control), 0);
  host::HostControl text(5);
  EXPECT_EQ(chart_test::SlotOf<Get>(&text, 7)(&text), nullptr);
  EXPECT_EQ(chart_test::SlotOf<Get>(&text, 120)(&text), nullptr);
}

}  // namespace
