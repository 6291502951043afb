// Script calls through the host stand-in: names, overloads, argument
// representations, results and errors.
#include <gtest/gtest.h>

#include "framework/string_heap.h"
#include "host/host_conversion.h"
#include "host/slot_call.h"
#include "host_fixture.h"

namespace {

using host::HostValue;

// Adds nothing of its own; the tests use `component` and `h` from the base fixture.
class Calls : public StartedComponent {};

TEST_F(Calls, ResultsByNameAndOverload) {
  // In the IsMissing rows the first argument acts as a position counted from 1. Position 2 is
  // absent when null is passed there but present when it holds 0, and position 3 is absent when
  // only two arguments are given.
  struct Case {
    const char16_t* name;
    std::vector<HostValue> arguments;
    HostValue expected;
  } cases[] = {
      {u"Ajoute", {HostValue::Integer(2), HostValue::Integer(3)}, HostValue::Integer(5)},
      {u"add", {HostValue::Real(1.5), HostValue::Real(2.25)}, HostValue::Real(3.75)},
      // An integer is taken as a real where only the real overload fits.
      {u"Add", {HostValue::Integer(1), HostValue::Real(0.5)}, HostValue::Real(1.5)},
      {u"Greet", {HostValue::Text(u"")}, HostValue::Text(u"Bonjour  !")},
      {u"Longueur", {HostValue::Text(u"abcd")}, HostValue::Integer(4)},
      {u"Length", {HostValue::Text(u"")}, HostValue::Integer(0)},  // a null handle
      {u"V\u00c9RIFIE", {HostValue::Integer(0)}, HostValue::Boolean(true)},
      // Further arguments through IXVM slot 144, absent ones through 141.
      {u"Somme", {HostValue::Integer(1)}, HostValue::Integer(1)},
      {u"Sum", {HostValue::Integer(1), HostValue::Integer(2), HostValue::Integer(40)},
       HostValue::Integer(43)},
      {u"EstAbsent", {HostValue::Integer(2), HostValue::Null()}, HostValue::Boolean(true)},
      {u"IsMissing", {HostValue::Integer(2), HostValue::Integer(0)}, HostValue::Boolean(false)},
      {u"IsMissing", {HostValue::Integer(1)}, HostValue::Boolean(false)},
      {u"IsMissing", {HostValue::Integer(3), HostValue::Integer(0)}, HostValue::Boolean(true)},
      // Values (type 31) both ways; ToReal converts through the host.
      {u"Moiti\u00e9", {HostValue::Integer(8)}, HostValue::Integer(4)},
      {u"Half", {HostValue::Integer(-3)}, HostValue::Real(-1.5)},
      {u"EnR\u00e9el", {HostValue::Integer(42)}, HostValue::Real(42)},
      {u"ToReal", {HostValue::Real(0.25)}, HostValue::Real(0.25)},
  };
  for (const Case& k : cases) {
    host::CallResult r = component->Call(k.name, k.arguments);
    // A call that was not made has no result worth comparing, so this stops the test and shows the
    // reason. The checks after it are EXPECTs, so one wrong result doesn't hide the rows that
    // follow.
    ASSERT_TRUE(r.called) << host::UTF16ToUTF8(k.name) << ": " << host::UTF16ToUTF8(r.failure);
    EXPECT_FALSE(r.hasError) << host::UTF16ToUTF8(k.name);
    EXPECT_EQ(r.value, k.expected) << host::UTF16ToUTF8(k.name) << " = "
                                   << host::FormatHostValue(r.value);
  }
}

// A failed conversion still counts as a call that was made: `called` is true, and the value is 0
// with the error set beside it. The value alone can't reveal the failure, because 0 is also a
// valid result.
TEST_F(Calls, ValueTheHostCannotConvert) {
  host::CallResult r = component->Call(u"ToReal", {HostValue::Text(u"douze")});
  ASSERT_TRUE(r.called);
  EXPECT_EQ(r.value, HostValue::Real(0));
  ASSERT_TRUE(r.hasError);
  EXPECT_EQ(r.error.identifier, 50003u);
  EXPECT_EQ(r.error.message, u"Opération impossible.");
}

// Arguments of type 31 of every kind, a text among them, converted by the
// component through the host and handed back as a value.
TEST_F(Calls, ValueArgumentsConvertedThroughTheHost) {
  // `code` is the type asked for, passed as the second argument. Both kinds of failure report the
  // same error and differ in the value: -1 to code 4 is clamped to 0, while "douze" to code 12
  // comes back unchanged. The upper bound of code 4 is expected as a real because 4294967295
  // doesn't fit a signed 32-bit integer.
  struct Case {
    HostValue argument;
    int32_t code;
    HostValue expected;
    bool error;  // the host answered other than 0
  } cases[] = {
      {HostValue::Text(u" 12 "), 8, HostValue::Integer(12), false},
      {HostValue::Text(u"1.25"), 12, HostValue::Real(1.25), false},
      {HostValue::Text(u"1.25"), 10, HostValue::Real(1.25), false},  // a currency reads as a real
      {HostValue::Text(u"L\u00e9a"), 18, HostValue::Text(u"L\u00e9a"), false},
      {HostValue::Text(u"L\u00e9a"), 28, HostValue::Text(u"L\u00e9a"), false},
      {HostValue::Text(u"20261218"), 24, HostValue::Text(u"20261218"), false},
      {HostValue::Text(u"20261218123456700"), 26, HostValue::Text(u"20261218123456700"), false},
      {HostValue::Text(u"x"), 17, HostValue::Text(u"x"), false},
      {HostValue::Text(u"1"), 1, HostValue::Boolean(true), false},
      {HostValue::Integer(-5), 18, HostValue::Text(u"-5"), false},
      {HostValue::Integer(-5), 9, HostValue::Integer(-5), false},
      {HostValue::Real(0.1), 19, HostValue::Text(u"0.1"), false},
      {HostValue::Boolean(true), 12, HostValue::Real(1), false},
      // Overflow: the nearest bound, and the component sees the answer 1.
      {HostValue::Text(u"3000000000"), 8, HostValue::Integer(2147483647), true},
      {HostValue::Integer(-1), 4, HostValue::Integer(0), true},
      {HostValue::Real(5e9), 4, HostValue::Real(4294967295.0), true},
      // No conversion: the value stays as it was.
      {HostValue::Text(u"douze"), 12, HostValue::Text(u"douze"), true},
      {HostValue::Text(u""), 8, HostValue::Text(u""), true},
      {HostValue::Null(), 8, HostValue::Null(), true},
  };
  // Flushed before both counts, so that blocks waiting on the heap's lists can't make them differ.
  // The table is built before the first count and outlives the second, so its own texts can't
  // upset the comparison.
  h.StringHeap()->Flush();
  long blocks = LiveStringBlocks();
  for (const Case& k : cases) {
    // The result lives for one round of the loop, so whatever it holds is gone before the blocks
    // are counted again.
    host::CallResult r = component->Call(u"Convertit", {k.argument, HostValue::Integer(k.code)});
    std::string label = host::FormatHostValue(k.argument) + " -> " + std::to_string(k.code);
    ASSERT_TRUE(r.called) << label;
    EXPECT_EQ(r.value, k.expected) << label << " = " << host::FormatHostValue(r.value);
    EXPECT_EQ(r.hasError, k.error) << label;
    // The identifier is read only where an error is expected; for the other rows the check above
    // already requires that there is none.
    if (k.error) {
      EXPECT_EQ(r.error.identifier, 50003u) << label;
    }
  }
  h.StringHeap()->Flush();
  EXPECT_EQ(LiveStringBlocks(), blocks);
  // Compared with 0 rather than with an earlier count, so a conversion result still held from
  // before the loop would fail here as well.
  EXPECT_EQ(host::LiveConversionResults(), 0);
}

// Calls refused before any function runs: `called` is false and `failure` tells why. An unknown
// name and a known but unavailable function give different reasons. The text "1" is not turned
// into a number to fit Ajoute, although an integer may stand in for a real, as the Add row of the
// first test shows.
TEST_F(Calls, NothingToCall) {
  struct Case {
    const char16_t* name;
    std::vector<HostValue> arguments;
    const char16_t* failure;
  } cases[] = {
      {u"Inconnue", {}, u"no such function"},
      {u"Ajoute", {HostValue::Integer(1)}, u"no overload takes these arguments"},
      {u"Ajoute", {HostValue::Text(u"1"), HostValue::Integer(1)}, u"no overload takes these arguments"},
      {u"Longueur", {}, u"no overload takes these arguments"},
      {u"Unavailable", {}, u"function not available"},
  };
  for (const Case& k : cases) {
    host::CallResult r = component->Call(k.name, k.arguments);
    EXPECT_FALSE(r.called) << host::UTF16ToUTF8(k.name);
    EXPECT_EQ(r.failure, k.failure) << host::UTF16ToUTF8(k.name);
  }
}

// The function runs and returns false while also reporting an error, so `called` is true here. The
// error keeps both forms of its text: `message` with "noeud" in place of %1, and `messageText`
// with the insert still open.
TEST_F(Calls, ErrorWithATextInsertAndTheContextRestored) {
  host::CallResult r = component->Call(u"Cherche", {HostValue::Text(u"noeud")});
  ASSERT_TRUE(r.called);
  EXPECT_EQ(r.value, HostValue::Boolean(false));
  ASSERT_TRUE(r.hasError);
  EXPECT_EQ(r.error.level, 2);
  EXPECT_EQ(r.error.identifier, 50002u);
  EXPECT_EQ(r.error.message, u"L'élément <noeud> est introuvable.");
  EXPECT_EQ(r.error.messageText, u"L'élément <%1> est introuvable.");
  // No call context stays current after the call.
  EXPECT_EQ(host::CallSlot<CXCallContext*>(component->Proxy(), 31,
                                           static_cast<CXCallContext*>(nullptr)),
            nullptr);
}

TEST_F(Calls, HandlersReleaseTheirTexts) {
  h.StringHeap()->Flush();
  long before = LiveStringBlocks();
  // Several rounds, so a block lost per call adds up. Greet takes a text and returns one, while
  // Length only takes one, which covers both directions. The temporaries end with each statement,
  // before the final count.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(component->Call(u"Greet", {HostValue::Text(u"x")}).value,
              HostValue::Text(u"Bonjour x !"));
    EXPECT_EQ(component->Call(u"Length", {HostValue::Text(u"abc")}).value, HostValue::Integer(3));
  }
  // The count must match exactly: a higher one means a text was kept, a lower one that a block
  // from before the loop was released.
  h.StringHeap()->Flush();
  EXPECT_EQ(LiveStringBlocks(), before);
}

