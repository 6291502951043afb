// A test whose drawing must leave no graphics object behind: the count of
// live objects is back at its start when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi.h"

class ObjectCountCheck : public ::testing::Test {
 protected:
  void SetUp() override { m_startCount = PlatformGdiObjectCount(); }
  void TearDown() override {
    EXPECT_EQ(PlatformGdiObjectCount(), m_startCount) << "graphics objects left behind";
  }

 private:
  int m_startCount = 0;
};
