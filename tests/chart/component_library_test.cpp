// The chart library as the host meets it: its answers about itself, its
// tables in place, its execution context and the host's settings by key,
// registration, and the host's message texts.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/execution_blocks.h"
#include "host/slot_call.h"
#include "support/chart_component.h"

namespace {

using chart_test::ChartComponent;
using chart_test::N;
using chart_test::T;
using host::HostValue;

class ChartLibrary : public ChartComponent {};

// The answers are plain numbers or addresses depending on the index, which is why they travel as
// intptr_t. Index 4 takes a language: 0 and 1 give a text, 2 gives 0. An unknown index such as 99
// also gives 0.
TEST_F(ChartLibrary, DescribesItself) {
  struct Row {
    uint32_t index;
    int32_t argument;
    intptr_t answer;
  };
  const Row rows[] = {{0, 0, 2},  {1, 0, 6},   {2, 0, 76}, {3, 0, 1},  {4, 2, 0},  {14, 0, 3},
                      {22, 0, 64}, {24, 0, 83}, {25, 0, 0}, {28, 0, 8}, {99, 0, 0}};
  for (const Row& row : rows)
    EXPECT_EQ(component->Info(row.index, row.argument), row.answer) << row.index;
  // Both descriptor texts are empty.
  for (int32_t language : {0, 1}) {
    auto* text = reinterpret_cast<const char16_t*>(component->Info(4, language));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], 0);
  }
  // Property access: read and write for 0-3, read only for 4-7.
  auto* access = reinterpret_cast<const uint8_t*>(component->Info(13));
  ASSERT_NE(access, nullptr);
  // The table has three bytes per property and the access bits sit in the middle one: property 5
  // starts at byte 15, and byte 16 holds 0x04.
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(access[3 * p], 0);
    EXPECT_EQ(access[3 * p + 1], p < 4 ? 0x0C : 0x04) << p;
    EXPECT_EQ(access[3 * p + 2], 0);
  }
}

// The proxy's answers about the component, by slot number.
TEST_F(ChartLibrary, ProxySlots) {
  void* proxy = component->Proxy();
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 2), 6);
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 9), 6);
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 10), 76);
  // Every accepted start runs the component's start again.
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 20), 1);
  // The fixture's own start was the first accepted registration, and slot 20 adds the second.
  EXPECT_EQ(h.AcceptedRegistrations(), 2);
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 21), 0);
}

TEST_F(ChartLibrary, TablesInPlace) {
  const FunctionEntry* functions = component->Functions();
  ASSERT_NE(functions, nullptr);
  // The literal is split because a hex escape takes as many hex digits as follow: unsplit, the
  // final e would be read as part of the escape.
  EXPECT_STREQ(functions[0].frenchName, "grCr\xe9" "e");
  EXPECT_STREQ(functions[63].englishName, "grColor");
  int withheld_functions = 0;
  int withheld_syntaxes = 0;
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(functions[k].index, k);
    EXPECT_EQ(functions[k].componentNumber, 6);
    // A function counts as withheld only if none of its syntaxes has a handler; one that keeps a
    // single handler adds to the syntax count alone.
    bool any = false;
    for (int o = 0; o < functions[k].overloadCount; ++o) {
      if (functions[k].syntaxes[o].handler == nullptr) ++withheld_syntaxes;
      else any = true;
    }
    if (!any) ++withheld_functions;
  }
  EXPECT_EQ(withheld_functions, 13);
  EXPECT_EQ(withheld_syntaxes, 17);
  // The host answers the functions without a handler itself.
  host::CallResult menu = component->Call(u"grMenu", {T(u"c")});
  EXPECT_FALSE(menu.called);
  EXPECT_EQ(menu.failure, u"function not available");

  auto* properties = reinterpret_cast<const PropertyEntry*>(component->Info(27));
  ASSERT_NE(properties, nullptr);
  EXPECT_STREQ(properties[7].englishName, "SourceDescription");
  EXPECT_EQ(properties[2].typeCode, 0x1F);

  HostValue value;
  ASSERT_TRUE(component->FindConstant(u"grValeurNonPr\u00e9sente", value));
  // The constant is a real, so it is compared as one, whereas the type and colour constants below
  // are integers.
  EXPECT_EQ(value, HostValue::Real(-2000000.0));
  ASSERT_TRUE(component->FindConstant(u"grColumnStacked", value));
  EXPECT_EQ(value, N(9));
  ASSERT_TRUE(component->FindConstant(u"grCouleurAutomatique", value));
  EXPECT_EQ(value, N(-1));
  // The same number as the library's answer for index 24; adding a constant changes both.
  EXPECT_EQ(component->ConstantCount(), 83);
}