TEST_F(Calls, TextsGoThroughTheThreadCacheWhileTheHostSwitchIsOn) {
  CXStringHeap* cache = h.ThreadBlockCache();
  // Both sets of lists are emptied first; otherwise blocks left by earlier work could satisfy the
  // cache check below or break the one that expects the heap's lists to be empty.
  h.StringHeap()->Flush();
  cache->Flush();
  *h.BlockCacheSwitch() = 1;
  // An EXPECT rather than an ASSERT, so a wrong result doesn't leave the test before the switch is
  // turned off again.
  EXPECT_EQ(component->Call(u"Greet", {HostValue::Text(u"x")}).value,
            HostValue::Text(u"Bonjour x !"));
  *h.BlockCacheSwitch() = 0;
  // The handler's text came back to the thread's cache, not to the heap's
  // own lists.
  EXPECT_GE(cache->SmallListCount(), 1);
  // Exactly 0, as the flush left it: with the switch on, the call must put nothing on the heap's
  // own lists.
  EXPECT_EQ(h.StringHeap()->SmallListCount(), 0);
  // Taken after the switch went off, as the baseline for the second call. That call must leave
  // this number alone and put at least one block on the heap's lists, which shows that the switch
  // is obeyed in both directions.
  long listed = cache->SmallListCount();
  EXPECT_EQ(component->Call(u"Greet", {HostValue::Text(u"y")}).value,
            HostValue::Text(u"Bonjour y !"));
  EXPECT_EQ(cache->SmallListCount(), listed);  // the heap's lists serve again
  EXPECT_GE(h.StringHeap()->SmallListCount(), 1);
}

}  // namespace
