// Every slot of the component proxy, called by number through its raw table
// as the host calls it.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/error.h"
#include "framework/proxy.h"
#include "host/slot_call.h"
#include "host_fixture.h"

namespace {

using host::CallSlot;

// Takes one proxy through its life by slot number: identity and descriptions, errors, language,
// start, call contexts, stop and destruction. The order matters, because the language, the proxy's
// error and the start and stop counters carry over from one step to the next. A second test covers
// stopping after a refused start. Description fills its buffer with 0x55 bytes first, so the text
// ends where the slot put a terminator, and not at a zero that was already there.
std::u16string Description(void* proxy, int slot, int32_t length) {
  WCHAR buffer[64];
  std::memset(buffer, 0x55, sizeof buffer);
  EXPECT_EQ(CallSlot<intptr_t>(proxy, slot, buffer, length), 0);
  return std::u16string(buffer);
}

TEST(ProxySlots, EverySlotByNumber) {
  host::Host h;
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Bind(), 1);
  ASSERT_TRUE(c->MakeProxy());
  void* p = c->Proxy();

  EXPECT_EQ(CallSlot<intptr_t>(p, 0), 6);
  EXPECT_EQ(CallSlot<intptr_t>(p, 1), 2);
  EXPECT_EQ(CallSlot<intptr_t>(p, 2), 5);
  CallSlot<void>(p, 3);
  CallSlot<void>(p, 4);
  CallSlot<void>(p, 5);
  EXPECT_EQ(CallSlot<intptr_t>(p, 7), 0);
  CallSlot<void>(p, 8);
  // Slots 9 to 11 answer the same 5, 14 and 1 that Info gives for the component number, function
  // count and descriptor count.
  EXPECT_EQ(CallSlot<intptr_t>(p, 9), 5);
  EXPECT_EQ(CallSlot<intptr_t>(p, 10), 14);
  EXPECT_EQ(CallSlot<intptr_t>(p, 11), 1);

  // Descriptions in the current language, cut to the buffer with a terminator.
  EXPECT_EQ(Description(p, 12, 5), u"Comp");
  // The length includes the terminator: 5 leaves room for the four letters of "Comp", and 64 for
  // the whole text.
  EXPECT_EQ(Description(p, 12, 64), u"Composant d'essai");
  EXPECT_EQ(Description(p, 13, 64), u"");
  {
    // With length 0 not even a terminator may be written.
    WCHAR untouched[2] = {0x55, 0x55};
    EXPECT_EQ(CallSlot<intptr_t>(p, 12, untouched, 0), 0);
    EXPECT_EQ(untouched[0], 0x55);
  }
  EXPECT_EQ(std::u16string(CallSlot<const WCHAR*>(p, 14)), u"Descripteur");

  // These slots clear alternating 32-bit and 16-bit outputs. Each starts at 7, so a single one
  // left unwritten would make the combined value 7 and not 0.
  uint32_t w[3] = {7, 7, 7};
  uint16_t s[3] = {7, 7, 7};
  CallSlot<void>(p, 15, &w[0], &s[0], &w[1], &s[1], &w[2], &s[2]);
  EXPECT_EQ(w[0] | w[1] | w[2] | s[0] | s[1] | s[2], 0u);
  w[0] = w[1] = s[0] = s[1] = 7;
  CallSlot<void>(p, 16, &w[0], &s[0], &w[1], &s[1]);
  EXPECT_EQ(w[0] | w[1] | s[0] | s[1], 0u);
  w[0] = w[1] = w[2] = s[0] = s[1] = s[2] = 7;
  CallSlot<void>(p, 26, &w[0], &s[0], &w[1], &s[1], &w[2], &s[2]);
  EXPECT_EQ(w[0] | w[1] | w[2] | s[0] | s[1] | s[2], 0u);

  auto* error = CallSlot<CXError*>(p, 17);
  ASSERT_NE(error, nullptr);
  // The level is 1 before any call has failed. The count of 1 shows that slot 17 lends the proxy's
  // error without adding a reference for the caller.
  EXPECT_EQ(error->GetLevel(), 1);
  EXPECT_EQ(error->RefCount(), 1);

  // Start without the host's services fails cleanly and starts nothing.
  EXPECT_EQ(CallSlot<intptr_t>(p, 20), 0);

  // Language: a number alone switches the texts; a name is kept, not the number.
  EXPECT_EQ(CallSlot<intptr_t>(p, 19, 1, static_cast<const WCHAR*>(nullptr)), 1);
  EXPECT_EQ(Description(p, 12, 64), u"Test component");
  EXPECT_EQ(std::u16string(CallSlot<const WCHAR*>(p, 14)), u"Descriptor");
  EXPECT_EQ(CallSlot<intptr_t>(p, 19, 0, u"Fran\u00e7ais"), 1);
  EXPECT_EQ(CallSlot<intptr_t>(p, 19, 0, u"FRAN\u00c7AIS"), 1);
  // Both calls passed the number 0, which alone selects French, but a name came with it, so
  // English stays until 0 is given without a name.
  EXPECT_EQ(Description(p, 12, 64), u"Test component");
  EXPECT_EQ(CallSlot<intptr_t>(p, 19, 0, static_cast<const WCHAR*>(nullptr)), 1);
  EXPECT_EQ(Description(p, 12, 64), u"Composant d'essai");