TEST_F(ChartLibrary, ErrorsCarryTheirFrenchTexts) {
  // No chart has this name, so the call fails with 60006, and the message comes from the library's
  // own texts because no host callback is set.
  host::CallResult r = Call(u"grDessine", {T(u"absent")});
  ASSERT_TRUE(r.hasError);
  EXPECT_EQ(r.error.identifier, 60006u);
  EXPECT_EQ(r.error.level, 3);
  EXPECT_EQ(r.error.message, u"Graphe non cr\u00e9\u00e9 : utilisez grCr\u00e9e.");
  EXPECT_EQ(component->MessageText(4609),
            u"Type de graphes incompatibles.\nIl n'est possible de superposer que les graphes "
            u"de type courbe sur les graphes de type histogramme et boursier.");
  EXPECT_EQ(component->MessageText(28199), u"Ao\u00fbt");
}

// The context is made at binding, the host's keys are asked in its order,
// and the library's settings follow the answers.
TEST_F(ChartLibrary, BindingAsksTheHostsKeysOnce) {
  std::vector<uintptr_t> keys;
  // The host records its execution calls under several codes, so the queries are picked out before
  // their order is compared.
  for (const host::ExecutionCall& call : h.ExecutionCalls())
    if (call.code == kHostExecutionQuery) keys.push_back(call.argument);
  EXPECT_EQ(keys, (std::vector<uintptr_t>{1, 5, 2, 3, 4, 7, 8}));
  // A second attach counts a user without asking again.
  ExecutionAttachBlock block{0, h.HostModule(), 0, 0};
  // The binding has already made the context, so this attach only adds a user and the count of
  // queries stays at the seven keys listed above.
  EXPECT_EQ(component->Execution(kExecutionAttach, reinterpret_cast<uintptr_t>(&block)), 1u);
  EXPECT_EQ(h.CountExecutionCalls(kHostExecutionQuery), 7);
  EXPECT_EQ(component->Execution(9999, 0), 0u);
  // Null blocks make and store nothing.
  EXPECT_EQ(component->Execution(kExecutionSetLocale, 0), 0u);
}

// One history of the context's user count. Binding counts the first user, each extra attach adds
// one and each release takes one away, stopping at zero. A detach call is expected only if users
// remain when the library goes: two users and one release leave one, hence one call.
struct ReleaseCase {
  const char* name;
  bool releaseAtUnload;
  int extraAttaches;
  int extraReleases;
  int detachCalls;  // 3052 calls when the library goes
};

class ChartExecution : public ChartComponent, public ::testing::WithParamInterface<ReleaseCase> {
 protected:
  // Left empty so that the component is not opened before the test has changed the host's
  // settings; the test calls Open itself.
  void SetUp() override {}
};

TEST_P(ChartExecution, ContextGoesWithItsLastUser) {
  const ReleaseCase& c = GetParam();
  h.Settings().releaseExecution = c.releaseAtUnload;
  Open();
  ExecutionAttachBlock block{0, h.HostModule(), 0, 0};
  for (int k = 0; k < c.extraAttaches; ++k)
    EXPECT_EQ(component->Execution(kExecutionAttach, reinterpret_cast<uintptr_t>(&block)), 1u);
  // A release answers 1 even when the count is already zero, as the second one in
  // ReleasedTwiceTheSecondAtZero shows.
  for (int k = 0; k < c.extraReleases; ++k) EXPECT_EQ(component->Execution(kExecutionRelease, 0), 1u);
  // The detach call is made while the library goes, so the component is closed here, before the
  // calls are counted.
  Close();
  EXPECT_EQ(h.CountExecutionCalls(kHostExecutionDetach), c.detachCalls) << c.name;
}

