// Script threads that meet on one document name while it is being created:
// a document is found by other calls only once it is loaded, and a failed
// load is never seen at all.
#include <string>

#include "support/script_threads.h"

namespace {

using namespace script_threads;

constexpr uint32_t kErrorDocumentExists = 40001;
constexpr uint32_t kErrorNotXML = 40002;
constexpr uint32_t kErrorNoDocument = 40003;

// One thread keeps failing to load "Z" while another writes into it: the
// writer never reaches the document a failed load is deleting.
TEST_F(ScriptThreads, AFailedLoadIsNeverFound) {
  constexpr int kRounds = 3000;
  std::atomic<int> wrong{0};
  RunPrograms(2, [&](int t, ScriptProgram& program) {
    for (int i = 0; i < kRounds; ++i) {
      if (t == 0) {
        CallResult r = program.Call(u"XMLDocument", {T(u"Z"), T(u"<r><open></r>")});
        if (r.value != B(false) || ErrorOf(r) != kErrorNotXML) ++wrong;
      } else {
        CallResult r = program.Call(u"XMLEcrit", {T(u"Z"), T(u"/r/@y"), T(u"1")});
        if (r.value != B(false) || ErrorOf(r) != kErrorNoDocument) ++wrong;
      }
    }
  });
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(Call(u"XMLTermine", {T(u"Z")}).value, B(false));
}

// One thread creates documents one after the other while another writes
// into each as soon as it can: each write answers "no such document" or
// succeeds, never fails silently on a document still loading, and what it
// wrote is in the document afterwards.
TEST_F(ScriptThreads, ADocumentIsFoundOnlyOnceLoaded) {
  constexpr int kDocuments = 150;
  std::u16string text = u"<r>";
  for (int i = 0; i < 200; ++i) text += u"<c k=\"v\">t</c>";
  text += u"</r>";
  std::atomic<int> wrong{0};
  RunPrograms(2, [&](int t, ScriptProgram& program) {
    for (int k = 0; k < kDocuments; ++k) {
      std::u16string name = Numbered(u"Z", k);
      if (t == 0) {
        if (program.Call(u"XMLDocument", {T(name), T(text)}).value != B(true)) ++wrong;
        continue;
      }
      for (;;) {
        CallResult r = program.Call(u"XMLEcrit", {T(name), T(u"/r/@y"), T(u"1")});
        if (r.value == B(true) && ErrorOf(r) == 0) break;
        if (r.value != B(false) || ErrorOf(r) != kErrorNoDocument) {
          ++wrong;
          break;
        }
      }
    }
  });
  EXPECT_EQ(wrong.load(), 0);
  for (int k = 0; k < kDocuments; ++k) {
    std::u16string name = Numbered(u"Z", k);
    EXPECT_EQ(Call(u"XMLLit", {T(name), T(u"/r/@y")}).value, T(u"1")) << k;
    EXPECT_EQ(Call(u"XMLNomElément", {T(name)}).value, T(u"r")) << k;
    EXPECT_EQ(Call(u"XMLTermine", {T(name)}).value, B(true));
  }
}

// Threads creating one name at once: exactly one of them creates it, the
// others are told it exists, also while the winner's load is running.
TEST_F(ScriptThreads, OneNameIsCreatedOnce) {
  constexpr int kThreads = 4;
  constexpr int kNames = 200;
  std::vector<std::atomic<int>> made(kNames);
  std::atomic<int> wrong{0};
  RunPrograms(kThreads, [&](int, ScriptProgram& program) {
    for (int k = 0; k < kNames; ++k) {
      CallResult r = program.Call(u"XMLDocument", {T(Numbered(u"N", k)), T(u"<r><a/><b/></r>")});
      if (r.value == B(true) && ErrorOf(r) == 0) {
        ++made[k];
      } else if (r.value != B(false) || ErrorOf(r) != kErrorDocumentExists) {
        ++wrong;
      }
    }
  });
  EXPECT_EQ(wrong.load(), 0);
  for (int k = 0; k < kNames; ++k) {
    EXPECT_EQ(made[k].load(), 1) << k;
    EXPECT_EQ(Call(u"XMLTermine", {T(Numbered(u"N", k))}).value, B(true));
  }
}

// A program whose start the host refused does not stop the component for
// the programs that did start.
TEST_F(ScriptThreads, ARefusedProgramLeavesTheOthersStarted) {
  ASSERT_EQ(Call(u"XMLDocument", {T(u"kept"), T(u"<r/>")}).value, B(true));
  h.Settings().acceptRegistration = false;
  {
    ScriptProgram refused(*component);
    EXPECT_FALSE(refused.IsStarted());
    EXPECT_EQ(refused.Call(u"XMLNomElément", {T(u"kept")}).failure, u"component not started");
  }
  h.Settings().acceptRegistration = true;
  EXPECT_EQ(Call(u"XMLNomElément", {T(u"kept")}).value, T(u"r"));
  EXPECT_EQ(Call(u"XMLTermine", {T(u"kept")}).value, B(true));
}

}  // namespace
