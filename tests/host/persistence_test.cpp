// The persistence service as the chart component reaches it: the program's
// context through IXVM slot 80, the owner through its slot 7, the service
// through IXHost slot 9, and the service's and a control's slots by number.
#include <gtest/gtest.h>

#include <string>

#include "framework/string.h"
#include "host/host.h"
#include "host/slot_call.h"

namespace {

using host::CallSlot;

TEST(Persistence, ServiceContextAndControlSlots) {
  host::Host h;
  h.Persistence().Set(u"F.C\\KRGRF\\G", u"CheckSum", u"712");

  void* context = CallSlot<void*>(h.VM(), 80, 8, static_cast<void*>(nullptr));
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(CallSlot<void*>(h.VM(), 80, 6, static_cast<void*>(nullptr)), nullptr);
  void* owner = CallSlot<void*>(context, 7, 2);
  EXPECT_EQ(owner, static_cast<void*>(h.VM()));

  void* service = CallSlot<void*>(h.Services(), 9, owner, 6, 2, 1, u"Persistance",
                                  static_cast<void*>(nullptr));
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(h.Persistence().LiveServices(), 1);
  EXPECT_EQ(h.Persistence().LastOwner(), owner);
  WCHAR* text = nullptr;
  EXPECT_EQ(CallSlot<int32_t>(service, 9, u"F.C\\KRGRF\\G", u"CheckSum", &text, u"",
                              static_cast<void*>(nullptr)), 1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"712");
  CallSlot<void>(service, 10, text);
  EXPECT_EQ(CallSlot<int32_t>(service, 9, u"F.C\\KRGRF\\G", u"Parametres", &text, u"",
                              static_cast<void*>(nullptr)), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(CallSlot<int32_t>(service, 6), 2);
  EXPECT_EQ(CallSlot<int32_t>(service, 7), 1);
  EXPECT_EQ(CallSlot<int32_t>(service, 7), 0);
  EXPECT_EQ(h.Persistence().LiveServices(), 0);

  // Switched off, the host makes none.
  h.Persistence().SetAvailable(false);
  EXPECT_EQ(CallSlot<void*>(h.Services(), 9, owner, 6, 2, 1, u"Persistance",
                            static_cast<void*>(nullptr)), nullptr);

  // A control's full name is the name it was registered under.
  IXControl* control = h.FindControl(u"FEN_Stats.IMG_Ventes").GetControl();
  CXString name;
  EXPECT_EQ(CallSlot<int32_t>(control, 42, &name), 1);
  EXPECT_EQ(std::u16string(name.Data()), u"FEN_Stats.IMG_Ventes");
  control->Release();
}

}  // namespace