  // Slot 20 answered 0 earlier for lack of the services; once slot 18 has supplied them the same
  // call registers and starts the component.
  CallSlot<void>(p, 18, h.Services());
  EXPECT_EQ(CallSlot<intptr_t>(p, 25, 0, static_cast<const void*>(nullptr)), 1);
  EXPECT_EQ(CallSlot<intptr_t>(p, 20), 1);
  EXPECT_EQ(h.AcceptedRegistrations(), 1);
  EXPECT_EQ(c->Call(u"StartCount", {}).value, host::HostValue::Integer(1));
  EXPECT_EQ(CallSlot<intptr_t>(p, 38), 1);  // the component's own start, counted
  EXPECT_EQ(c->Call(u"StartCount", {}).value, host::HostValue::Integer(2));

  EXPECT_EQ(CallSlot<intptr_t>(p, 22), 0);
  EXPECT_EQ(CallSlot<intptr_t>(p, 23), 0);
  EXPECT_EQ(CallSlot<intptr_t>(p, 24), 0);
  EXPECT_EQ(CallSlot<intptr_t>(p, 27), 0);
  EXPECT_EQ(CallSlot<intptr_t>(p, 28), 0);
  CallSlot<void>(p, 29);
  // The answers match Info's component number, 5, and function entry count, 13.
  EXPECT_EQ(CallSlot<intptr_t>(p, 30, 1u, 0), 5);
  EXPECT_EQ(CallSlot<intptr_t>(p, 30, 22u, 0), 13);

  // Call contexts: 31 swaps, 32 and 33 restore the one they found.
  CXCallContext outer{}, inner{};
  inner.executeWord = 3;
  EXPECT_EQ(CallSlot<CXCallContext*>(p, 31, &outer), nullptr);
  EXPECT_EQ(CallSlot<intptr_t>(p, 32, &inner), 0);
  EXPECT_EQ(CallSlot<intptr_t>(p, 33, &inner), 1);
  // Getting outer back proves that slots 32 and 33 did not leave inner in place. Passing null also
  // removes the pointer to a local variable from the proxy.
  EXPECT_EQ(CallSlot<CXCallContext*>(p, 31, static_cast<CXCallContext*>(nullptr)), &outer);
  EXPECT_EQ(CallSlot<intptr_t>(p, 40, uintptr_t{9}), 0);
  CallSlot<void>(p, 41, uintptr_t{1}, uintptr_t{2});

  // ExecuteEx answers 0 while the proxy's error holds an error.
  EXPECT_TRUE(c->Call(u"Check", {host::HostValue::Integer(-1)}).hasError);
  // The same call with the same context answered 1 above; only the error left by Check differs.
  EXPECT_EQ(CallSlot<intptr_t>(p, 33, &inner), 0);
  EXPECT_TRUE(c->Call(u"Find", {host::HostValue::Text(u"x")}).hasError);  // level 2
  EXPECT_EQ(CallSlot<intptr_t>(p, 33, &inner), 0);

  CallSlot<void>(p, 34);
  CallSlot<void>(p, 35);
  CallSlot<void>(p, 36);

  // Slot 21 runs the component's stop once, and slot 39 runs it again directly, so the counter
  // goes from 1 to 2.
  EXPECT_EQ(CallSlot<intptr_t>(p, 21), 1);
  EXPECT_EQ(c->Call(u"StopCount", {}).value, host::HostValue::Integer(1));
  EXPECT_EQ(CallSlot<intptr_t>(p, 39), 1);
  EXPECT_EQ(c->Call(u"StopCount", {}).value, host::HostValue::Integer(2));

  // Slot 6 destroys the proxy (through 37).
  EXPECT_EQ(CallSlot<intptr_t>(p, 6), 0);
  // Slot 6 has destroyed the object, so the component wrapper must drop its pointer to it, and p
  // must not be used from here on.
  c->ForgetProxy();

  // Slot 37 with flag 1 destroys a second proxy directly.
  void* second = c->QueryProxy(60);
  ASSERT_NE(second, nullptr);
  CallSlot<void>(second, 37, 1u);
  // Unloading comes last, when both proxies are gone, since their slots run the component's code.
  EXPECT_TRUE(c->Unload());
}

// A refused registration leaves StartCount at 0, yet Stop still answers 1 and StopCount becomes 1.
// A component's stop code must therefore cope with never having been started.
TEST(ProxySlots, StopAfterRefusedStartStillStopsTheComponent) {
  host::HostSettings settings;
  settings.acceptRegistration = false;
  host::Host h(settings);
  // Declared after h, c is destroyed before the host it was loaded through.
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Bind(), 1);
  ASSERT_TRUE(c->MakeProxy());
  EXPECT_EQ(c->Start(), 0);
  EXPECT_EQ(c->Stop(), 1);
  EXPECT_EQ(c->Call(u"StartCount", {}).value, host::HostValue::Integer(0));
  EXPECT_EQ(c->Call(u"StopCount", {}).value, host::HostValue::Integer(1));
}

}  // namespace
