// The data sources that read the running program: procedures called once
// per value, data-file items, array variables, list boxes and table
// columns; what each accepts and refuses, and what it reads at a refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_types.h"
#include "core/host_settings.h"
#include "framework/value.h"
#include "host/host.h"
#include "series/array_source.h"
#include "series/item_source.h"
#include "series/missing_value.h"
#include "series/series_list.h"
#include "series/text_series.h"
#include "support/chart_fakes.h"
#include "support/program_fakes.h"

namespace {

using chart_test::ChartOwner;
using host::DataCell;
using host::ProcedureArgument;

// Turns a null text into "(none)", because building a std::u16string from a null pointer is
// undefined. It also keeps a text that was never set apart from one that was set to "".
std::u16string S(const WCHAR* text) { return text != nullptr ? text : u"(none)"; }

// Gives each test a chart bound to a fake program and a started environment. The order of the
// members is part of the design: each is built from, or points to, the ones above it, and C++
// destroys them from the bottom up. Moving one can leave the chart with a pointer to an object
// already gone.
class DataSources : public ::testing::Test {
 protected:
  // gate_host takes the address of the control list inside vm, so vm has to be declared before it.
  // The environment is built with no host and gets its own through Start, before the chart is told
  // of it.
  DataSources() : gate_host(&vm.Program().controls), environment(nullptr), chart(CreateChartObject(1)) {
    environment.Start(&gate_host);
    chart->SetEnvironment(&environment);
    chart->SetName(u"Ventes");
    chart->BindVM(&vm);
  }
  ~DataSources() override {
    // The body of a destructor runs before the members are destroyed, so the chart goes while vm,
    // the environment and the running host still exist.
    delete_chart();
    // These settings are global to the process. ControlChecks changes them, and without this reset
    // the change would reach the tests that run afterwards.
    chart::gHostSettings = chart::HostSettings();
  }
  void delete_chart() {
    if (chart.chart != nullptr) chart.chart->DeletingDestructor(1);
    // Cleared so that a second call finds nothing to delete.
    chart.chart = nullptr;
  }

  // Sets the source of series n; answers the error left (60000 for none).
  uint32_t SetSource(int32_t n, int32_t kind, const WCHAR* text1, const WCHAR* text2 = nullptr,
                     const WCHAR* text3 = nullptr) {
    const SourceDescription description{kind, chart.chart, text1, text2, text3, 0};
    // Starts at the code for no error, so the answer is meaningful even when the call has nothing
    // to report.
    uint32_t error = 60000;
    chart->SetSeriesSource(n, &description, &error);
    return error;
  }
  // The values of series n after a refresh, missing values as NaN.
  std::vector<double> Values(int32_t n) {
    // A missing value comes out as -1e300. That number equals itself, so a test can compare whole
    // vectors with == and still see in which place the gap was.
    std::vector<double> values;
    CXNumericSeries* series = chart->Series().GetSeries(n, false);
    // A series that does not exist or holds nothing gives an empty vector, so the comparison in
    // the test fails with a message instead of reading through a null pointer.
    if (series == nullptr || !series->HasIndexes()) return values;
    // The first entry of the vector is the value at the lowest index of the series, whatever that
    // index is, and both ends are included.
    for (int32_t i = series->GetLowIndex(); i <= series->GetHighIndex(); ++i) {
      double value = 0;
      series->GetValueAt(i, &value);
      values.push_back(IsMissingValue(value) ? -1e300 : value);
    }
    return values;
  }

