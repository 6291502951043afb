// The chart component's script functions through the host stand-in, by
// their French and English names: charts made, found and deleted, the
// failure value of every function without its chart, the range rules of the
// setters, colours, types and drawing without a destination.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "component/font_description.h"
#include "support/chart_component.h"

namespace {

using chart_test::B;
using chart_test::ChartComponent;
using chart_test::N;
using chart_test::R;
using chart_test::T;
using host::HostValue;

// Drives the chart component the way a script does, calling functions by name with host values and
// comparing the answer and the error number. The fixture gives each test a chart named Ventes of
// type 1. Setters such as those for colour and type write a requested state, and grDraw copies it
// to the applied state that the getters read. These tests give the chart no destination that a
// draw could use, so a draw is expected to end in 60001, yet it still applies the requests; many
// tests use it for just that.
class ChartFunctions : public ChartComponent {
 protected:
  void SetUp() override {
    ChartComponent::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its chart.
    ASSERT_EQ(ErrorOf(u"grCreate", {T(u"Ventes"), N(1)}), 0u);
  }
};

TEST_F(ChartFunctions, CreateExistDeleteByEitherName) {
  // Names are matched without regard to case: VENTES finds Ventes, and creating ventes below
  // replaces it.
  EXPECT_EQ(Value(u"grExiste", {T(u"VENTES")}), B(true));
  EXPECT_EQ(Value(u"grExist", {T(u"Achats")}), B(false));
  // An existing name is replaced without an error, with the new type.
  EXPECT_EQ(ErrorOf(u"grCr\u00e9e", {T(u"ventes"), N(5), B(false)}), 0u);
  EXPECT_EQ(Value(u"grType", {T(u"Ventes")}), N(5));
  EXPECT_EQ(ErrorOf(u"grSupprimeTout", {T(u"Ventes")}), 0u);
  EXPECT_EQ(Value(u"grExist", {T(u"Ventes")}), B(false));
  // The chart is already gone, so a second deletion reports an unknown chart instead of passing
  // silently.
  EXPECT_EQ(ErrorOf(u"grDeleteAll", {T(u"Ventes")}), 60006u);
}

// Every function given a chart that does not exist raises 60006 once and
// answers its failure value.
TEST_F(ChartFunctions, UnknownChartGivesTheFailureValue) {
  struct Row {
    const char16_t* name;
    std::vector<HostValue> arguments;
    HostValue answer;
  };
  const HostValue none = HostValue::None();
  // The failure value depends on the form of the call as well as the function: grType with a name
  // alone is a query and answers 0, but with a type added it is a setter and answers nothing. The
  // thickness functions differ in the same way.
  const std::vector<Row> rows = {
      {u"grType", {T(u"x")}, N(0)},
      {u"grType", {T(u"x"), N(1)}, none},
      {u"grCouleur", {T(u"x"), N(1)}, N(-1)},
      {u"grSauveBMP", {T(u"x"), T(u"a.bmp")}, B(false)},
      {u"grInfoX", {T(u"x"), N(3)}, R(-1.0)},
      {u"grInfoXY", {T(u"x"), N(0), N(1), N(2)}, N(0)},
      {u"grEpaisseurTrait", {T(u"x"), N(1)}, N(0)},
      {u"grLineThickness", {T(u"x"), N(1), N(2)}, none},
      {u"grMAJAutomatiqueS\u00e9rie", {T(u"x"), N(1)}, B(false)},
      {u"grSuperposeGraphe", {T(u"x"), T(u"")}, B(false)},
      {u"grSourceSeries", {T(u"x"), N(1), N(0), T(u"1;2")}, B(false)},
      {u"grChargeParam\u00e8tre", {T(u"x"), T(u"")}, B(false)},
      {u"grDraw", {T(u"x")}, none},
      {u"grTitre", {T(u"x"), T(u"Titre")}, none},
      {u"grAjouteDonn\u00e9e", {T(u"x"), N(1), R(2.0)}, none},
      {u"grPoliceTitre", {T(u"x"), N(1)}, none},
      {u"grOrigine", {T(u"x"), R(1.0), R(2.0)}, none},
  };
  for (const Row& row : rows) {
    // One call yields both the error and the answer; separate calls would not show that they come
    // together.
    host::CallResult r = Call(row.name, row.arguments);
    EXPECT_TRUE(r.hasError) << host::UTF16ToUTF8(row.name);
    EXPECT_EQ(r.error.identifier, 60006u) << host::UTF16ToUTF8(row.name);
    EXPECT_EQ(r.value, row.answer) << host::UTF16ToUTF8(row.name);
  }
  host::CallResult saved = Call(u"grSaveParameter", {T(u"x")});
  EXPECT_EQ(saved.error.identifier, 60006u);
  EXPECT_EQ(saved.value, T(u""));
}

// Each refused value raises 60003 once: the next call is clean.
TEST_F(ChartFunctions, RangeRulesRaiseOnce) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Rows fail for different reasons: a constant out of range, bounds in the wrong order (5 before
  // 1), a value that is not finite, or a series number that is too small or too large. Stock set n
  // ends at series 4n, so 0x40000000 would need series 0x100000000, which does not fit 32 bits.
  const std::vector<std::pair<const char16_t*, std::vector<HostValue>>> refused = {
      {u"grType", {T(u"Ventes"), N(23)}},
      {u"grType", {T(u"Ventes"), N(-1)}},
      {u"grTitre", {T(u"Ventes"), N(1)}},
      {u"grTitle", {T(u"Ventes"), T(u"Titre"), N(2)}},
      {u"grL\u00e9gende", {T(u"Ventes"), N(5)}},
      {u"grOrientation", {T(u"Ventes"), N(2)}},
      {u"grOrientation", {T(u"Ventes"), N(1), N(3)}},
      {u"grOrientation", {T(u"Ventes"), N(1), N(1), N(5)}},
      {u"grOrigine", {T(u"Ventes"), R(5.0), R(1.0)}},
      {u"grOrigin", {T(u"Ventes"), R(1.0), R(2.0), N(7)}},
      {u"grOrigin", {T(u"Ventes"), R(nan), R(2.0)}},
      {u"grOrigin", {T(u"Ventes"), R(inf)}},
      {u"grGraduation", {T(u"Ventes"), R(inf)}},
      {u"grAddData", {T(u"Ventes"), N(0), R(1.0)}},
      {u"grAddData", {T(u"Ventes"), N(-2), N(1), R(1.0)}},
      {u"grIncreaseData", {T(u"Ventes"), N(0), N(1), R(1.0)}},
      {u"grStockAddData", {T(u"Ventes"), N(0), R(1), R(2), R(3), R(4)}},
      {u"grStockAddData", {T(u"Ventes"), N(0x40000000), R(1), R(2), R(3), R(4)}},
      {u"grScatterAddDataXY", {T(u"Ventes"), N(0), R(1.0), R(2.0)}},
      {u"grNuageCouleurS\u00e9rie", {T(u"Ventes"), N(0x7FFFFFFF), N(255)}},
      {u"grSecteurPartExcentr\u00e9e", {T(u"Ventes"), N(1 << 20), N(5)}},
  };
  for (const auto& [name, arguments] : refused) {
    EXPECT_EQ(ErrorOf(name, arguments), 60003u) << host::UTF16ToUTF8(name);
    EXPECT_EQ(ErrorOf(u"grExist", {T(u"Ventes")}), 0u);
    // An error left pending would show up here as 60003 in place of the draw's own 60001. The draw
    // also applies whatever was requested, so a refused type that had been stored would be seen by
    // the check after the loop.
    EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u) << "raised again after "
                                                          << host::UTF16ToUTF8(name);
  }
  // The refused values changed nothing: the chart is still the column chart.
  EXPECT_EQ(Value(u"grType", {T(u"Ventes")}), N(1));
}

