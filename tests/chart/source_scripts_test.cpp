// grSourceSeries of every kind through the loaded component and the host's
// program stand-ins, and a procedure that calls back into the component
// while its own chart is being drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/value.h"
#include "support/chart_component.h"

namespace {

using chart_test::ChartComponent;
using chart_test::N;
using chart_test::T;
using host::ProcedureArgument;

// Runs grSourceSeries and grDraw through the loaded component against a host program filled with
// one sample of each source: a procedure, arrays, a list, a table and a data file. SetUp registers
// these first and then creates the chart "Ventes", which the tests name in their calls. The tests
// compare error numbers, 0 meaning accepted, and the last one has a procedure call the component
// again during a draw.
class SourceScripts : public ChartComponent {
 protected:
  void SetUp() override {
    ChartComponent::SetUp();
    host::ProgramData& program = h.Program();
    program.procedures.Add(u"Remplir", [](const std::vector<ProcedureArgument>& arguments,
                                          CXValue* result) {
      // Up to 2 in the third argument the result is 10.0; above that it is left unset, though the
      // call still reports success.
      if (std::get<int32_t>(arguments[2]) <= 2) result->SetDouble(10.0);
      return true;
    });
    program.arrays.Add(u"Tableau", host::HostArrayVariable::kOneDimension).elements = {1.0, 2.0};
    program.arrays.Add(u"Grille", host::HostArrayVariable::kTwoDimensions).rows = {{1.0, 2.0}};
    program.controls.AddList(u"Liste", {1.0, 2.0});
    program.controls.AddTable(u"TABLE", {{u"COL1", {5.0}}});
    host::DataFile& file = program.database.AddFile(u"Orders");
    file.items = {u"Amount"};
    ASSERT_EQ(ErrorOf(u"grCreate", {T(u"Ventes"), N(1)}), 0u);
  }
};

TEST_F(SourceScripts, EachKindAcceptedOrRefused) {
  // Column texts count from 1. "Grille" has two columns, so "2" is accepted, "3" gives 60020 as
  // absent, and "0" gives 60021 as out of range.
  struct Case {
    const char* name;
    bool database;
    std::vector<host::HostValue> arguments;  // after the chart and series
    uint32_t error;
  } cases[] = {
      {"values", false, {N(0), T(u"1;2;3")}, 0},
      {"procedure", false, {N(1), T(u"Remplir")}, 0},
      {"no such procedure", false, {N(1), T(u"Absente")}, 60016},
      {"no data files", false, {N(2), T(u"Orders"), T(u"Amount")}, 60015},
      {"item", true, {N(2), T(u"Orders"), T(u"Amount")}, 0},
      {"no such file", true, {N(2), T(u"Clients"), T(u"Amount")}, 60017},
      {"no such item", true, {N(2), T(u"Orders"), T(u"Prix")}, 60018},
      {"array", false, {N(3), T(u"Tableau")}, 0},
      {"array column", false, {N(3), T(u"Grille"), T(u"2")}, 0},
      {"column below 1", false, {N(3), T(u"Grille"), T(u"0")}, 60021},
      {"no such column", false, {N(3), T(u"Grille"), T(u"3")}, 60020},
      {"no such array", false, {N(3), T(u"Absent")}, 60022},
      {"list box", false, {N(4), T(u"Liste")}, 0},
      {"no such control", false, {N(4), T(u"Absente")}, 60019},
      {"table column", false, {N(5), T(u"TABLE.COL1")}, 0},
      {"kind 6", false, {N(6), T(u"x")}, 60030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file "Orders" is registered in both situations, so this flag alone decides between 60015
    // and a lookup of the file and item.
    h.Program().hasDatabase = c.database;
    // The cases share series 1 of one chart, so an accepted source is replaced by the next
    // accepted one.
    std::vector<host::HostValue> arguments{T(u"Ventes"), N(1)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(ErrorOf(u"grSourceSeries", arguments), c.error);
  }
}

// The procedure deletes the chart while its own one is drawn: refused
// with 60015, and the draw goes on to its destination check.
TEST_F(SourceScripts, AProcedureCannotDeleteTheChartBeingDrawn) {
  uint32_t inner_error = 0;
  int32_t calls = 0;
  // The lambda holds this test's locals by reference, so it may run only while the test body does.
  h.Program().procedures.Add(u"Efface", [&](const std::vector<ProcedureArgument>&, CXValue*) {
    ++calls;
    host::CallResult r = component->Call(u"grDeleteAll", {T(u"Ventes")});
    // The inner error is stored and checked after the draw, because the procedure itself reports
    // success whatever the deletion answered.
    inner_error = r.hasError ? r.error.identifier : 0;
    return true;
  });
  ASSERT_EQ(ErrorOf(u"grSourceSeries", {T(u"Ventes"), N(1), N(1), T(u"Efface")}), 0u);
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(inner_error, 60015u);
  EXPECT_EQ(Value(u"grExist", {T(u"Ventes")}), chart_test::B(true));
}

}  // namespace
