// What the display masks read from around them, set for each test: the
// platform's locale answers, a fixed clock and the host's format settings.
// The French names come from the component's message block.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/wide_string.h"
#include "host/format_settings.h"
#include "platform/settings.h"

namespace chart_test {

class MaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformResetLocaleInfo();
    SYSTEMTIME now{2026, 12, 6, 19, 8, 30, 0, 0};
    PlatformSetClock(&now);
  }
  void TearDown() override {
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