TEST_F(ChartFunctions, ColourQueryAndSet) {
  EXPECT_EQ(Value(u"grCouleur", {T(u"Ventes"), N(2)}), N(0xC8C8C8));
  // Setting answers the applied colour, which the next drawing changes.
  EXPECT_EQ(Value(u"grColor", {T(u"Ventes"), N(2), N(0x123456)}), N(0xC8C8C8));
  // Still the old colour: the query reads the applied state, and nothing has been drawn since the
  // change.
  EXPECT_EQ(Value(u"grColor", {T(u"Ventes"), N(2)}), N(0xC8C8C8));
  // The draw fails, but only after copying the requested colours, so the next query sees 0x123456.
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(Value(u"grColor", {T(u"Ventes"), N(2)}), N(0x123456));
  // -3 sets the default back; -1 is only for the legend background.
  Value(u"grColor", {T(u"Ventes"), N(2), N(-3)});
  Value(u"grColor", {T(u"Ventes"), N(0), N(-1)});
  Value(u"grColor", {T(u"Ventes"), N(5), N(-1)});
  // Applies the three requests above together; the error is the usual 60001 and is not checked.
  ErrorOf(u"grDraw", {T(u"Ventes")});
  EXPECT_EQ(Value(u"grColor", {T(u"Ventes"), N(2)}), N(0xC8C8C8));
  // Only shows that -1 was not taken for colour 0; the colour it really has is left open.
  EXPECT_NE(Value(u"grColor", {T(u"Ventes"), N(0)}), N(-1));
  EXPECT_EQ(Value(u"grColor", {T(u"Ventes"), N(5)}), N(-1));

  host::CallResult r = Call(u"grCouleur", {T(u"Ventes"), N(8)});
  EXPECT_EQ(r.error.identifier, 60030u);
  EXPECT_EQ(r.error.message,
            u"La valeur de la constante (8) est invalide avec cette fonction.");
  // The same -1 was a genuine answer for colour 5 just above, so a script can tell the two apart
  // only by the error.
  EXPECT_EQ(r.value, N(-1));
  // Label kinds outside the four show flags are refused the same way.
  r = Call(u"grLibell\u00e9", {T(u"Ventes"), N(4), B(true)});
  EXPECT_EQ(r.error.identifier, 60030u);
  EXPECT_EQ(ErrorOf(u"grSourceSeries", {T(u"Ventes"), N(1), N(6)}), 60030u);
}

