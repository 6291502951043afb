/*
 * Checks window creation, messages, subclassing, resizing, destruction and the DCs taken from a
 * window. BaseProcedure and Subclass record each message in gSeen, and the tests compare that list
 * to see which procedure ran and in what order. The recorded numbers are message codes: 2 is
 * WM_DESTROY, 5 is WM_SIZE and 15 is WM_PAINT. The procedures are plain functions without an
 * object to hold state, so they share globals that the fixture resets before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/window.h"
#include "support/object_count_check.h"

namespace {

// What the procedures below saw, in order.
std::vector<std::string> gSeen;
// Where Subclass passes messages on; it has to be set before a message reaches Subclass.
WNDPROC gPrevious = nullptr;
HWND gDestroyWhileHandling = nullptr;
bool gWasWindowDuringDestroy = false;

// Records a message before acting on it, so messages sent from inside the handler appear after the
// one that caused them.
LRESULT CALLBACK BaseProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  gSeen.push_back("base " + std::to_string(message));
  if (message == WM_DESTROY) gWasWindowDuringDestroy = IsWindow(window) != FALSE;
  if (message == WM_PAINT && window == gDestroyWhileHandling) {
    // Destroying sends WM_DESTROY back into this function before it returns, so the record reads
    // base 15, base 2, after destroy 0.
    EXPECT_TRUE(DestroyWindow(window));
    gSeen.push_back("after destroy " + std::to_string(IsWindow(window)));
  }
  return message == WM_PAINT ? 7 : DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  gSeen.push_back("sub " + std::to_string(message));
  LRESULT answer = CallWindowProcW(gPrevious, window, message, wparam, lparam);
  if (message == WM_DESTROY) {
    // Unhooking after the message was passed on still finds the window.
    gWasWindowDuringDestroy = IsWindow(window) != FALSE;
    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gPrevious));
  }
  // The added 1 shows that an answer came through both procedures: WM_PAINT gives 7 + 1 = 8.
  return answer + 1;
}

// Windows and their DCs leave no graphics object behind once destroyed and
// released.
class PlatformWindow : public ObjectCountCheck {
 protected:
  void SetUp() override {
    ObjectCountCheck::SetUp();
    gSeen.clear();
    gPrevious = nullptr;
    gDestroyWhileHandling = nullptr;
    gWasWindowDuringDestroy = false;
  }
};

}  // namespace

TEST_F(PlatformWindow, SubclassingChainsProceduresAndGivesThePreviousOneBack) {
  HWND window = PlatformCreateWindow(BaseProcedure, 30, 20);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindow(window));
  LONG_PTR base = GetWindowLongW(window, GWL_WNDPROC);
  EXPECT_EQ(base, reinterpret_cast<LONG_PTR>(&BaseProcedure));  // the full address, pointer-width
  // SetWindowLongW returns the procedure it replaced, which Subclass needs for forwarding. The
  // test sends no message between the swap and the assignment.
  gPrevious = reinterpret_cast<WNDPROC>(SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  EXPECT_EQ(gPrevious, &BaseProcedure);
  EXPECT_EQ(SendMessageW(window, WM_PAINT, 0, 0), 8);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"sub 15", "base 15"}));

  gSeen.clear();
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(gSeen, (std::vector<std::string>{"sub 2", "base 2"}));
  EXPECT_TRUE(gWasWindowDuringDestroy);
  EXPECT_FALSE(IsWindow(window));
  // The handle of a destroyed window gives 0 and an error, which is read at once, before another
  // call can change it.
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_EQ(GetWindowLongW(window, 0), 0);
}

TEST_F(PlatformWindow, MessagesAfterDestroyGoNowhere) {
  HWND window = PlatformCreateWindow(BaseProcedure, 10, 10);
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(DestroyWindow(window));
  // Drops the WM_DESTROY entry, so the empty list below proves that no later message got through.
  gSeen.clear();
  EXPECT_EQ(SendMessageW(window, WM_PAINT, 0, 0), 0);
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_FALSE(MoveWindow(window, 0, 0, 5, 5, TRUE));
  EXPECT_EQ(SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)), 0);
  EXPECT_TRUE(gSeen.empty());
  EXPECT_EQ(GetDC(window), nullptr);
  // The DC taken before no longer draws, and is still released.
  POINT line[2] = {{0, 0}, {5, 0}};
  EXPECT_FALSE(Polyline(dc, line, 2));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(PlatformWindow, AProcedureMayDestroyItsOwnWindowWhileHandlingAMessage) {
  HWND window = PlatformCreateWindow(BaseProcedure, 10, 10);
  gDestroyWhileHandling = window;
  EXPECT_EQ(SendMessageW(window, WM_PAINT, 0, 0), 7);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"base 15", "base 2", "after destroy 0"}));
  EXPECT_TRUE(gWasWindowDuringDestroy);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(PlatformWindow, ResizingSendsSizeAndPaintAndWindowDcsFollowTheNewBitmap) {
  HWND window = PlatformCreateWindow(BaseProcedure, 4, 3);
  HDC dc = GetDC(window);
  // (3, 2) is the last pixel of a 4 by 3 window; x = 4 is already outside.
  EXPECT_EQ(GetPixel(dc, 3, 2), 0xFFFFFFu);  // backing bitmaps start white
  EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);
  EXPECT_TRUE(MoveWindow(window, 0, 0, 8, 6, TRUE));
  EXPECT_EQ(gSeen, (std::vector<std::string>{"base 5", "base 15"}));
  int width = 0, height = 0;
  EXPECT_TRUE(PlatformGetWindowSize(window, &width, &height));
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 6);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 8);
  // A polyline leaves out its end point, so x runs from 0 to 7. Row 5 and column 7 exist only at
  // the new 8 by 6 size, so the black pixel shows that the DC taken before the resize draws on the
  // new bitmap.
  POINT line[2] = {{0, 5}, {8, 5}};
  EXPECT_TRUE(Polyline(dc, line, 2));
  EXPECT_EQ(GetPixel(dc, 7, 5), 0u);
  EXPECT_FALSE(MoveWindow(window, 0, 0, -1, 6, FALSE));
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);  // a window DC goes back to its window
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(PlatformCreateWindow(nullptr, 5, 5), nullptr);
  EXPECT_EQ(PlatformCreateWindow(BaseProcedure, 5, 40000), nullptr);
}
