// The clock: the real time of this machine, or a fixed time a test sets.
#include <time.h>

#include <mutex>

#include "platform/settings.h"

namespace {

std::mutex gClockMutex;
bool gFixed = false;
SYSTEMTIME gFixedTime{};

bool FixedTime(LPSYSTEMTIME time) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  if (gFixed) *time = gFixedTime;
  return gFixed;
}

void FromCalendar(const struct tm& calendar, long nanoseconds, LPSYSTEMTIME time) {
  time->wYear = static_cast<WORD>(calendar.tm_year + 1900);
  time->wMonth = static_cast<WORD>(calendar.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(calendar.tm_wday);
  time->wDay = static_cast<WORD>(calendar.tm_mday);
  time->wHour = static_cast<WORD>(calendar.tm_hour);
  time->wMinute = static_cast<WORD>(calendar.tm_min);
  // A leap second reads as the last second of its minute.
  time->wSecond = static_cast<WORD>(calendar.tm_sec > 59 ? 59 : calendar.tm_sec);
  time->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

}  // namespace

PLATFORM_API void PlatformSetClock(const SYSTEMTIME* time) {
  std::lock_guard<std::mutex> lock(gClockMutex);
  gFixed = time != nullptr;
  if (time) gFixedTime = *time;
}

PLATFORM_API void GetLocalTime(LPSYSTEMTIME time) {
  if (!time || FixedTime(time)) return;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm calendar {};
  localtime_r(&now.tv_sec, &calendar);
  FromCalendar(calendar, now.tv_nsec, time);
}

PLATFORM_API void GetSystemTime(LPSYSTEMTIME time) {
  if (!time || FixedTime(time)) return;
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm calendar {};
  gmtime_r(&now.tv_sec, &calendar);
  FromCalendar(calendar, now.tv_nsec, time);
}

// Milliseconds of the monotonic clock; wraps around after 49.7 days.
PLATFORM_API DWORD GetTickCount(void) {
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}