  // Made first and gone last: its string heap makes the text handles that
  // arrays hand out, which the chart's series keep texts of.
  host::Host running_host;
  chart_test::ProgramVM vm;
  chart_test::GateHost gate_host;
  CXChartEnvironment environment;
  ChartOwner chart;
};

// ---- callback ----

TEST_F(DataSources, CallbackCalledUntilItAnswersNothingOrABoolean) {
  struct Case {
    const char* name;
    std::vector<double> answers;  // then the end answer
    bool end_with_boolean;
  } cases[] = {{"two values then nothing", {10, 20}, false},
               {"a boolean at once", {}, true},
               {"three then a boolean", {1, 2, 3}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A program for each case, so the log of calls starts empty and the count below belongs to
    // this case alone.
    chart_test::ProgramVM program;
    chart->BindVM(&program);
    program.Program().procedures.Add(
        u"Remplir", [&](const std::vector<ProcedureArgument>& arguments, CXValue* result) {
          // The third argument is the number of the call, starting at 1. With the answers {10,
          // 20}, call 1 gives 10, call 2 gives 20, and call 3 leaves the result untouched, which
          // ends the series.
          const size_t call = static_cast<size_t>(std::get<int32_t>(arguments[2]));
          if (call <= c.answers.size()) {
            result->SetDouble(c.answers[call - 1]);
          } else if (c.end_with_boolean) {
            // The value is false, but it is the type that matters: a boolean ends the series where
            // a number would have been stored.
            result->SetBoolean(0);
          }
          return true;
        });
    EXPECT_EQ(SetSource(2, kSourceCallback, u"Remplir"), 60000u);
    EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
    // Series 2 lives on from one case to the next. In the second case the expected vector is
    // empty, so this also checks that the 10 and 20 of the first case are gone.
    EXPECT_EQ(Values(2), c.answers);
    const auto& calls = program.Program().procedures.Calls();
    // One call more than there are values, for the answer that ends the series: two values take
    // three calls. ASSERT stops the test here, as the loop below relies on the sizes.
    ASSERT_EQ(calls.size(), c.answers.size() + 1);
    for (size_t i = 0; i < calls.size(); ++i) {
      ASSERT_EQ(calls[i].size(), 3u);
      // The arguments come in the order chart name, series number, call number. The call number is
      // i + 1 because the log counts from 0 and the calls from 1.
      EXPECT_EQ(std::get<std::u16string>(calls[i][0]), u"Ventes");
      EXPECT_EQ(std::get<int32_t>(calls[i][1]), 2);
      EXPECT_EQ(std::get<int32_t>(calls[i][2]), static_cast<int32_t>(i + 1));
    }
    // The program of this case dies at the end of the iteration, so the chart is bound back to the
    // one that lives as long as the fixture.
    chart->BindVM(&vm);
  }
}

TEST_F(DataSources, CallbackForTheLabelsGetsSeriesMinusOne) {
  vm.Program().procedures.Add(u"Mois", [](const std::vector<ProcedureArgument>& arguments,
                                          CXValue* result) {
    // Only the first call gives a text. The second leaves the result empty, so the labels end
    // after "Jan".
    if (std::get<int32_t>(arguments[2]) == 1) result->SetWideText(u"Jan");
    return true;
  });
  EXPECT_EQ(SetSource(-1, kSourceCallback, u"Mois"), 60000u);
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  EXPECT_EQ(S(chart->Series().GetLabels()->GetText(1)), u"Jan");
  EXPECT_EQ(std::get<int32_t>(vm.Program().procedures.Calls()[0][1]), -1);
}

TEST_F(DataSources, CallbackRefusals) {
  // Makes series 1 exist before the refusal, so there is a series whose source texts can be looked
  // at afterwards.
  chart->AddData(1, 1.0);
  EXPECT_EQ(SetSource(1, kSourceCallback, u"Absente"), 60016u);
  // The series keeps the new source with an empty name, which reads nothing.
  EXPECT_EQ(S(chart->Series().GetSeries(1, false)->GetSourceText1()), u"");
  EXPECT_EQ(SetSource(1, kSourceCallback, nullptr), 60016u);
  // The name is still unknown, yet the error changes from 60016 to 60015: the state of the program
  // is checked ahead of the procedure name.
  vm.alive = 0;
  EXPECT_EQ(SetSource(1, kSourceCallback, u"Absente"), 60015u);
}

// A procedure that always answers a number ends when the series is full.
TEST_F(DataSources, CallbackThatNeverEndsStopsAtTheSeriesCap) {
  vm.Program().procedures.Add(u"Toujours", [](const std::vector<ProcedureArgument>&,
                                              CXValue* result) {
    result->SetDouble(1.0);
    return true;
  });
  EXPECT_EQ(SetSource(1, kSourceCallback, u"Toujours"), 60000u);
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  const int64_t calls = vm.Program().procedures.CallCount();
  // The procedure never gives an empty or boolean result, so only the limit of the series can end
  // the calls. The expected count comes from the highest index, not from a fixed number, so the
  // test does not depend on how large the limit is.
  EXPECT_EQ(calls, chart->Series().GetSeries(1, false)->GetHighIndex() + 1);
}

// A procedure that deletes its own series while the series fills.
TEST_F(DataSources, CallbackThatDeletesItsOwnSeries) {
  vm.Program().procedures.Add(u"Efface", [&](const std::vector<ProcedureArgument>& arguments,
                                             CXValue* result) {
    // Deletes on the first call only and then still answers 5.0, so the refresh is handed a value
    // for a series that no longer exists. Any later call would leave the result empty and end the
    // filling.
    if (std::get<int32_t>(arguments[2]) == 1) {
      chart->Series().DeleteSeries(1);
      result->SetDouble(5.0);
    }
    return true;
  });
  EXPECT_EQ(SetSource(1, kSourceCallback, u"Efface"), 60000u);
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  // The refresh must neither fail nor bring the series back in order to store the 5.0.
  EXPECT_FALSE(chart->Series().Exists(1));
}

// ---- data-file items ----

class ItemSources : public DataSources {
 protected:
  // Runs after the constructor of DataSources, so the chart is already bound to vm when the data
  // file is added. The three records hold a number, an empty cell and a number, which lets the
  // tests check that a gap keeps its place.
  ItemSources() {
    vm.Program().hasDatabase = true;
    host::DataFile& file = vm.Program().database.AddFile(u"Orders");
    file.state = 0;
    file.items = {u"Amount", u"Id"};
    file.defaultKey = u"Id";
    file.records = {{{u"Amount", 1.5}}, {{u"Amount", DataCell{}}}, {{u"Amount", 4.0}}};
  }
  host::DataFile& Orders() { return *vm.Program().database.File(u"Orders"); }
};

TEST_F(ItemSources, Checks) {
  // Each row is one description with the error it must give. kept_key is the key the source holds
  // afterwards; it is null for refused rows, where there may be no series to ask. A key left out
  // is kept as an empty text.
  struct Case {
    int32_t state;
    const WCHAR* file;
    const WCHAR* item;
    const WCHAR* key;
    uint32_t error;
    const char16_t* kept_key;
  } cases[] = {
      {0, u"Orders", u"Amount", u"Id", 60000, u"Id"},
      {0, u"Orders", u"Amount", u"Nope", 60000, u""},  // not an item: emptied
      {0, u"Orders", u"Nope", nullptr, 60018, nullptr},
      {9, u"Orders", u"Nope", nullptr, 60000, u""},    // state 9: not checked
      {4, u"Orders", u"Amount", nullptr, 60017, nullptr},
      {0, u"", u"Amount", nullptr, 60017, nullptr},
      {0, u"Orders", nullptr, nullptr, 60018, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Orders().state = c.state;
    // Each case starts without a series, so a key left by the case before cannot be taken for the
    // result of this one.
    chart->Series().DeleteSeries(1);
    EXPECT_EQ(SetSource(1, kSourceItem, c.file, c.item, c.key), c.error);
    // Checked for accepted and refused rows alike: a check that ends early must also let go of the
    // data files.
    EXPECT_EQ(vm.Program().database.Attached(), 0);
    if (c.kept_key != nullptr) {
      EXPECT_EQ(S(chart->Series().GetSeries(1, false)->GetSourceText3()), c.kept_key);
    }
  }
  vm.Program().hasDatabase = false;
  // A second chart, bound only after the flag is cleared, so nothing found during the cases above
  // can influence its answer. The call itself returns 0 and the error tells why.
  ChartOwner other(CreateChartObject(1));
  other->BindVM(&vm);
  const SourceDescription description{kSourceItem, other.chart, u"Orders", u"Amount", nullptr, 0};
  uint32_t error = 60000;
  EXPECT_EQ(other->SetSeriesSource(1, &description, &error), 0);
  EXPECT_EQ(error, 60015u);
}

TEST_F(ItemSources, ARefusedDescriptionKeepsTheOldTexts) {
  ASSERT_EQ(SetSource(1, kSourceItem, u"Orders", u"Amount", u"Id"), 60000u);
  CXSeries* series = chart->Series().GetSeries(1, false);
  uint32_t error = 60000;
  // Only the item is wrong. The key "Amount" is an item of the file and would be accepted, so
  // finding "Id" afterwards shows that nothing was stored before the whole description had passed.
  const SourceDescription bad{kSourceItem, chart.chart, u"Orders", u"Nope", u"Amount", 0};
  EXPECT_EQ(series->GetSource()->TakeDescription(&bad, &error), 0);
  EXPECT_EQ(error, 60018u);
  EXPECT_EQ(S(series->GetSourceText2()), u"Amount");
  EXPECT_EQ(S(series->GetSourceText3()), u"Id");
}

TEST_F(ItemSources, FileToDeclareGoesThroughTheDescriptor) {
  // In state 8 the file is first offered to the descriptor with its key. When that answers 0 the
  // source is accepted without looking at the item, which is why "Nope" passes here and gives
  // 60018 once the answer is 1.
  Orders().state = 8;
  Orders().declareAnswer = 0;
  EXPECT_EQ(SetSource(1, kSourceItem, u"Orders", u"Nope", u"Id"), 60000u);
  ASSERT_EQ(vm.Program().database.Declared().size(), 1u);
  EXPECT_EQ(vm.Program().database.Declared()[0], u"Orders|Id");
  Orders().declareAnswer = 1;  // refused: the item is checked
  EXPECT_EQ(SetSource(1, kSourceItem, u"Orders", u"Nope", u"Id"), 60018u);
}

TEST_F(ItemSources, AKeyedSourceReadsEveryRecordAndRestoresThePosition) {
  ASSERT_EQ(SetSource(1, kSourceItem, u"Orders", u"Amount", u"Id"), 60000u);
  // The middle record, so a reading that left the file at its first or last record would be
  // noticed.
  Orders().current = 1;
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  // The empty cell of the second record becomes a missing value and is not skipped, so the values
  // stay in step with the records.
  const std::vector<double> expected{1.5, -1e300, 4.0};
  EXPECT_EQ(Values(1), expected);
  EXPECT_EQ(Orders().current, 1);
  EXPECT_EQ(Orders().lastKey, u"Id");
  EXPECT_EQ(vm.Program().database.Attached(), 0);
  EXPECT_EQ(vm.Program().database.LiveReaders(), 0);
}

// Reading the data files for a chart drawn into a control passes the
// control's context (slot 39 of its second interface) to Attach.
TEST_F(ItemSources, ReadingForAControlPassesItsContext) {
  ASSERT_EQ(SetSource(1, kSourceItem, u"Orders", u"Amount", u"Id"), 60000u);
  // One source with a key and one without, since they are read along different paths. Each
  // attaches once, which gives the two contexts expected below.
  ASSERT_EQ(SetSource(2, kSourceItem, u"Orders", u"Amount"), 60000u);
  host::HostControl control(host::kControlKindPicture);
  control.SetControlContext(0x5150);
  chart->SetDestinationControl(&control);
  // The destination is set among the requested settings and takes effect when they are applied.
  // This has to come before the refresh.
  chart->ApplyRequested();
  // Empties the log, so that it holds just what the refresh adds.
  vm.Program().database.ClearAttachContexts();
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  EXPECT_EQ(vm.Program().database.AttachContexts(), (std::vector<intptr_t>{0x5150, 0x5150}));
  // Both sets of settings are cleared, since applying gave the second one the destination too. The
  // control is local to this test and the chart outlives it, so no pointer to it may remain.
  CXChart::ClearDestination(chart->Requested());
  CXChart::ClearDestination(chart->Applied());
  vm.Program().database.ClearAttachContexts();
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  EXPECT_EQ(vm.Program().database.AttachContexts(), (std::vector<intptr_t>{0, 0}));
}

// Sources without a key share one reading of their file; a name that
// differs in letter case from the first one seen is not read in that pass.
TEST_F(ItemSources, UnkeyedSourcesShareOneReadingOfTheirFile) {
  Orders().items.push_back(u"Count");
  // The second record gets no "Count" at all, while its "Amount" is present but empty. Both must
  // read as a missing value.
  Orders().records[0][u"Count"] = 2.0;
  Orders().records[2][u"Count"] = 3.0;
  ASSERT_EQ(SetSource(1, kSourceItem, u"Orders", u"Amount"), 60000u);
  ASSERT_EQ(SetSource(2, kSourceItem, u"Orders", u"Count"), 60000u);
  // A file of its own for the fake database, whose name differs only in the first letter. Its
  // source is accepted, but the shared pass leaves it alone.
  vm.Program().database.AddFile(u"orders").items = {u"Amount"};
  ASSERT_EQ(SetSource(3, kSourceItem, u"orders", u"Amount"), 60000u);
  Orders().current = 2;
  // Runs the shared pass by itself, without the rest of a refresh, so the number of readings and
  // the pending marks can be checked right after it.
  chart->Series().RefreshItemFiles(chart.chart);
  EXPECT_EQ(Orders().readFirstCalls, 1);
  EXPECT_EQ(Orders().lastKey, u"Id");  // the key the program names
  EXPECT_EQ(Orders().current, 2);
  EXPECT_EQ(Values(1), (std::vector<double>{1.5, -1e300, 4.0}));
  EXPECT_EQ(Values(2), (std::vector<double>{2.0, -1e300, 3.0}));
  EXPECT_FALSE(chart->Series().GetSeries(1, false)->GetSource()->IsPending());
  // The skipped source is still marked as waiting, while the ones that were read are not.
  EXPECT_TRUE(chart->Series().GetSeries(3, false)->GetSource()->IsPending());
  EXPECT_EQ(vm.Program().database.File(u"orders")->readFirstCalls, 0);
  EXPECT_EQ(vm.Program().database.Attached(), 0);
  EXPECT_EQ(vm.Program().database.LiveReaders(), 0);
  // A whole refresh reads the file once more in the pass, never per series.
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  EXPECT_EQ(Orders().readFirstCalls, 2);
}

// ---- arrays ----

TEST_F(DataSources, ArrayChecks) {
  host::ArrayVariables& arrays = vm.Program().arrays;
  arrays.Add(u"Simple", host::HostArrayVariable::kOneDimension).elements = {1.0, 2.0};
  arrays.Add(u"Grille", host::HostArrayVariable::kTwoDimensions).rows = {{1.0, 2.0, 3.0}};
  arrays.Add(u"Objets", host::HostArrayVariable::kOfObjects).objects = {{{u"Prix", 7.0}}};
  // 99 is none of the three kinds of array used above, so the variable is found but refused with
  // 60022, as an absent one is.
  arrays.Add(u"Autre", 99);
  // text2 counts columns from 1 and the source keeps them from 0, so "3" gives 2. A grid without
  // text2 takes column 0. "0" has an error of its own, 60021, while "4" is past the three columns
  // and gives 60020. The twenty-digit number gives 60020 as well: it must not wrap round to a
  // column that exists. An array of objects needs the name of a member instead.
  struct Case {
    const WCHAR* variable;
    const WCHAR* text2;
    uint32_t error;
    int32_t column;
  } cases[] = {
      {u"Simple", nullptr, 60000, -1}, {u"Grille", u"3", 60000, 2},
      {u"Grille", nullptr, 60000, 0},  {u"Grille", u"0", 60021, -1},
      {u"Grille", u"4", 60020, -1},    {u"Grille", u"99999999999999999999", 60020, -1},
      {u"Objets", u"Prix", 60000, -1}, {u"Objets", u"Poids", 60020, -1},
      {u"Objets", nullptr, 60020, -1}, {u"Autre", nullptr, 60022, -1},
      {u"Absent", u"2", 60022, 1},     {nullptr, nullptr, 60015, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(host::UTF16ToUTF8(S(c.variable) + u"/" + S(c.text2)));
    chart->Series().DeleteSeries(1);
    EXPECT_EQ(SetSource(1, kSourceArray, c.variable, c.text2), c.error);
    CXNumericSeries* series = chart->Series().GetSeries(1, false);
    if (series == nullptr) continue;  // a refused source makes no series
    // The cast holds because the series was just given a source of the array kind.
    EXPECT_EQ(static_cast<CXArraySource*>(series->GetSource())->GetColumn(), c.column);
  }
  // Find takes a reference and Release answers how many are left, so 0 means that only the one
  // taken here was outstanding.
  EXPECT_EQ(arrays.Find(u"Grille")->Release(), 0);  // every reference given back
}

TEST_F(DataSources, ArraysFillByElementColumnAndMember) {
  host::ArrayVariables& arrays = vm.Program().arrays;
  arrays.Add(u"Simple", host::HostArrayVariable::kOneDimension).elements = {1.0, u"x", 3.0};
  arrays.Add(u"Grille", host::HostArrayVariable::kTwoDimensions).rows = {{1.0, 2.0}, {3.0, 4.0}};
  arrays.Add(u"Objets", host::HostArrayVariable::kOfObjects).objects = {{{u"Prix", 7.0}},
                                                                         {{u"Prix", 8.0}}};
  host::HostArrayVariable& huge = arrays.Add(u"Faux", host::HostArrayVariable::kOneDimension);
  huge.overrideCount = true;
  // The array has no elements, so the filling cannot rely on the count. As this is the largest
  // int32_t, a counter that went one past it would overflow.
  huge.countAnswer = INT32_MAX;  // a count the array does not have
  ASSERT_EQ(SetSource(1, kSourceArray, u"Simple"), 60000u);
  ASSERT_EQ(SetSource(2, kSourceArray, u"Grille", u"2"), 60000u);
  ASSERT_EQ(SetSource(3, kSourceArray, u"Objets", u"Prix"), 60000u);
  ASSERT_EQ(SetSource(4, kSourceArray, u"Faux"), 60000u);
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  EXPECT_EQ(Values(1), (std::vector<double>{1.0, -1e300, 3.0}));
  // Column "2" of the rows {1, 2} and {3, 4}: one value for each row.
  EXPECT_EQ(Values(2), (std::vector<double>{2.0, 4.0}));
  EXPECT_EQ(Values(3), (std::vector<double>{7.0, 8.0}));
  EXPECT_EQ(arrays.Find(u"Simple")->Release(), 0);
  // The array was never asked for an element it had to refuse, in spite of the count it gave.
  EXPECT_EQ(huge.RefusedLocators(), 0);
}

// Elements are read as numbers by value series and as texts by the labels,
// through the array's own conversion: texts that hold numbers give them,
// other texts the missing value; numbers are written in their shortest
// form; the labels of a date array go through the program's date mask.
TEST_F(DataSources, ArrayElementsReadAsNumbersAndAsTexts) {
  host::HostFormatSettings settings;
  vm.formatSettings = &settings;
  host::ArrayVariables& arrays = vm.Program().arrays;
  // Spaces around a number are accepted for values but kept in the label, as " 3.5 " shows. A
  // comma is not a decimal sign here, so "1,5" is a missing value and stays as it is among the
  // labels.
  arrays.Add(u"Textes", host::HostArrayVariable::kOneDimension).elements = {
      u"12", u" 3.5 ", u"abc", u"", 2.25, u"1,5"};
  arrays.Add(u"Grille", host::HostArrayVariable::kTwoDimensions).rows = {{u"a", u"10"},
                                                                         {u"b", u"x"}};
  // "Prix" is a text in the first object and a number in the second. Both give the same kind of
  // value, 7 and 8, and the same kind of label, "7" and "8".
  arrays.Add(u"Objets", host::HostArrayVariable::kOfObjects).objects = {
      {{u"Nom", u"Jan"}, {u"Prix", u"7"}}, {{u"Nom", u"F\u00E9v"}, {u"Prix", 8.0}}};
  host::HostArrayVariable& dates = arrays.Add(u"Dates", host::HostArrayVariable::kOneDimension);
  dates.elements = {u"20240131", u"20240229"};
  // The element type decides how the texts are read. As labels they go through the mask, so
  // 20240131 shows as 31/01/2024; as values they are missing, although they consist of digits and
  // "12" in the first array gives 12.
  dates.SetElementType(kHostTypeDate);
  // Has to be the number that Values() writes for a missing value.
  constexpr double kMissing = -1e300;
  struct Case {
    const WCHAR* variable;
    const WCHAR* text2;
    std::vector<double> values;
    std::vector<std::u16string> labels;
  } cases[] = {
      {u"Textes", nullptr, {12, 3.5, kMissing, kMissing, 2.25, kMissing},
       {u"12", u" 3.5 ", u"abc", u"", u"2.25", u"1,5"}},
      {u"Grille", u"2", {10, kMissing}, {u"10", u"x"}},
      {u"Grille", u"1", {kMissing, kMissing}, {u"a", u"b"}},
      {u"Objets", u"Prix", {7, 8}, {u"7", u"8"}},
      {u"Objets", u"Nom", {kMissing, kMissing}, {u"Jan", u"F\u00E9v"}},
      {u"Dates", nullptr, {kMissing, kMissing}, {u"31/01/2024", u"29/02/2024"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(host::UTF16ToUTF8(S(c.variable) + u"/" + S(c.text2)));
    ASSERT_EQ(SetSource(1, kSourceArray, c.variable, c.text2), 60000u);
    // The same array feeds series 1 and the labels in a single refresh, so both readings start
    // from the same elements.
    ASSERT_EQ(SetSource(-1, kSourceArray, c.variable, c.text2), 60000u);
    EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
    EXPECT_EQ(Values(1), c.values);
    const CXTextSeries* labels = chart->Series().GetLabels();
    std::vector<std::u16string> texts;
    // Labels are numbered from 1, and the highest index is included.
    for (int32_t i = 1; i <= labels->GetHighIndex(); ++i) texts.push_back(S(labels->GetText(i)));
    EXPECT_EQ(texts, c.labels);
    EXPECT_EQ(arrays.Find(c.variable)->Release(), 0);  // every reference given back
  }
  EXPECT_EQ(settings.RefCount(), 0);
}

// ---- list boxes and table columns ----

TEST_F(DataSources, ControlChecks) {
  vm.Program().controls.AddList(u"Liste", {1.0});
  EXPECT_EQ(SetSource(1, kSourceListBox, u"Liste"), 60000u);
  EXPECT_EQ(SetSource(1, kSourceListBox, u"Absente"), 60019u);
  // With these two settings a control that cannot be found is accepted: the name that gave 60019
  // above gives 60000 here.
  chart::gHostSettings.key5 = 30;
  chart::gHostSettings.key4 = 1;
  EXPECT_EQ(SetSource(2, kSourceListBox, u"Absente"), 60000u);
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 0);  // reads nothing
  CXChartEnvironment unstarted(nullptr);
  chart->SetEnvironment(&unstarted);
  // The same call succeeded at the start of the test. Only the environment differs, and one that
  // was never started gives 60015.
  EXPECT_EQ(SetSource(1, kSourceListBox, u"Liste"), 60015u);
  // The environment above is local and the chart outlives it, so the chart must be given back the
  // one of the fixture.
  chart->SetEnvironment(&environment);
  EXPECT_EQ(vm.Program().controls.HeldReferences(), 0);
}

// The data type the gate gives for a control's rows makes its cells dates
// (20002) or times (20003), which labels show through the program's masks;
// other types, and elements of kind 7, leave the texts as they are.
TEST_F(DataSources, DateAndTimeColumnsShowThroughTheProgramsMasks) {
  host::HostFormatSettings settings;
  vm.formatSettings = &settings;
  host::ListControls& controls = vm.Program().controls;
  // The same texts serve three of the columns and the list, so any difference between their labels
  // comes from the type and kind set below.
  const std::vector<DataCell> days{u"20240131", u"20240229"};
  controls.AddTable(u"TABLE", {{u"JOUR", days},
                               {u"HEURE", {u"103000", u"221500"}},
                               {u"CODE", days},
                               {u"BRUT", days}});
  // Find hands out a reference, which has to be released here; otherwise the count of held
  // references checked for each case could not be 0.
  auto type_of = [&](const char16_t* name, int32_t data_type, int32_t kind) {
    auto* element = static_cast<host::HostListElement*>(controls.Find(name));
    element->dataType = data_type;
    element->kind = kind;
    element->Release();
  };
  type_of(u"TABLE.JOUR", 20002, 0);
  type_of(u"TABLE.HEURE", 20003, 0);
  type_of(u"TABLE.CODE", 5, 0);
  // The data type is that of a date, but kind 7 takes precedence and the texts are shown
  // unchanged.
  type_of(u"TABLE.BRUT", 20002, 7);
  controls.AddList(u"Jours", days);
  type_of(u"Jours", 20002, 0);
  struct Case {
    int32_t kind;
    const WCHAR* control;
    std::vector<std::u16string> labels;
  } cases[] = {
      {kSourceTableColumn, u"TABLE.JOUR", {u"31/01/2024", u"29/02/2024"}},
      {kSourceTableColumn, u"TABLE.HEURE", {u"10:30:00", u"22:15:00"}},
      {kSourceTableColumn, u"TABLE.CODE", {u"20240131", u"20240229"}},
      {kSourceTableColumn, u"TABLE.BRUT", {u"20240131", u"20240229"}},
      {kSourceListBox, u"Jours", {u"31/01/2024", u"29/02/2024"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(host::UTF16ToUTF8(c.control));
    ASSERT_EQ(SetSource(-1, c.kind, c.control), 60000u);
    EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
    const CXTextSeries* labels = chart->Series().GetLabels();
    std::vector<std::u16string> texts;
    for (int32_t i = 1; i <= labels->GetHighIndex(); ++i) texts.push_back(S(labels->GetText(i)));
    EXPECT_EQ(texts, c.labels);
    // Checked inside the loop, so a reference left behind is reported with the control that caused
    // it.
    EXPECT_EQ(controls.HeldReferences(), 0);
    EXPECT_EQ(controls.GateObject().RefCount(), 0);
  }
  EXPECT_EQ(settings.RefCount(), 0);
}

TEST_F(DataSources, ListsAndTableColumnsFillRowByRow) {
  host::ListControls& controls = vm.Program().controls;
  controls.AddList(u"Liste", {1.0, DataCell{}, 3.0});
  controls.AddTable(u"TABLE", {{u"COL1", {5.0, 6.0}}, {u"COL2", {u"20240131", u"20240229"}}});
  controls.Find(u"TABLE.COL2");
  // The data type is set before the refresh, which is when the rows are read.
  static_cast<host::HostListElement*>(controls.Find(u"TABLE.COL2"))->dataType = 20002;
  ASSERT_EQ(SetSource(1, kSourceListBox, u"Liste"), 60000u);
  ASSERT_EQ(SetSource(2, kSourceTableColumn, u"TABLE.COL1"), 60000u);
  ASSERT_EQ(SetSource(-1, kSourceTableColumn, u"TABLE.COL2"), 60000u);
  // The references taken by the two Find calls above.
  const int32_t held_by_test = 2;
  EXPECT_EQ(chart->Series().Refresh(chart.chart), 1);
  // The empty row keeps its place as a missing value, so row 3 stays third.
  EXPECT_EQ(Values(1), (std::vector<double>{1.0, -1e300, 3.0}));
  EXPECT_EQ(Values(2), (std::vector<double>{5.0, 6.0}));
  EXPECT_EQ(chart->Series().GetLabels()->GetHighIndex(), 2);
  // The test still holds its own two references. Starting from 2 rather than 0, a release too many
  // shows just as well as one too few.
  EXPECT_EQ(controls.HeldReferences(), held_by_test);
  EXPECT_EQ(controls.GateObject().RefCount(), 0);
}

}  // namespace
