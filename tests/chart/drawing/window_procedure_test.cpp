// Drawing into a destination control and the window procedure the chart
// installs on its window: subclassing, redrawing after a resize, giving the
// window back, the quiet host mode, and host code that deletes the chart or
// destroys the window while the window's own procedure runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chart/window_subclass.h"
#include "component/chart_environment.h"
#include "core/host_settings.h"
#include "host/host.h"
#include "platform/core.h"
#include "platform/window.h"
#include "render/chart_render.h"
#include "render/window_procedure.h"
#include "support/chart_component.h"
#include "support/probe_chart.h"

namespace {

using chart_test::ProbeChart;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr LRESULT kOwnAnswer = 7;

// The program's own procedure of the test windows: it records what reaches
// it and may run host code of the test's choosing.
struct Recorder {
  std::vector<UINT> messages;
  std::function<void(UINT)> action;
};
Recorder gRecorder;

LRESULT RecordingProcedure(HWND, UINT message, WPARAM, LPARAM) {
  gRecorder.messages.push_back(message);
  if (gRecorder.action) gRecorder.action(message);
  return kOwnAnswer;
}

const LONG_PTR kRecording = reinterpret_cast<LONG_PTR>(&RecordingProcedure);
const LONG_PTR kChartProcedure = reinterpret_cast<LONG_PTR>(&WndProcChamp);

// A probe chart whose destination is a picture control of the host; the
// window's own procedure is the recorder.
struct ControlChart {
  explicit ControlChart(CXChartEnvironment& environment, int32_t kind = host::kControlKindPicture)
      : control(kind) {
    window = static_cast<HWND>(control.GetWindow());
    SetWindowLongW(window, GWL_WNDPROC, kRecording);
    chart = new ProbeChart;
    chart->SetEnvironment(&environment);
    chart->SetDestinationControl(&control);
  }
  ~ControlChart() { DeleteChart(); }
  void DeleteChart() {
    if (chart != nullptr) chart->DeletingDestructor(1);
    chart = nullptr;
  }

  host::HostControl control;
  HWND window;
  ProbeChart* chart;
};

class WindowProcedure : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.Start(h.Services());
    gRecorder = Recorder{};
  }
  void TearDown() override {
    chart::gHostSettings.hostMode = m_hostMode;
    gRecorder = Recorder{};
  }

  host::Host h;
  CXChartEnvironment environment{nullptr};

 private:
  uint32_t m_hostMode = chart::gHostSettings.hostMode;
};

TEST_F(WindowProcedure, DrawsIntoTheControlAndSubclassesItsWindowOnce) {
  ControlChart c(environment);
  const int objects = PlatformGdiObjectCount();
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  EXPECT_EQ(GetWindowLongW(c.window, GWL_WNDPROC), kChartProcedure);
  EXPECT_EQ(c.control.SlotCalls(), (std::vector<int32_t>{121, 120, 132}));
  EXPECT_EQ(c.chart->draws, 1);
  EXPECT_TRUE(c.chart->wasBusy);
  EXPECT_FALSE(c.chart->IsBusy());
  EXPECT_EQ(c.chart->GetDC(), nullptr);
  EXPECT_EQ(c.chart->drawnRect.right, host::HostControl::kDefaultWidth);
  EXPECT_EQ(c.chart->drawnRect.bottom, host::HostControl::kDefaultHeight);
  EXPECT_EQ(c.control.Pixel(9, 9), 0u);
  EXPECT_EQ(c.control.Pixel(10, 10), kWhite);
  EXPECT_EQ(c.chart->GetHandleChangedFlag(), 0);

  // The second draw finds WndProcChamp already there: the entry keeps the
  // window's own procedure, not the chart's.
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  EXPECT_EQ(c.chart->draws, 2);
  EXPECT_EQ(c.chart->GetSubclassEntry()->window, c.window);
  EXPECT_EQ(c.chart->GetSubclassEntry()->previousProcedure, kRecording);
  EXPECT_EQ(PlatformGdiObjectCount(), objects);

  // Messages reach the window's own procedure, whose answer comes back.
  EXPECT_EQ(SendMessageW(c.window, WM_PAINT, 0, 0), kOwnAnswer);
  EXPECT_EQ(gRecorder.messages, std::vector<UINT>{WM_PAINT});
  EXPECT_EQ(c.chart->draws, 2);  // not changed: not drawn again

  c.chart->ReleaseWindow();
  EXPECT_EQ(GetWindowLongW(c.window, GWL_WNDPROC), kRecording);
  EXPECT_EQ(chart::FindSubclassEntry(c.window), nullptr);
}

