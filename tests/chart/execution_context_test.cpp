// The execution context inside the component: the host's answers by key
// become the library's settings, and they stay after the context goes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "component/execution_context.h"
#include "core/host_settings.h"
#include "platform/settings.h"

namespace {

std::vector<std::pair<uint32_t, uintptr_t>> gCalls;

uint32_t QuietHost(uint32_t code, uintptr_t key) {
  gCalls.emplace_back(code, key);
  if (code != kHostExecutionQuery) return 0;
  return key == 1 || key == 5 ? 30 : (key == 4 ? 1 : 0);
}

void* Resolve(const char* symbol, void*) {
  return std::strcmp(symbol, "Execution") == 0 ? reinterpret_cast<void*>(&QuietHost) : nullptr;
}

TEST(ExecutionContext, HostAnswersBecomeTheLibrarysSettings) {
  HMODULE module = PlatformRegisterModule(u"QuietHost.dll", &Resolve, nullptr);
  ASSERT_NE(module, nullptr);
  gCalls.clear();
  const chart::HostSettings saved = chart::gHostSettings;
  EXPECT_FALSE(chart::IsQuietHostMode());
  EXPECT_FALSE(chart::TrustsControlNames());

  ExecutionAttachBlock block{0, module, 0, 0};
  ASSERT_EQ(ExecutionEntry(kExecutionAttach, reinterpret_cast<uintptr_t>(&block)), 1u);
  EXPECT_EQ(gCalls.size(), 7u);
  EXPECT_TRUE(chart::IsQuietHostMode());
  EXPECT_TRUE(chart::TrustsControlNames());
  EXPECT_EQ(ExecutionUserCount(), 1u);

  // Unloading with the context unreleased tells the host once; the settings
  // stay.
  DetachExecutionContext();
  EXPECT_EQ(gCalls.back(), (std::pair<uint32_t, uintptr_t>{kHostExecutionDetach, 0}));
  EXPECT_EQ(CurrentExecutionContext(), nullptr);
  EXPECT_TRUE(chart::IsQuietHostMode());
  DetachExecutionContext();
  EXPECT_EQ(gCalls.size(), 8u);

  // Without a block nothing is made.
  EXPECT_EQ(ExecutionEntry(kExecutionAttach, 0), 0u);
  EXPECT_EQ(CurrentExecutionContext(), nullptr);
  chart::gHostSettings = saved;
  PlatformRegisterModule(u"QuietHost.dll", nullptr, nullptr);
}

}  // namespace
