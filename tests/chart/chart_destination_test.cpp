// Where a chart draws: the destination operations, the validity test on
// the applied block, and giving a subclassed window its procedure back.
#include <gtest/gtest.h>

#include "chart/chart_types.h"
#include "chart/window_subclass.h"
#include "platform/window.h"
#include "support/chart_fakes.h"

namespace {

using chart_test::ChartOwner;
using chart_test::FakeControl;

LRESULT OwnProcedure(HWND, UINT, WPARAM, LPARAM) { return 1; }
LRESULT ChartProcedure(HWND, UINT, WPARAM, LPARAM) { return 2; }

// A platform window whose procedure the chart has replaced, as drawing into
// the control does, recorded in the chart's subclass entry.
HWND SubclassedWindow(CXChart& chart) {
  HWND window = PlatformCreateWindow(OwnProcedure, 40, 30);
  chart::WindowSubclassEntry* entry = chart.GetSubclassEntry();
  entry->window = window;
  entry->previousProcedure = SetWindowLongW(window, GWL_WNDPROC,
                                            reinterpret_cast<LONG_PTR>(ChartProcedure));
  return window;
}

// The chart's destination is the control of such a window, applied.
HWND ApplyControlDestination(CXChart& chart, FakeControl& control) {
  HWND window = SubclassedWindow(chart);
  control.window = window;
  chart.SetDestinationControl(&control);
  chart.ApplyRequested();
  control.log.clear();
  return window;
}

TEST(ChartDestination, ValidityIsTheAppliedBlocks) {
  FakeControl control;
  ChartOwner chart(CreateChartObject(1));
  EXPECT_FALSE(chart->IsDestinationValid());  // none
  chart->SetDestinationBitmap(u"\\Temp\\v.bmp");
  EXPECT_EQ(chart->Requested().m_destinationKind, kDestinationBitmap);
  EXPECT_FALSE(chart->IsDestinationValid());
  chart->ApplyRequested();
  EXPECT_TRUE(chart->IsDestinationValid());

  control.window = PlatformCreateWindow(OwnProcedure, 40, 30);
  chart->SetDestinationControl(&control);
  EXPECT_EQ(chart->Requested().m_destinationKind, kDestinationControl);
  EXPECT_EQ(chart->Requested().m_window, control.window);
  chart->ApplyRequested();
  EXPECT_EQ(control.refs, 2);  // both blocks hold it
  EXPECT_TRUE(chart->IsDestinationValid());
  DestroyWindow(static_cast<HWND>(control.window));
  EXPECT_FALSE(chart->IsDestinationValid());
  // A control without a window yet is a valid destination.
  control.window = nullptr;
  chart->SetDestinationControl(&control);
  chart->ApplyRequested();
  EXPECT_TRUE(chart->IsDestinationValid());

  CXChart::ClearDestination(chart->Requested());
  CXChart::ClearDestination(chart->Applied());
  EXPECT_EQ(control.refs, 0);
  EXPECT_EQ(chart->Applied().m_destinationKind, kDestinationNone);
  EXPECT_EQ(chart->Applied().m_window, nullptr);
  EXPECT_FALSE(chart->IsDestinationValid());
}

TEST(ChartDestination, ReleasingTheWindowGivesItsProcedureBack) {
  FakeControl control;  // outlives the chart that holds it
  ChartOwner chart(CreateChartObject(1));
  HWND window = ApplyControlDestination(*chart.chart, control);
  chart->ReleaseWindow();
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(OwnProcedure));
  EXPECT_EQ(control.log, std::vector<std::string>{"ReleaseWindow"});
  EXPECT_EQ(chart->GetSubclassEntry()->window, nullptr);
  EXPECT_EQ(chart->GetSubclassEntry()->previousProcedure, 0);
  // A bitmap destination has no window to give back.
  SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(ChartProcedure));
  chart->SetDestinationBitmap(u"\\Temp\\v.bmp");
  chart->ApplyRequested();
  chart->ReleaseWindow();
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(ChartProcedure));
  DestroyWindow(window);
}

TEST(ChartDestination, AWindowAlreadyGoneLeavesNoStaleEntry) {
  FakeControl control;  // outlives the chart that holds it
  ChartOwner chart(CreateChartObject(1));
  HWND window = ApplyControlDestination(*chart.chart, control);
  DestroyWindow(window);
  chart->ReleaseWindow();
  EXPECT_TRUE(control.log.empty());
  EXPECT_EQ(chart->GetSubclassEntry()->window, nullptr);
  EXPECT_EQ(chart->GetSubclassEntry()->previousProcedure, 0);
  EXPECT_EQ(chart::FindSubclassEntry(window), nullptr);
}

TEST(ChartDestination, DeletingAChartGivesItsWindowBack) {
  FakeControl control;
  HWND window;
  {
    ChartOwner chart(CreateChartObject(1));
    window = ApplyControlDestination(*chart.chart, control);
  }
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(OwnProcedure));
  EXPECT_EQ(control.refs, 0);
  EXPECT_EQ(control.log.back(), "Release");
  EXPECT_EQ(chart::FindSubclassEntry(window), nullptr);
  DestroyWindow(window);
}

}  // namespace