// Procedures are compared whole: one that shares only the low bits of
// WndProcChamp's address is another procedure, which the chart replaces and
// gives back. (It is never called: no message is sent while it is in.)
TEST_F(WindowProcedure, AProcedureSharingOnlyLowBitsIsReplaced) {
  ControlChart c(environment);
  const LONG_PTR high_bit = LONG_PTR{1} << (sizeof(LONG_PTR) * 8 - 2);
  const LONG_PTR lookalike = kChartProcedure ^ high_bit;
  SetWindowLongW(c.window, GWL_WNDPROC, lookalike);
  ASSERT_TRUE(chart::RenderChart(*c.chart, 0));
  EXPECT_EQ(GetWindowLongW(c.window, GWL_WNDPROC), kChartProcedure);
  EXPECT_EQ(c.chart->GetSubclassEntry()->previousProcedure, lookalike);
  c.chart->ReleaseWindow();
  EXPECT_EQ(GetWindowLongW(c.window, GWL_WNDPROC), lookalike);
  SetWindowLongW(c.window, GWL_WNDPROC, kRecording);
}

TEST_F(WindowProcedure, AResizeMarksTheChartForThePaintThatFollows) {
  ControlChart c(environment);
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  c.control.ClearSlotCalls();
  ASSERT_TRUE(c.control.Resize(200, 100));  // WM_SIZE, then WM_PAINT
  EXPECT_EQ(gRecorder.messages, (std::vector<UINT>{WM_SIZE, WM_PAINT}));
  EXPECT_EQ(c.chart->draws, 2);
  EXPECT_EQ(c.chart->GetChangedFlag(), 0);
  EXPECT_EQ(c.chart->drawnRect.right, 200);
  EXPECT_EQ(c.chart->drawnRect.bottom, 100);
  EXPECT_EQ(c.control.SlotCalls(), (std::vector<int32_t>{121, 120}));  // no refresh
  EXPECT_EQ(c.control.Pixel(9, 9), 0u);

  // Before the component is started a resize marks nothing.
  CXChartEnvironment idle(nullptr);
  c.chart->SetEnvironment(&idle);
  ASSERT_TRUE(c.control.Resize(150, 90));
  EXPECT_EQ(c.chart->draws, 2);
  EXPECT_EQ(c.chart->GetChangedFlag(), 0);
}

TEST_F(WindowProcedure, DestroyingTheWindowLeavesTheChartWithoutDestination) {
  ControlChart c(environment);
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  EXPECT_EQ(c.control.RefCount(), 2);  // both blocks hold it
  ASSERT_TRUE(c.control.CloseWindow());
  EXPECT_EQ(gRecorder.messages, std::vector<UINT>{WM_DESTROY});
  EXPECT_EQ(c.control.WindowReleases(), 2);  // the draw, then the unhook
  EXPECT_EQ(c.chart->Requested().m_destinationKind, kDestinationNone);
  EXPECT_EQ(c.chart->Applied().m_destinationKind, kDestinationNone);
  EXPECT_EQ(c.control.RefCount(), 0);
  EXPECT_EQ(c.chart->GetSubclassEntry()->window, nullptr);
  EXPECT_FALSE(chart::RenderChart(*c.chart, 1));
  EXPECT_EQ(c.chart->TakePendingError(), chart::kErrorDestination);
  EXPECT_EQ(c.chart->draws, 1);
}

TEST_F(WindowProcedure, ANewDestinationGivesTheOldWindowBackFirst) {
  ControlChart c(environment);
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  host::HostControl other(host::kControlKindGenerated);
  HWND second = static_cast<HWND>(other.GetWindow());
  const LONG_PTR second_own = GetWindowLongW(second, GWL_WNDPROC);
  c.chart->SetDestinationControl(&other);
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  EXPECT_EQ(GetWindowLongW(c.window, GWL_WNDPROC), kRecording);
  EXPECT_EQ(GetWindowLongW(second, GWL_WNDPROC), kChartProcedure);
  EXPECT_EQ(c.chart->GetSubclassEntry()->window, second);
  EXPECT_EQ(c.chart->GetSubclassEntry()->previousProcedure, second_own);
  EXPECT_EQ(c.control.WindowReleases(), 2);
  EXPECT_EQ(other.Pixel(0, 0), 0u);
  c.DeleteChart();  // before the second control goes
  EXPECT_EQ(GetWindowLongW(second, GWL_WNDPROC), second_own);
}