// The case names become part of the test names, where googletest accepts no spaces and no
// duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartExecution,
    ::testing::Values(ReleaseCase{"ReleasedByTheHost", true, 0, 0, 0},
                      ReleaseCase{"NeverReleased", false, 0, 0, 1},
                      ReleaseCase{"TwoUsersOneRelease", false, 1, 1, 1},
                      ReleaseCase{"ReleasedTwiceTheSecondAtZero", false, 0, 2, 0},
                      ReleaseCase{"ReleaseAtZeroKeepsNoCount", true, 0, 1, 0}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(ChartLibrary, ModuleWithoutExecutionBindsNoEntry) {
  Close();
  // The host's record runs on across openings and already holds the queries of the fixture's first
  // one, so the second is judged by the difference.
  const int asked_before = h.CountExecutionCalls(kHostExecutionQuery);
  h.Settings().exportExecution = false;
  Open();
  EXPECT_EQ(h.CountExecutionCalls(kHostExecutionQuery), asked_before);
  // The first attach made the context but counted no user; this one counts.
  ExecutionAttachBlock block{0, h.HostModule(), 0, 0};
  EXPECT_EQ(component->Execution(kExecutionAttach, reinterpret_cast<uintptr_t>(&block)), 1u);
  // The user counted above is still there at closing, a state that brings one detach call in
  // NeverReleased. Here none comes, as no entry was bound to receive it.
  h.Settings().releaseExecution = false;
  Close();
  EXPECT_EQ(h.CountExecutionCalls(kHostExecutionDetach), 0);
}

// Works without the fixture, which would have started the component before the refusal could be
// set. Loading, binding and making the proxy still succeed; only the start answers 0.
TEST(ChartRegistration, RefusedByTheHost) {
  host::Host h;
  h.Settings().acceptRegistration = false;
  auto component = chart_test::LoadChartComponent(h);
  ASSERT_NE(component, nullptr);
  ASSERT_EQ(component->Bind(), 1);
  ASSERT_TRUE(component->MakeProxy());
  EXPECT_EQ(component->Start(), 0);
  EXPECT_EQ(h.RefusedRegistrations(), 1);
}

// Stands in for the host's message source. It answers 0 for a number it has no text for, otherwise
// the length with the terminator: 13 characters and the null make 14. A buffer that is too small
// is left untouched and the needed size is returned.
int HostTexts(DWORD number, WCHAR* buffer, int size) {
  if (number != 1327) return 0;
  const char16_t text[] = u"Chart missing";
  if (size < 14) return 14;
  std::memcpy(buffer, text, sizeof text);
  return 14;
}

TEST(ChartMessages, TakenFromTheHostFirst) {
  host::Host h;
  // Set before the library is loaded, so the callback is in place at whatever step the library
  // picks it up.
  h.Settings().messageCallback = &HostTexts;
  auto component = chart_test::LoadChartComponent(h);
  ASSERT_NE(component, nullptr);
  ASSERT_EQ(component->Bind(), 1);
  ASSERT_TRUE(component->MakeProxy());
  ASSERT_EQ(component->Start(), 1);
  host::CallResult r = component->Call(u"grDraw", {T(u"absent")});
  EXPECT_EQ(r.error.message, u"Chart missing");
  // A second function that misses its chart gets the same host text, so the replacement is tied to
  // the message, not to grDraw.
  r = component->Call(u"grColor", {T(u"absent"), N(1)});
  EXPECT_EQ(r.error.message, u"Chart missing");
}

}  // namespace
