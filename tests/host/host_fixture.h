// Loads the test component through the host stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"

inline std::unique_ptr<host::Component> LoadTestComponent(host::Host& h) {
  return h.Load(std::string(QUILL_TEST_COMPONENT));
}

// A host with the test component loaded, bound, its proxy made and started.
class StartedComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    component = LoadTestComponent(h);
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->Bind(), 1);
    ASSERT_TRUE(component->MakeProxy());
    ASSERT_EQ(component->Start(), 1);
  }
  void TearDown() override {
    if (component != nullptr) {
      component->Stop();
      component->DestroyProxy();
      EXPECT_TRUE(component->Unload());
    }
  }

  host::Host h;
  std::unique_ptr<host::Component> component;
};
