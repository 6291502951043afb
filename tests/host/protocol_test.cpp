// The exported entry points of a component, as the host reaches them by name.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/component.h"
#include "framework/message_text.h"
#include "host/host.h"
#include "host_fixture.h"
#include "platform/core.h"

namespace {

using host::Component;
using host::Host;

// Calls a component's entry points directly on a freshly loaded component, without calling Bind or
// Start. The tests go from the description and its tables, through version checks and parameters,
// to the proxy and the message texts. Info answers a plain integer, which for a descriptor is the
// address of its text, so the caller has to know from the index how to read it.
TEST(Protocol, InfoComposanteAnswersFromTheDescription) {
  Host h;
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Info(kInfoVersion), 2);
  EXPECT_EQ(c->Info(kInfoComponentNumber), 5);
  EXPECT_EQ(c->Info(kInfoFunctionCount), 14);  // distinct from the record count
  EXPECT_EQ(c->Info(kInfoFunctionEntryCount), 13);
  EXPECT_EQ(c->Info(kInfoDescriptorCount), 1);
  EXPECT_EQ(c->Info(kInfoConstantCount), 3);
  EXPECT_EQ(c->Info(kInfoPropertyTable), 0);
  EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR*>(c->Info(kInfoDescriptor, 0))),
            u"Descripteur");
  // The last argument picks the language: 0 gives the French text and 7 the English one, which
  // proxy slot 19 selects with 1.
  EXPECT_EQ(std::u16string(reinterpret_cast<const WCHAR*>(c->Info(kInfoDescriptor, 7))),
            u"Descriptor");
  // Unknown indexes answer 0, just as the property table index does above, so 0 does not tell the
  // two cases apart.
  for (uint32_t index : {5u, 25u, 29u, 1000u}) EXPECT_EQ(c->Info(index), 0) << index;
}

TEST(Protocol, DescriptorTablesAreReadInPlace) {
  Host h;
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  const FunctionEntry* f = c->Functions();
  ASSERT_NE(f, nullptr);
  // Each record's index must equal its position, and at least one overload must exist for
  // syntaxes[0] to be readable.
  for (int32_t i = 0; i < c->FunctionCount(); ++i) {
    EXPECT_EQ(f[i].index, i);
    EXPECT_EQ(f[i].componentNumber, 5);
    EXPECT_GE(f[i].overloadCount, 1);
  }
  EXPECT_STREQ(f[2].frenchName, "V\xe9rifie");  // code page 1252
  // The single byte E9 becomes the 16-bit character U+00E9, the form in which the host's callers
  // write function names.
  EXPECT_EQ(host::NameFrom1252(f[2].frenchName), u"Vérifie");
  // One record can carry several syntaxes. The second one here takes and returns code 12, the code
  // under which the VM's slots exchange a double.
  EXPECT_EQ(f[1].overloadCount, 2);
  EXPECT_EQ(f[1].syntaxes[1].parameterTypes[0], 12);
  EXPECT_EQ(f[1].syntaxes[1].resultType, 12);
  EXPECT_EQ(f[5].syntaxes[0].parameterCount, 0x81);
  // A syntax may have no handler, so the pointer must be tested before it is called.
  EXPECT_EQ(f[7].syntaxes[0].handler, nullptr);

  host::HostValue v;
  // The lookup answers through v, which is reused. The ASSERT keeps a failed lookup from being
  // judged by an earlier value.
  ASSERT_TRUE(c->FindConstant(u"tcMoinsUn", v));
  EXPECT_EQ(v, host::HostValue::Integer(-1));
  ASSERT_TRUE(c->FindConstant(u"TCHALF", v));  // through the address, letter case ignored
  EXPECT_EQ(v, host::HostValue::Real(0.5));
  EXPECT_FALSE(c->FindConstant(u"tcDeux", v));
}