TEST_F(WindowProcedure, TheQuietHostModeAnswersZeroAndPassesNothingOn) {
  ControlChart c(environment);
  ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
  c.chart->SetChangedFlag(1);
  chart::gHostSettings.hostMode = chart::kHostModeQuiet;
  EXPECT_EQ(SendMessageW(c.window, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(c.window, WM_SIZE, 0, 0), 0);
  EXPECT_TRUE(gRecorder.messages.empty());
  EXPECT_EQ(c.chart->draws, 1);
  EXPECT_EQ(c.chart->GetChangedFlag(), 1);
}

// A window that runs WndProcChamp without any chart's entry gets the
// platform's default handling: no chart work and no previous procedure.
TEST_F(WindowProcedure, AWindowWithoutEntryGetsTheDefaultHandling) {
  HWND window = PlatformCreateWindow(RecordingProcedure, 30, 20);
  SetWindowLongW(window, GWL_WNDPROC, kChartProcedure);
  EXPECT_EQ(SendMessageW(window, WM_PAINT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_SIZE, 0, 0), 0);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(gRecorder.messages.empty());
}

// The window's own procedure runs host code (a script event) that deletes
// the chart or destroys the window; WndProcChamp must not touch either
// afterwards. The sanitizer build turns any use of freed memory into a
// failure.
TEST_F(WindowProcedure, HostCodeInThePreviousProcedureMayDeleteTheChartOrItsWindow) {
  struct Case {
    const char* name;
    UINT message;
    bool deleteChart;
    bool destroyWindow;
  };
  const Case cases[] = {
      {"resize deletes the chart", WM_SIZE, true, false},
      {"resize deletes the chart and destroys the window", WM_SIZE, true, true},
      {"resize destroys the window", WM_SIZE, false, true},
      {"paint deletes the chart", WM_PAINT, true, false},
      {"destroy deletes the chart", WM_DESTROY, true, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    ControlChart c(environment);
    ASSERT_TRUE(chart::RenderChart(*c.chart, 1));
    c.chart->SetChangedFlag(1);
    gRecorder.action = [&](UINT message) {
      if (message != row.message) return;
      gRecorder.action = nullptr;
      if (row.deleteChart) c.DeleteChart();
      if (row.destroyWindow) c.control.CloseWindow();
    };
    if (row.message == WM_DESTROY) {
      c.control.CloseWindow();
    } else {
      EXPECT_EQ(SendMessageW(c.window, row.message, 0, 0), kOwnAnswer);
    }
    EXPECT_EQ(chart::FindSubclassEntry(c.window), nullptr);
    if (c.chart != nullptr) {
      // The window went inside the resize: its own WM_DESTROY left the chart
      // without destination, and nothing was marked afterwards.
      EXPECT_EQ(c.chart->Applied().m_destinationKind, kDestinationNone);
      EXPECT_EQ(c.chart->GetChangedFlag(), 1);
    }
    EXPECT_EQ(c.control.RefCount(), 0);
    gRecorder = Recorder{};
  }
}

// Through the script functions and the loaded library: the window runs the
// library's exported procedure from the first draw, redraws after a resize,
// and once it is destroyed the next draw fails with 60001.
class ControlScripts : public chart_test::ChartComponent {};

TEST_F(ControlScripts, TheLibrarysProcedureRedrawsUntilTheWindowGoes) {
  using chart_test::HostValue;
  using chart_test::N;
  using chart_test::T;
  host::HostControl& control = h.FindControl(u"IMG_Ventes").Control();
  Value(u"grCreate", {T(u"Ventes"), N(1)});
  EXPECT_EQ(ErrorOf(u"grDestinationControl", {T(u"Ventes"), HostValue::Control(u"IMG_Ventes")}), 0u);
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 0u);
  HWND window = control.Window();
  ASSERT_NE(window, nullptr);
  const FARPROC exported = GetProcAddressA(component->Module(), "WndProcChamp");
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(exported));
  EXPECT_EQ(control.SlotCalls(), (std::vector<int32_t>{121, 120, 132}));
  control.ClearSlotCalls();
  ASSERT_TRUE(control.Resize(200, 150));
  EXPECT_EQ(control.SlotCalls(), (std::vector<int32_t>{121, 120}));
  EXPECT_TRUE(control.CloseWindow());
  EXPECT_EQ(ErrorOf(u"grDraw", {T(u"Ventes")}), 60001u);
  EXPECT_EQ(control.RefCount(), 0);
}

}  // namespace
