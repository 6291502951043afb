// The host's interface objects called through their raw tables by number, as
// the components call them.
#include <gtest/gtest.h>

#include <cstring>

#include "host/host.h"
#include "host/slot_call.h"
#include "host_services.h"
#include "host_strings.h"

namespace {

using host::CallSlot;
using host::HostValue;

// Drives the host's objects as bare pointers: each call names a table position, and CallSlot's
// result type and argument types must match what sits there, because nothing checks them at
// compile time. Each test builds its own Host, so settings and counters start fresh. The VM test
// works between BeginCall and EndCall on one CurrentCall, which supplies the arguments and
// receives the result. The factory test ends by checking that its live count is back at zero.
TEST(HostInterfaces, IXHostSlots) {
  host::Host h;
  void* services = h.Services();
  EXPECT_EQ(CallSlot<intptr_t>(services, 0), 1);
  EXPECT_EQ(CallSlot<intptr_t>(services, 1), 2);
  EXPECT_EQ(CallSlot<intptr_t>(services, 2), 0);
  for (int slot : {3, 4, 5, 6, 8, 10, 12}) CallSlot<void>(services, slot);
  // The image module tests pass the same numbers 1 and 25 with the name MainIMG and get a module,
  // so here it is the name that leads to null.
  EXPECT_EQ(CallSlot<void*>(services, 7, 1, 25, u"ObjGate", static_cast<CXError*>(nullptr)),
            nullptr);
  EXPECT_EQ(CallSlot<void*>(services, 9, services, 5, 9, 1, u"Vandrel",
                            static_cast<CXError*>(nullptr)),
            services);
  EXPECT_EQ(CallSlot<void*>(services, 9, services, 5, 9, 1, u"Autre",
                            static_cast<CXError*>(nullptr)),
            nullptr);
  // The setting is read at call time: the same arguments that gave back services above now give
  // null on the same host.
  h.Settings().acceptRegistration = false;
  EXPECT_EQ(CallSlot<void*>(services, 9, services, 5, 9, 1, u"Vandrel",
                            static_cast<CXError*>(nullptr)),
            nullptr);
  // Three calls to slot 9 leave totals of 1 and 1, so one of the two null answers was not counted
  // as a refusal.
  EXPECT_EQ(h.AcceptedRegistrations(), 1);
  EXPECT_EQ(h.RefusedRegistrations(), 1);
  EXPECT_EQ(CallSlot<HMODULE>(services, 11, 0, static_cast<CXError*>(nullptr)), nullptr);
  EXPECT_EQ(CallSlot<void*>(services, 13, 1, 4, 8, 1, u"XMLDoc", 6, static_cast<CXError*>(nullptr)),
            nullptr);
}

TEST(HostInterfaces, IXVMSlots) {
  host::Host h;
  auto* vm = static_cast<host::HostVM*>(h.VM());
  std::vector<HostValue> arguments = {HostValue::Integer(7), HostValue::Null(),
                                      HostValue::Text(u"abc"), HostValue::Real(1.5)};
  host::CurrentCall call;
  call.arguments = &arguments;
  // The handle is 0x30004. Adding 0x10000 below makes 0x40004, which no longer matches the current
  // call.
  call.handle = (3u << 16) | 4u;
  vm->BeginCall(&call);

  for (int slot : {0, 52, 140, 142, 143, 145, 148, 150, 168}) CallSlot<void>(vm, slot);

  // Arguments are numbered from 1, so 2 is the null and 1 is the integer 7. A foreign handle
  // answers 0 even for the null argument.
  EXPECT_EQ(CallSlot<int32_t>(vm, 141, 2, call.handle), 1);
  EXPECT_EQ(CallSlot<int32_t>(vm, 141, 1, call.handle), 0);
  EXPECT_EQ(CallSlot<int32_t>(vm, 141, 2, call.handle + 0x10000), 0);  // another call's handle

  auto* i = CallSlot<int32_t*>(vm, 144, 1, call.handle, 8, static_cast<CXError*>(nullptr));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(*i, 7);
  // Slot 144 answers an address whose type follows the code: 8 an int32_t, 12 a double, 18 a
  // character pointer, 19 a string handle. The integer 7 asked for as 12 is converted to 7.0.
  auto* r = CallSlot<double*>(vm, 144, 1, call.handle, 12, static_cast<CXError*>(nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(*r, 7.0);
  auto* w = CallSlot<const WCHAR**>(vm, 144, 3, call.handle, 18, static_cast<CXError*>(nullptr));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::u16string(*w), u"abc");
  auto* s = CallSlot<void**>(vm, 144, 3, call.handle, 19, static_cast<CXError*>(nullptr));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(host::ReadStringHandle(*s), u"abc");
  // Three ways to get null: argument 2 is null, argument 4 holds 1.5 and is not cut to an integer,
  // and 5 is past the last argument.
  EXPECT_EQ(CallSlot<void*>(vm, 144, 2, call.handle, 8, static_cast<CXError*>(nullptr)), nullptr);
  EXPECT_EQ(CallSlot<void*>(vm, 144, 4, call.handle, 8, static_cast<CXError*>(nullptr)), nullptr);
  EXPECT_EQ(CallSlot<void*>(vm, 144, 5, call.handle, 8, static_cast<CXError*>(nullptr)), nullptr);

  int32_t word = 1;
  // The value is passed by address and read according to the code, so the variable's type must
  // agree with it: a 32-bit word for 1, a double for 12.
  EXPECT_EQ(CallSlot<int32_t>(vm, 149, call.handle, static_cast<const void*>(&word), 1), 1);
  EXPECT_EQ(call.result, HostValue::Boolean(true));
  double d = -2.5;
  EXPECT_EQ(CallSlot<int32_t>(vm, 149, call.handle, static_cast<const void*>(&d), 12), 1);
  EXPECT_EQ(call.result, HostValue::Real(-2.5));
  void* none = nullptr;  // the empty text
  EXPECT_EQ(CallSlot<int32_t>(vm, 149, call.handle, static_cast<const void*>(&none), 19), 1);
  EXPECT_EQ(call.result, HostValue::Text(u""));
  EXPECT_EQ(CallSlot<int32_t>(vm, 149, call.handle, static_cast<const void*>(&word), 57), 0);
  EXPECT_EQ(CallSlot<int32_t>(vm, 149, call.handle + 1, static_cast<const void*>(&word), 8), 0);
  vm->EndCall();  // releases the handle made for slot 144
}

TEST(HostInterfaces, HandleFactoryAndObjectSlots) {
  host::Host h;
  void* factory = h.HandleFactory();
  void* a = CallSlot<void*>(factory, 0, 0);
  void* b = CallSlot<void*>(factory, 0, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(static_cast<host::HostHandleFactory*>(h.HandleFactory())->LiveObjects(), 2);
  // Slot 23 answers 1 while the object holds no pointer and 0 once slot 6 has stored one.
  EXPECT_EQ(CallSlot<int32_t>(a, 23), 1);
  int payload = 0;
  CallSlot<int32_t>(a, 6, static_cast<const void*>(&payload));
  EXPECT_EQ(CallSlot<int32_t>(a, 23), 0);
  // Slot 9 copies the pointer held by a into b, and slot 5 then reads it out of b. The payload is
  // a local variable, so releasing the objects must not free it.
  CallSlot<int32_t>(b, 9, a);
  void* out = nullptr;
  CallSlot<int32_t>(b, 5, static_cast<void*>(&out));
  EXPECT_EQ(out, &payload);
  CallSlot<void>(factory, 1, a);
  CallSlot<void>(factory, 1, b);
  EXPECT_EQ(static_cast<host::HostHandleFactory*>(h.HandleFactory())->LiveObjects(), 0);
}

}  // namespace
