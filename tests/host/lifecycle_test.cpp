// One component's whole life through the host stand-in.
#include <gtest/gtest.h>

#include "framework/component.h"
#include "framework/error.h"
#include "framework/string_heap.h"
#include "host/slot_call.h"
#include "host_fixture.h"

namespace {

TEST(Lifecycle, BindStartCallErrorStopUnload) {
  host::HostSettings settings;
  settings.acceptRegistration = false;
  host::Host h(settings);
  std::unique_ptr<host::Component> c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);

  // Binding with the host's heap given twice: the first host heap is
  // host-owned, so the second 2008 leaves it alive.
  ASSERT_EQ(c->Bind(), 1);
  CXStringHeap* second = h.MakeStringHeap();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(c->GeneralParam(kParamHostStringHeap, reinterpret_cast<uintptr_t>(second)), 1u);
  EXPECT_EQ(h.StringHeap()->IsReady(), 1);  // still a live object
  EXPECT_EQ(c->GeneralParam(2007, 0), 0u);

  // Registration refused: the component is not started.
  ASSERT_TRUE(c->MakeProxy());
  EXPECT_EQ(c->Start(), 0);
  EXPECT_EQ(h.RefusedRegistrations(), 1);
  host::CallResult starts = c->Call(u"StartCount", {});
  ASSERT_TRUE(starts.called);
  EXPECT_EQ(starts.value, host::HostValue::Integer(0));

  // Accepted on the next try.
  h.Settings().acceptRegistration = true;
  EXPECT_EQ(c->Start(), 1);
  EXPECT_EQ(h.AcceptedRegistrations(), 1);
  EXPECT_EQ(c->Call(u"D\u00e9marrages", {}).value, host::HostValue::Integer(1));

  // A text result, made by the host's second heap.
  host::CallResult greet = c->Call(u"Salue", {host::HostValue::Text(u"Léa")});
  ASSERT_TRUE(greet.called);
  EXPECT_FALSE(greet.hasError);
  EXPECT_EQ(greet.value, host::HostValue::Text(u"Bonjour Léa !"));

  // An error: read through slot 17, its French text through command 3.
  host::CallResult check = c->Call(u"Check", {host::HostValue::Integer(-4)});
  ASSERT_TRUE(check.called);
  EXPECT_EQ(check.value, host::HostValue::Boolean(false));
  ASSERT_TRUE(check.hasError);
  EXPECT_EQ(check.error.level, 3);
  EXPECT_EQ(check.error.identifier, 50001u);
  EXPECT_EQ(check.error.code, 1u);
  EXPECT_EQ(check.error.message, u"Le nombre <-4> est négatif.");
  EXPECT_EQ(check.error.messageNumber, 5001u);
  EXPECT_EQ(check.error.messageText, u"Le nombre <%1!d!> est négatif.");
  CXError* error = host::CallSlot<CXError*>(c->Proxy(), 17);
  EXPECT_EQ(error, c->ProxyError());
  EXPECT_EQ(error->GetIdentifier(), 50001u);

  // The next call starts with a cleared error.
  host::CallResult fine = c->Call(u"V\u00e9rifie", {host::HostValue::Integer(2)});
  EXPECT_EQ(fine.value, host::HostValue::Boolean(true));
  EXPECT_FALSE(fine.hasError);

  EXPECT_EQ(c->Stop(), 1);
  c->DestroyProxy();
  EXPECT_TRUE(c->Unload());
  c.reset();

  // Every block went back to the host's heaps.
  h.StringHeap()->Flush();
  second->Flush();
  EXPECT_EQ(LiveStringBlocks(), 0);
}

}  // namespace
