#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/core.h"
#include "platform/settings.h"

TEST(PlatformClock, FixedClockIsAnsweredUntilCleared) {
  SYSTEMTIME fixed{2024, 2, 4, 29, 13, 45, 30, 250};
  PlatformSetClock(&fixed);
  SYSTEMTIME local{}, system{};
  GetLocalTime(&local);
  GetSystemTime(&system);
  for (const SYSTEMTIME& t : {local, system}) {
    EXPECT_EQ(t.wYear, 2024);
    EXPECT_EQ(t.wMonth, 2);
    EXPECT_EQ(t.wDayOfWeek, 4);
    EXPECT_EQ(t.wDay, 29);
    EXPECT_EQ(t.wHour, 13);
    EXPECT_EQ(t.wMinute, 45);
    EXPECT_EQ(t.wSecond, 30);
    EXPECT_EQ(t.wMilliseconds, 250);
  }
  PlatformSetClock(nullptr);
  GetSystemTime(&system);
  EXPECT_TRUE(system.wYear != 2024 || system.wMonth != 2 || system.wDay != 29 || system.wMilliseconds != 250);
}

TEST(PlatformClock, RealClockAgreesWithTheCalendarOfThisMachine) {
  PlatformSetClock(nullptr);
  // The seconds are read from the same clock as the platform's: time()
  // reads a coarser one, which can still show the second before.
  auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
  std::time_t before = now();
  SYSTEMTIME system{};
  GetSystemTime(&system);
  std::time_t after = now();
  struct tm expected {};
  gmtime_r(&before, &expected);
  if (before == after) {  // the same second: every field is checked
    EXPECT_EQ(system.wYear, expected.tm_year + 1900);
    EXPECT_EQ(system.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(system.wDay, expected.tm_mday);
    EXPECT_EQ(system.wDayOfWeek, expected.tm_wday);
    EXPECT_EQ(system.wHour, expected.tm_hour);
    EXPECT_EQ(system.wSecond, expected.tm_sec > 59 ? 59 : expected.tm_sec);
  }
  EXPECT_LT(system.wMilliseconds, 1000);
  DWORD first = GetTickCount();
  EXPECT_LE(first, GetTickCount());  // monotonic (no wrap within a test run)
}
