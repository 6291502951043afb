// Controls of the host's program without windows: what a script passes as a
// destination control (parameter type 0x39). The argument is an element
// object whose slot 12 answers the element (itself) and whose slot 37
// answers the control; the control's slot 6 answers its kind. Every
// reference handed out is counted, so tests can check the balance.
#pragma once

#include <cstdint>
#include <string>

#include "framework/host_interfaces.h"
#include "framework/string.h"

namespace host {

// The kinds of picture controls a chart draws into.
enum : int32_t { kControlKindPicture = 8, kControlKindGenerated = 33 };

class HostControl final : public IXControl {
 public:
  explicit HostControl(int32_t kind) : m_kind(kind) {}
  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override { return --m_refCount; }
  int32_t GetKind() override { return m_kind; }
  // Controls of this host have no window.
  void* GetWindow() override { return nullptr; }
  void ReleaseWindow() override { ++m_windowReleases; }
  // Slot 42: the name the host registered the control under, unless set
  // otherwise; a control with an empty full name answers none.
  int32_t GetFullName(CXString* name) override {
    if (name == nullptr || m_fullName.empty()) return 0;
    return name->Assign(m_fullName.c_str(), static_cast<int32_t>(m_fullName.size())) == 0 ? 1 : 0;
  }

  void SetKind(int32_t kind) { m_kind = kind; }
  void SetFullName(const std::u16string& name) { m_fullName = name; }
  // References taken and not given back.
  int32_t RefCount() const { return m_refCount; }
  int32_t WindowReleases() const { return m_windowReleases; }

 private:
  int32_t m_kind;
  int32_t m_refCount = 0;
  int32_t m_windowReleases = 0;
  std::u16string m_fullName;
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
