// Controls of the host's program: what a script passes as a destination
// control (parameter type 0x39). The argument is an element object whose
// slot 12 answers the element (itself) and whose slot 37 answers the
// control; the control's slot 6 answers its kind. Every reference handed
// out is counted, so tests can check the balance.
//
// A picture control (kinds 8 and 33, the kinds a chart draws into) lives
// over a platform window, made at its first use with the default size and
// a procedure that paints nothing of its own, so the chart's pixels stay.
// Meanings the host fixes where the components leave them open:
// - slot 120 answers the window's DC, which the control makes with the
//   window and keeps until the control goes;
// - slots 120, 121 and 132 are recorded in call order; 121 and 132 do
//   nothing else (the window DC already holds what was drawn);
// - slot 39 of the second interface answers the control's context value,
//   the control's address unless a test sets another.
// Controls of other kinds have no window, size or DC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/host_interfaces.h"
#include "framework/string.h"
#include "platform/window.h"

namespace host {

// The kinds of picture controls a chart draws into.
enum : int32_t { kControlKindPicture = 8, kControlKindGenerated = 33 };

class HostControl final : public IXControl, public IXControlContext {
 public:
  static constexpr int kDefaultWidth = 320;
  static constexpr int kDefaultHeight = 240;

  explicit HostControl(int32_t kind) : m_kind(kind) {}
  // Gives the DC back and destroys the window.
  ~HostControl();
  HostControl(const HostControl&) = delete;
  HostControl& operator=(const HostControl&) = delete;

  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override { return --m_refCount; }
  int32_t GetKind() override { return m_kind; }
  // A picture control's window, made on first use; null for other kinds.
  void* GetWindow() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  HDC GetDrawingDC() override;
  void ReleaseWindow() override { m_slotCalls.push_back(121); }
  // Slot 42: the name the host registered the control under, unless set
  // otherwise; a control with an empty full name answers none.
  int32_t GetFullName(CXString* name) override;
  void Refresh(int32_t a, int32_t b) override { m_slotCalls.push_back(132); }
  intptr_t GetControlContext() override { return m_context; }

  void SetKind(int32_t kind) { m_kind = kind; }
  void SetFullName(const std::u16string& name) { m_fullName = name; }
  void SetControlContext(intptr_t context) { m_context = context; }
  // References taken and not given back.
  int32_t RefCount() const { return m_refCount; }
  // Calls of slot 121.
  int32_t WindowReleases() const;
  // Slots 120, 121 and 132 in the order they were called.
  const std::vector<int32_t>& SlotCalls() const { return m_slotCalls; }
  void ClearSlotCalls() { m_slotCalls.clear(); }

  // The window as it stands (null when not made or destroyed).
  HWND Window() const { return m_window; }
  // Resizes the window and repaints it, as the program does when its form
  // changes (WM_SIZE, then WM_PAINT). False without a window.
  bool Resize(int width, int height);
  // Closes the window, as the program does when its form goes: the DC is
  // given back, then the window is destroyed (WM_DESTROY). A later use
  // makes no new window.
  bool CloseWindow();
  // The window's pixel, CLR_INVALID without a window.
  COLORREF Pixel(int x, int y);

 private:
  bool IsPicture() const { return m_kind == kControlKindPicture || m_kind == kControlKindGenerated; }

  int32_t m_kind;
  int32_t m_refCount = 0;
  std::u16string m_fullName;
  intptr_t m_context = reinterpret_cast<intptr_t>(this);
  HWND m_window = nullptr;
  HDC m_dc = nullptr;
  bool m_closed = false;
  std::vector<int32_t> m_slotCalls;
};

class HostElement final : public IXElement {
 public:
  explicit HostElement(int32_t kind) : m_control(kind) {}
  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override { return --m_refCount; }
  IXElement* GetElement() override {
    AddRef();
    return this;
  }
  // A control with kind 0 stands for an element without a control.
  IXControl* GetControl() override {
    if (m_control.GetKind() == 0) return nullptr;
    m_control.AddRef();
    return &m_control;
  }

  HostControl& Control() { return m_control; }
  int32_t RefCount() const { return m_refCount; }

 private:
  HostControl m_control;
  int32_t m_refCount = 0;
};

}  // namespace host