TEST(Protocol, BindingChecksVersionsAndHostEntryPoints) {
  struct Case {
    int32_t a, b;
    bool ex, query;
    int32_t expected;
  } cases[] = {
      {2, 2, true, true, 1},  {3, -5, true, true, 1},  {1, 2, true, true, 0},
      {2, 3, true, true, 0},  {2, 2, false, true, 1},  // nConversionDepassementEx may be missing
      {2, 2, true, false, 0},                           // this component needs pQueryProxy
  };
  // The rows fit the rule a >= 2 and b <= 2: (3, -5) passes, (1, 2) fails on the first number and
  // (2, 3) on the second. Each row gets a new host and component, so no binding carries over.
  for (const Case& k : cases) {
    host::HostSettings settings;
    settings.exportConversionEx = k.ex;
    settings.exportQueryProxy = k.query;
    Host h(settings);
    auto c = LoadTestComponent(h);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->InitKSConvFromVM(k.a, k.b), k.expected) << k.a << "," << k.b;
  }
}

TEST(Protocol, GeneralParamKnowsThreeCodes) {
  Host h;
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  // The value's meaning depends on the code: an index here, an address in the next two calls.
  EXPECT_EQ(c->GeneralParam(kParamBlockCacheTlsIndex, h.BlockCacheTlsIndex()), 1u);
  EXPECT_EQ(c->GeneralParam(kParamBlockCacheSwitch,
                            reinterpret_cast<uintptr_t>(h.BlockCacheSwitch())), 1u);
  EXPECT_EQ(c->GeneralParam(kParamHostStringHeap, reinterpret_cast<uintptr_t>(h.StringHeap())), 1u);
  for (uint32_t code : {0u, 2004u, 2007u, 2009u}) EXPECT_EQ(c->GeneralParam(code, 1), 0u) << code;
}

TEST(Protocol, QueryProxyMakesOnlyTheProxy) {
  Host h;
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  // The proxy's number is 60, as proxy_slots_test.cpp asks for it, so 59 and 61 test its direct
  // neighbours.
  for (int32_t id : {0, 1, 2, 42, 59, 61}) EXPECT_EQ(c->QueryProxy(id), nullptr) << id;
  EXPECT_TRUE(c->MakeProxy());
}

TEST(Protocol, MessageTextCommand) {
  Host h;
  auto c = LoadTestComponent(h);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->MessageText(5002), u"L'élément <%1> est introuvable.");

  // A buffer just large enough, then one character short.
  WCHAR buffer[40];
  MessageTextRequest request{0, 5003, buffer, 22, -1};  // "Opération impossible." + terminator
  c->Command(kCmdGetMessageText, &request);
  // The count includes the terminator: 21 characters plus 1. It is preset to -1 so that the answer
  // must have been written. With room for 21 the answer is 0, where proxy slot 12 would cut the
  // text.
  EXPECT_EQ(request.count, 22);
  EXPECT_EQ(std::u16string(buffer), u"Opération impossible.");
  request = {0, 5003, buffer, 21, -1};
  c->Command(kCmdGetMessageText, &request);
  EXPECT_EQ(request.count, 0);

  // Bad input answers 0 and writes nothing into the buffer.
  struct Case {
    uint32_t number;
    bool buffer;
    int32_t size;
  } cases[] = {{5003, false, 40}, {5003, true, 0}, {5003, true, -3},
               {4999, true, 40},  {0, true, 40},   {65024, true, 40}};
  for (const Case& k : cases) {
    // Filling with 0x55 bytes makes an unwritten 16-bit character read 0x5555.
    std::memset(buffer, 0x55, sizeof buffer);
    request = {0, k.number, k.buffer ? buffer : nullptr, k.size, -1};
    c->Command(kCmdGetMessageText, &request);
    EXPECT_EQ(request.count, 0) << k.number << " " << k.size;
    EXPECT_EQ(buffer[1], 0x5555) << k.number;
  }
  c->Command(kCmdGetMessageText, nullptr);  // a null block is ignored
  // There is no answer to check here; the test passes if the call returns.
  c->Command(99, nullptr);
}

}  // namespace
