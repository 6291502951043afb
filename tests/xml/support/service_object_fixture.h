// A fixture for the component's service objects: the library loaded and
// bound through the host stand-in over a temporary file root, and the object
// of one pQueryProxy identifier, destroyed through its slot 6 at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"
#include "host/slot_call.h"
#include "platform/support/temporary_root.h"

template <int32_t kIdentifier>
class ServiceObjectTest : public TemporaryRoot {
 protected:
  void SetUp() override {
    TemporaryRoot::SetUp();
    m_component = m_host.Load(std::string(QUILL_XML_COMPONENT));
    ASSERT_NE(m_component, nullptr);
    ASSERT_EQ(m_component->Bind(), 1);
    m_object = m_component->QueryProxy(kIdentifier);
    ASSERT_NE(m_object, nullptr);
  }
  void TearDown() override {
    if (m_object != nullptr) EXPECT_EQ(host::CallSlot<int>(m_object, 6), 0);
    if (m_component != nullptr) EXPECT_TRUE(m_component->Unload());
    TemporaryRoot::TearDown();
  }

  host::Host m_host;
  std::unique_ptr<host::Component> m_component;
  void* m_object = nullptr;
};
