/*
 * Backs a control with a real platform window, its size, drawing context and pixels. The window is
 * made by the first GetWindow call on a picture control, which the size and drawing methods go
 * through. Closing is final: afterwards GetWindow returns null.
 */
#include "host/host_controls.h"

#include <algorithm>

namespace host {
namespace {

// The program's own handling of a picture control's window: it paints
// nothing, so what a chart drew stays on the window.
LRESULT PictureProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HostControl::~HostControl() { CloseWindow(); }

void* HostControl::GetWindow() {
  if (m_window == nullptr && !m_closed && IsPicture()) {
    m_window = PlatformCreateWindow(PictureProcedure, kDefaultWidth, kDefaultHeight);
    m_dc = m_window != nullptr ? GetDC(m_window) : nullptr;
  }
  return m_window;
}

int32_t HostControl::GetWidth() {
  int width = 0, height = 0;
  return PlatformGetWindowSize(static_cast<HWND>(GetWindow()), &width, &height) ? width : 0;
}

int32_t HostControl::GetHeight() {
  int width = 0, height = 0;
  return PlatformGetWindowSize(static_cast<HWND>(GetWindow()), &width, &height) ? height : 0;
}

HDC HostControl::GetDrawingDC() {
  // Logged before the window is sought, so the call counts even when no context results.
  m_slotCalls.push_back(120);
  GetWindow();
  return m_dc;
}

int32_t HostControl::GetFullName(CXString* name) {
  if (name == nullptr || m_fullName.empty()) return 0;
  // Assign reports success as 0, which is turned into 1 here.
  return name->Assign(m_fullName.c_str(), static_cast<int32_t>(m_fullName.size())) == 0 ? 1 : 0;
}

int32_t HostControl::WindowReleases() const {
  return static_cast<int32_t>(std::count(m_slotCalls.begin(), m_slotCalls.end(), 121));
}

bool HostControl::Resize(int width, int height) {
  // Unlike GetWidth and GetHeight, this does not create a window.
  return m_window != nullptr && MoveWindow(m_window, 0, 0, width, height, TRUE);
}

bool HostControl::CloseWindow() {
  m_closed = true;
  if (m_window == nullptr) return false;
  HWND window = m_window;
  // The context is released while its window still exists.
  ReleaseDC(window, m_dc);
  m_dc = nullptr;
  m_window = nullptr;
  return DestroyWindow(window) != FALSE;
}

COLORREF HostControl::Pixel(int x, int y) { return m_dc != nullptr ? GetPixel(m_dc, x, y) : CLR_INVALID; }

}  // namespace host
