// Many script threads at once, each kind of use beside the others: threads
// on documents of their own, writers and readers on one shared document,
// threads creating and closing documents under the same few names, two
// threads inserting between two documents in opposite directions, and a
// thread starting and stopping programs. Every answer is checked; the run
// is bounded by a fixed number of steps per thread.
#include <string>

#include "support/script_threads.h"
#include "support/well_formed.h"

namespace {

using namespace script_threads;
using host::FormatHostValue;

constexpr uint32_t kErrorDocumentExists = 40001;

using Caller = std::function<CallResult(const std::u16string&, std::vector<HostValue>)>;

// A fixed script on a document of its own; the answers, one a line.
std::string OwnDocumentScript(const Caller& call, const std::u16string& name) {
  std::u16string text = u"<r>";
  for (int i = 0; i < 12; ++i) text += u"<c i=\"" + Numbered(u"", i) + u"\">t</c>";
  text += u"</r>";
  const std::vector<std::pair<std::u16string, std::vector<HostValue>>> steps = {
      {u"XMLDocument", {T(name), T(text)}},
      {u"XMLFils", {T(name)}},
      {u"XMLSuivant", {T(name)}},
      {u"XMLSuivant", {T(name)}},
      {u"XMLDonnée", {T(name), T(u"i")}},
      {u"XMLNomParent", {T(name)}},
      {u"XMLEcrit", {T(name), T(u"/r/c[3]/@z"), T(u"q")}},
      {u"XMLLit", {T(name), T(u"/r/c[3]/@z")}},
      {u"XMLAjouteFils", {T(name), T(u"n"), T(u"v"), B(false)}},
      {u"XMLRacine", {T(name)}},
      {u"XMLExécuteXPath", {T(name), T(u"count(//c[@z])")}},
      {u"XMLRésultat", {T(name)}},
      {u"XMLRecherche", {T(name), T(u"n")}},
      {u"XMLConstruitChaîne", {T(name)}},
      {u"XMLTermine", {T(name)}},
      {u"XMLTermine", {T(name)}},
  };
  std::string answers;
  for (const auto& [function, arguments] : steps) {
    CallResult r = call(function, arguments);
    answers += FormatHostValue(r.value) + " " + std::to_string(ErrorOf(r)) + "\n";
  }
  return answers;
}

int Count(const Caller& call, const std::u16string& document, const std::u16string& expression) {
  call(u"XMLExécuteXPath", {T(document), T(expression)});
  CallResult r = call(u"XMLRésultat", {T(document)});
  return r.value.kind == HostValue::Kind::kReal ? static_cast<int>(r.value.real) : -1;
}

TEST_F(ScriptThreads, EveryKindOfUseAtOnce) {
  Caller here = [&](const std::u16string& f, std::vector<HostValue> a) { return Call(f, a); };
  const std::string expected = OwnDocumentScript(here, u"reference");
  ASSERT_NE(expected.find("True 0"), std::string::npos) << expected;

  ASSERT_EQ(Call(u"XMLDocument", {T(u"shared"), T(u"<r><w0 n=\"0\"/><w1 n=\"0\"/></r>")}).value,
            B(true));
  // The two documents of the insertions, each on its child: each insertion
  // adds a copy of the other's child after its own.
  ASSERT_EQ(Call(u"XMLDocument", {T(u"A"), T(u"<a><x/></a>")}).value, B(true));
  ASSERT_EQ(Call(u"XMLDocument", {T(u"B"), T(u"<b><y/></b>")}).value, B(true));
  ASSERT_EQ(Call(u"XMLFils", {T(u"A")}).value, B(true));
  ASSERT_EQ(Call(u"XMLFils", {T(u"B")}).value, B(true));

  constexpr int kOwnRounds = 150;
  constexpr int kWrites = 1000;
  constexpr int kReads = 400;
  constexpr int kCycles = 1000;
  constexpr int kInserts = 1000;
  constexpr int kPrograms = 150;
  constexpr int kNames = 3;
  enum Role { kOwn0, kOwn1, kOwn2, kWriter0, kWriter1, kReader0, kReader1, kCreator0, kCreator1,
              kCreator2, kInsertAB, kInsertBA, kStarter, kRoles };

  std::atomic<int> wrong{0};
  std::atomic<int> added{0};
  std::atomic<int> into_a{0};
  std::atomic<int> into_b{0};
  std::vector<std::atomic<int>> owners(kNames);
  RunPrograms(kRoles, [&](int role, ScriptProgram& program) {
    Caller call = [&](const std::u16string& f, std::vector<HostValue> a) {
      return program.Call(f, a);
    };
    switch (role) {
      case kOwn0:
      case kOwn1:
      case kOwn2:
        // The same answers as the run on this thread alone.
        for (int i = 0; i < kOwnRounds; ++i)
          if (OwnDocumentScript(call, Numbered(u"own", role)) != expected) ++wrong;
        break;
      case kWriter0:
      case kWriter1: {
        std::u16string path = Numbered(u"/r/w", role - kWriter0) + u"/@n";
        for (int i = 1; i <= kWrites; ++i) {
          if (call(u"XMLEcrit", {T(u"shared"), T(path), T(Numbered(u"", i))}).value != B(true))
            ++wrong;
          CallResult r = call(u"XMLAjouteFils", {T(u"shared"), T(u"e"), T(u"v"), B(false)});
          if (r.value == B(true)) ++added;
          else ++wrong;
        }
        break;
      }
      case kReader0:
      case kReader1: {
        // Each writer's number only grows, and the text is always whole.
        int last[2] = {0, 0};
        for (int i = 0; i < kReads; ++i) {
          for (int w = 0; w < 2; ++w) {
            CallResult r = call(u"XMLLit", {T(u"shared"), T(Numbered(u"/r/w", w) + u"/@n")});
            std::string digits = r.value.kind == HostValue::Kind::kText
                                     ? std::string(r.value.text.begin(), r.value.text.end())
                                     : "";
            int n = digits.empty() ? -1 : std::stoi(digits);
            if (n < last[w] || n > kWrites) ++wrong;
            last[w] = n;
          }
          CallResult text = call(u"XMLConstruitChaîne", {T(u"shared")});
          if (text.value.kind != HostValue::Kind::kText || !IsWellFormedXML(text.value.text))
            ++wrong;
        }
        break;
      }
      case kCreator0:
      case kCreator1:
      case kCreator2:
        // Whoever creates a name owns it until it closes it; the others are
        // told it exists.
        for (int i = 0; i < kCycles; ++i) {
          int k = (i * 7 + role) % kNames;
          std::u16string name = Numbered(u"overlap", k);
          CallResult r = call(u"XMLDocument", {T(name), T(u"<o><p/></o>")});
          if (r.value == B(true) && ErrorOf(r) == 0) {
            if (++owners[k] != 1) ++wrong;
            if (call(u"XMLNomElément", {T(name)}).value != T(u"o")) ++wrong;
            --owners[k];
            if (call(u"XMLTermine", {T(name)}).value != B(true)) ++wrong;
          } else if (r.value != B(false) || ErrorOf(r) != kErrorDocumentExists) {
            ++wrong;
          }
        }
        break;
      case kInsertAB:
      case kInsertBA: {
        bool ab = role == kInsertAB;
        for (int i = 0; i < kInserts; ++i) {
          CallResult r = call(u"XMLInsèreDocument", {T(ab ? u"A" : u"B"), T(ab ? u"B" : u"A"), N(2)});
          if (r.value == B(true)) ++(ab ? into_a : into_b);
          else ++wrong;
        }
        break;
      }
      case kStarter:
        // Programs come and go while the others run.
        for (int i = 0; i < kPrograms; ++i) {
          ScriptProgram other(*component);
          if (!other.IsStarted()) ++wrong;
          std::u16string name = Numbered(u"started", i);
          if (other.Call(u"XMLDocument", {T(name), T(u"<s/>")}).value != B(true)) ++wrong;
          if (other.Call(u"XMLTermine", {T(name)}).value != B(true)) ++wrong;
        }
        break;
    }
  });
  EXPECT_EQ(wrong.load(), 0);

  // The shared document holds every write and every added child, whole.
  EXPECT_EQ(Call(u"XMLLit", {T(u"shared"), T(u"/r/w0/@n")}).value, T(Numbered(u"", kWrites)));
  EXPECT_EQ(Call(u"XMLLit", {T(u"shared"), T(u"/r/w1/@n")}).value, T(Numbered(u"", kWrites)));
  EXPECT_EQ(added.load(), 2 * kWrites);
  EXPECT_EQ(Count(here, u"shared", u"count(/r/e)"), added.load());
  CallResult text = Call(u"XMLConstruitChaîne", {T(u"shared")});
  EXPECT_TRUE(IsWellFormedXML(text.value.text));
  // Each insertion is there once.
  EXPECT_EQ(into_a.load(), kInserts);
  EXPECT_EQ(into_b.load(), kInserts);
  EXPECT_EQ(Count(here, u"A", u"count(/a/y)"), into_a.load());
  EXPECT_EQ(Count(here, u"B", u"count(/b/x)"), into_b.load());
  // Nothing else is left open.
  for (const char16_t* name : {u"shared", u"A", u"B"})
    EXPECT_EQ(Call(u"XMLTermine", {T(name)}).value, B(true));
  for (int k = 0; k < kNames; ++k)
    EXPECT_EQ(Call(u"XMLTermine", {T(Numbered(u"overlap", k))}).value, B(false));
  for (int role = kOwn0; role <= kOwn2; ++role)
    EXPECT_EQ(Call(u"XMLTermine", {T(Numbered(u"own", role))}).value, B(false));
}

}  // namespace