TEST_F(ChartFunctions, TypesFoldAndChangeAtTheDraw) {
  struct Row {
    int32_t created;
    int32_t applied;
    uint32_t error;
  };
  // T is replaced on each pass. Types 11, 22 and 17 are folded to 1, 5 and 0 at creation. Types 99
  // and -1 raise 60003, yet the chart is made all the same and reports the number it was given
  // until it is drawn.
  for (const Row& row : {Row{11, 1, 0}, Row{22, 5, 0}, Row{17, 0, 0}, Row{99, 99, 60003},
                         Row{-1, -1, 60003}}) {
    EXPECT_EQ(ErrorOf(u"grCreate", {T(u"T"), N(row.created)}), row.error) << row.created;
    EXPECT_EQ(Value(u"grType", {T(u"T")}), N(row.applied)) << row.created;
  }
  // The curve made for 99 draws as an ordinary curve.
  ErrorOf(u"grDraw", {T(u"T")});
  // T is now the chart of the last row, created with -1; the draw has turned it into type 2.
  EXPECT_EQ(Value(u"grType", {T(u"T")}), N(2));
  // A requested type of another class is applied by the draw.
  EXPECT_EQ(ErrorOf(u"grType", {T(u"Ventes"), N(13)}), 0u);
  // The request for 13 was accepted, but the chart keeps type 1 until the next draw.
  EXPECT_EQ(Value(u"grType", {T(u"Ventes")}), N(1));
  EXPECT_EQ(ErrorOf(u"grDessine", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(Value(u"grType", {T(u"Ventes")}), N(13));
  EXPECT_EQ(ErrorOf(u"grType", {T(u"Ventes"), N(0)}), 0u);
  EXPECT_EQ(ErrorOf(u"grDessine", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(Value(u"grType", {T(u"Ventes")}), N(0));
}

// Without a destination a draw copies the requested block, then fails, and
// no bitmap is saved from it.
TEST_F(ChartFunctions, DrawWithoutDestination) {
  host::CallResult r = Call(u"grDraw", {T(u"Ventes")});
  EXPECT_EQ(r.error.identifier, 60001u);
  EXPECT_EQ(r.error.message, u"Destination non d\u00e9finie ou invalide.");
  // Unlike a refused setter value, which is reported once, the lack of a destination is found anew
  // by each draw.
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(ErrorOf(u"grSaveBMP", {T(u"Ventes"), T(u"\\out.bmp")}), 60001u);
  // Erasing needs no destination and is no error even though nothing was drawn.
  EXPECT_EQ(ErrorOf(u"grEffaceDessin", {T(u"Ventes")}), 0u);
}

TEST_F(ChartFunctions, DestinationControlByKind) {
  struct Row {
    int32_t kind;
    uint32_t error;
  };
  // Kinds 8 and 33 are accepted and held. Kind 5 is refused with 60001. Kind 0 raises no error,
  // but the chart keeps no reference to it.
  for (const Row& row : {Row{8, 0}, Row{33, 0}, Row{5, 60001}, Row{0, 0}}) {
    host::HostElement& element = h.AddControl(u"IMG", row.kind);
    EXPECT_EQ(ErrorOf(u"grDestinationChamp", {T(u"Ventes"), HostValue::Control(u"IMG")}), row.error)
        << row.kind;
    // The element and the control are given back; the chart keeps one
    // reference to a control it accepted.
    EXPECT_EQ(element.RefCount(), 0) << row.kind;
    EXPECT_EQ(element.Control().RefCount(), row.kind == 8 || row.kind == 33 ? 1 : 0) << row.kind;
    // Deleting the chart must give back the reference it kept, so the control's count returns to 0
    // for every kind.
    ErrorOf(u"grDeleteAll", {T(u"Ventes")});
    EXPECT_EQ(element.Control().RefCount(), 0) << row.kind;
    // The deletion took the fixture's chart, and the next row needs one again.
    ErrorOf(u"grCreate", {T(u"Ventes"), N(1)});
  }
}

TEST_F(ChartFunctions, Fonts) {
  // Font 3 has not been created yet, hence 60007; the setters below accept the same number once it
  // exists.
  EXPECT_EQ(ErrorOf(u"grPoliceTitre", {T(u"Ventes"), N(3)}), 60007u);
  EXPECT_EQ(ErrorOf(u"grCr\u00e9ePolice", {N(3), N(-24), N(8), T(u"Arial")}), 0u);
  // Creating a font under a number already in use is allowed.
  EXPECT_EQ(ErrorOf(u"grCreateFont", {N(3), N(12), N(2), T(u"Arial"), N(0xFF)}), 0u);
  for (const char16_t* setter : {u"grTitleFont", u"grAxisTitleFont", u"grLegendFont", u"grLabelFont"})
    EXPECT_EQ(ErrorOf(setter, {T(u"Ventes"), N(3)}), 0u) << host::UTF16ToUTF8(setter);
  // The smallest 32-bit integer is accepted both as a font number and as a size, and the font can
  // be used afterwards.
  EXPECT_EQ(ErrorOf(u"grCreateFont", {N(INT32_MIN), N(INT32_MIN), N(0), T(u"")}), 0u);
  EXPECT_EQ(ErrorOf(u"grLabelFont", {T(u"Ventes"), N(INT32_MIN)}), 0u);

  // A description the host hands in, its face name without a terminator.
  auto* font = new CXFontDescription();
  // Fills the array to its last unit, so code reading the name must stop at the array's length and
  // not look for a zero.
  for (WCHAR& unit : font->m_faceName) unit = u'F';
  font->m_colour = 0xFF00;
  EXPECT_EQ(ErrorOf(u"grPoliceL\u00e9gende", {T(u"Ventes"), HostValue::Object(font)}), 0u);
  EXPECT_EQ(ErrorOf(u"grLegendFont", {T(u"Ventes"), HostValue::Object(nullptr)}), 60007u);
  // A valid font does not hide the missing chart: the error is 60006, not 60007.
  EXPECT_EQ(ErrorOf(u"grLegendFont", {T(u"Absent"), HostValue::Object(font)}), 60006u);
  // The test still owns the description after the setters have used it, so it is destroyed here,
  // after the last call that receives it.
  font->DeletingDestructor(1);
}

TEST_F(ChartFunctions, Overlays) {
  ErrorOf(u"grCreate", {T(u"Courbe"), N(2)});
  ErrorOf(u"grCreate", {T(u"Nuage"), N(5)});
  ErrorOf(u"grCreate", {T(u"Camembert"), N(0)});
  // The first name is the base chart and the second the one laid over it. A type 2 chart over type
  // 5 is allowed, while below a type 0 base and a type 5 overlay on type 1 both give 60025.
  EXPECT_EQ(Value(u"grSuperposeGraphe", {T(u"Nuage"), T(u"Courbe")}), B(true));
  EXPECT_EQ(Value(u"grOverlayChart", {T(u"Ventes"), T(u"")}), B(true));
  host::CallResult r = Call(u"grOverlayChart", {T(u"Camembert"), T(u"Courbe")});
  EXPECT_EQ(r.error.identifier, 60025u);
  EXPECT_EQ(r.value, B(false));
  EXPECT_EQ(ErrorOf(u"grOverlayChart", {T(u"Ventes"), T(u"Nuage")}), 60025u);
  EXPECT_EQ(ErrorOf(u"grOverlayChart", {T(u"Ventes"), T(u"Absent")}), 60006u);
}

TEST_F(ChartFunctions, ThicknessAndRefreshGetters) {
  EXPECT_EQ(Value(u"grLineThickness", {T(u"Ventes"), N(2)}), N(0));
  // A negative thickness has its own error, 60011, not the general 60003.
  EXPECT_EQ(ErrorOf(u"grEpaisseurTrait", {T(u"Ventes"), N(2), N(-1)}), 60011u);
  EXPECT_EQ(ErrorOf(u"grLineThickness", {T(u"Ventes"), N(2), N(3)}), 0u);
  // Read back without a draw in between, so thickness, unlike colour and type, is visible at once.
  EXPECT_EQ(Value(u"grLineThickness", {T(u"Ventes"), N(2)}), N(3));
  // Series 1,048,576 is a positive number but cannot be stored, which gives 60004 rather than
  // 60003.
  EXPECT_EQ(ErrorOf(u"grLineThickness", {T(u"Ventes"), N(1 << 20), N(3)}), 60004u);

  EXPECT_EQ(Value(u"grAutoRefreshSeries", {T(u"Ventes"), N(1)}), B(false));
  EXPECT_EQ(ErrorOf(u"grAutoRefreshSeries", {T(u"Ventes"), N(1), B(true)}), 0u);
  EXPECT_EQ(Value(u"grAutoRefreshSeries", {T(u"Ventes"), N(1)}), B(true));
  EXPECT_EQ(ErrorOf(u"grMAJAutomatiqueEtiquetteCat\u00e9gorie", {T(u"Ventes"), B(true)}), 0u);
  EXPECT_EQ(Value(u"grAutoRefreshCategoryLabel", {T(u"Ventes")}), B(true));
}

TEST_F(ChartFunctions, SourcesTakeTheirTextsFromTheFurtherArguments) {
  EXPECT_EQ(Value(u"grSourceS\u00e9rie", {T(u"Ventes"), N(1), N(0), T(u"1;2;3")}), B(true));
  // The label source takes no series number, so its kind and text each stand one place earlier
  // than in the series call.
  EXPECT_EQ(Value(u"grSourceEtiquetteCat\u00e9gorie", {T(u"Ventes"), N(0), T(u"a;b")}), B(true));
  // The sources that read the running program are not here yet.
  host::CallResult r = Call(u"grSourceSeries", {T(u"Ventes"), N(1), N(1), T(u"Remplir")});
  EXPECT_TRUE(r.hasError);
  EXPECT_EQ(r.value, B(false));
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
}

TEST_F(ChartFunctions, DrawHoldsTheProgramUntilTheChartGoes) {
  // Read after the fixture has created its chart, so only references taken by the draws are
  // counted.
  const int32_t before = h.VMRefCount();
  ErrorOf(u"grDraw", {T(u"Ventes")});
  ErrorOf(u"grDraw", {T(u"Ventes")});
  // Two draws add one reference, not two, and they add it even though both fail for want of a
  // destination.
  EXPECT_EQ(h.VMRefCount(), before + 1);
  ErrorOf(u"grDeleteAll", {T(u"Ventes")});
  EXPECT_EQ(h.VMRefCount(), before);
}

TEST_F(ChartFunctions, HitTestInformation) {
  // The point is missing from this call; that is reported as 60026 and not treated as a miss.
  EXPECT_EQ(ErrorOf(u"grInfoXY", {T(u"Ventes"), N(0)}), 60026u);
  // Nothing lies under the point of a chart never drawn: series -1.
  EXPECT_EQ(Value(u"grInfoXY", {T(u"Ventes"), N(0), N(10), N(10)}), N(-1));
  // grInfoX also answers -1.0 for an unknown chart, so the value alone does not show which case
  // occurred.
  EXPECT_EQ(Value(u"grInfoX", {T(u"Ventes"), N(10)}), R(-1.0));
}

}  // namespace
