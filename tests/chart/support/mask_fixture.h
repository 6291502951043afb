// What the display masks read from around them, set for each test: the
// component's French names (through the host's message source, as the unit
// tests do not load the component's own block), the platform's locale
// answers, a fixed clock and the host's format settings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/message_text.h"
#include "framework/wide_string.h"
#include "host/format_settings.h"
#include "platform/settings.h"

namespace chart_test {

// Texts of the messages the masks use.
int MaskMessages(DWORD number, WCHAR* buffer, int size);

class MaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageCallback(&MaskMessages);
    PlatformResetLocaleInfo();
    SYSTEMTIME now{2026, 12, 6, 19, 8, 30, 0, 0};
    PlatformSetClock(&now);
  }
  void TearDown() override {
    SetMessageCallback(nullptr);
    PlatformResetLocaleInfo();
    PlatformSetClock(nullptr);
  }

  host::HostFormatSettings m_settings;
};

// Masks are destroyed through their slot 0, as the label code does.
template <class Mask>
struct MaskDeleter {
  void operator()(Mask* mask) const { mask->DeletingDestructor(1); }
};

inline std::u16string Text(const CXWString& text) { return std::u16string(text.GetText()); }

}  // namespace chart_test
