// A fixture over another: another component's view of the charts as well,
// the peer client and the manager of the running program's context, given
// back before the fixture under it closes.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/chart_peer.h"

namespace chart_test {

template <class Base>
class WithChartPeer : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->h.Program().chartProxy = this->component->Proxy();
    peer = std::make_unique<host::ChartPeer>(*this->component);
    ASSERT_TRUE(peer->Valid());
    manager = peer->Manager(this->h.VM(), nullptr, false);
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    if (manager != nullptr) host::ChartPeer::ManagerRelease(manager);
    peer.reset();
    Base::TearDown();
  }

  std::unique_ptr<host::ChartPeer> peer;
  void* manager = nullptr;
};

}  // namespace chart_test
