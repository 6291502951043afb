// Message texts by number: copying for the host, loading, formatting with
// inserts and the host's message callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/message_text.h"
#include "framework/wide_string.h"
#include "support/text_support.h"

namespace {

// The insert stays in the text as written: copying does not format, unlike the FormatMessageText
// calls further down.
const std::u16string kReadText = u"Impossible de lire le fichier <%1!s!>.";

TEST(MessageText, CopyNeedsRoomForTheWholeTextAndItsTerminator) {
  // The count includes the terminator, both as the room required and as the answer.
  const int needed = static_cast<int>(kReadText.size()) + 1;
  std::vector<WCHAR> buffer(needed + 4, u'#');
  EXPECT_EQ(CopyMessageText(28003, buffer.data(), needed), needed);
  EXPECT_EQ(Text(buffer.data()), kReadText);
  EXPECT_EQ(CopyMessageText(28003, buffer.data(), needed + 4), needed);
  // One unit short gives 0 rather than a shortened text.
  EXPECT_EQ(CopyMessageText(28003, buffer.data(), needed - 1), 0);
  EXPECT_EQ(CopyMessageText(28003, buffer.data(), 1), 0);
}

TEST(MessageText, CopyRefusesBadRequestsAndNumbersWithoutText) {
  WCHAR buffer[64] = u"untouched";
  EXPECT_EQ(CopyMessageText(28003, nullptr, 64), 0);
  EXPECT_EQ(CopyMessageText(28003, buffer, 0), 0);
  EXPECT_EQ(CopyMessageText(28003, buffer, -5), 0);
  EXPECT_EQ(Text(buffer), u"untouched");
  // Missing numbers and the numbers of the block's markers give no text.
  for (DWORD n : {3136u, 0u, 65024u, 65536u, 70000u}) {
    EXPECT_EQ(CopyMessageText(n, buffer, 64), 0) << n;
    EXPECT_EQ(Text(buffer).find(u"KALDER"), std::u16string::npos) << n;
  }
}

TEST(MessageText, TextsAreConvertedFromCodePage1252) {
  CXWString text;
  ASSERT_EQ(LoadMessageText(28101, text), 1);
  // The bytes 0x80 to 0x9F tell a real conversion from plain widening: 0x80 must become the euro
  // sign and 0x9C the oe ligature, not the control characters U+0080 and U+009C.
  EXPECT_EQ(Text(text.GetText()), U16("Coût : 5 € « œuvre » Ÿ… – fin"));
  ASSERT_EQ(LoadMessageText(5246, text), 1);
  EXPECT_NE(Text(text.GetText()).find(U16("invalide.\nLa valeur d'un filtre dans une requête")),
            std::u16string::npos);
  // Only the low 16 bits of the number count, so this is message 3133.
  EXPECT_EQ(LoadMessageText(65536 + 3133, text), 1);
  EXPECT_EQ(Text(text.GetText()), U16("Le document XML \"%1\" existe déjà."));
  EXPECT_EQ(LoadMessageText(3136, text), 0);
  EXPECT_EQ(LoadMessageText(0, text), 0);
}

TEST(MessageText, HostRequestGetsTheCountOrZero) {
  WCHAR buffer[80];
  // The count starts at -1, so that a request which is left unanswered cannot pass for one
  // answered with 0.
  MessageTextRequest request{0, 3134, buffer, 80, -1};
  AnswerMessageTextRequest(&request);
  EXPECT_EQ(request.count, 37);
  EXPECT_EQ(Text(buffer), u"Le document n'est pas au format XML.");
  // The text has 36 characters and needs 37 units with its terminator, so a buffer of 36 is
  // refused.
  request = {0, 3134, buffer, 36, -1};
  AnswerMessageTextRequest(&request);
  EXPECT_EQ(request.count, 0);
  request = {0, 3134, nullptr, 80, -1};
  AnswerMessageTextRequest(&request);
  EXPECT_EQ(request.count, 0);
  request = {0, 0, buffer, 80, -1};
  AnswerMessageTextRequest(&request);
  EXPECT_EQ(request.count, 0);
  AnswerMessageTextRequest(nullptr);
}

TEST(MessageText, FormatsInsertsOfEachType) {
  CXWString out;
  ASSERT_EQ(FormatMessageText(28003, out, MessageInserts::Of(u"a.txt")), 1);
  EXPECT_EQ(Text(out.GetText()), u"Impossible de lire le fichier <a.txt>.");
  // 4000000000 is above the signed 32-bit range; read as a signed number it would come out as
  // -294967296.
  ASSERT_EQ(FormatMessageText(28100, out, MessageInserts::Of(4000000000u, -5, u"x")), 1);
  EXPECT_EQ(Text(out.GetText()), U16("Taille 4000000000 octets, écart -5, nom x."));
  ASSERT_EQ(FormatMessageText(5247, out, MessageInserts::Of(-3, 12)), 1);
  EXPECT_EQ(Text(out.GetText()),
            U16("La valeur -3 du filtre est invalide.\nL'élément correspondant ne peut être créé car il "
                "n'existe pas d'élément à l'emplacement 12."));
  EXPECT_EQ(FormatMessageText(3136, out, MessageInserts::Of(u"a")), 0);
  // The failed call has cleared the text left in out by the formatting before it.
  EXPECT_TRUE(out.IsEmpty());
}

TEST(MessageText, InsertsThatDoNotFitThePatternAreNotRead) {
  struct Case {
    const char16_t* pattern;
    MessageInserts inserts;
  };
  // The inserts carry their types, and a pattern must agree with them in number and type before a
  // value is read; a number taken for a string would be used as a pointer. A bare %1 means a
  // string. %12 is insert twelve, not insert one followed by a 2. The types f, S and I64d and the
  // * width are refused even when an insert is present.
  const Case cases[] = {
      {u"<%1> <%2>", MessageInserts::Of(u"one")},
      {u"<%1!d!>", MessageInserts::Of()},
      {u"<%1!s!>", MessageInserts::Of(7)},
      {u"<%1>", MessageInserts::Of(7)},
      {u"<%1!u!>", MessageInserts::Of(u"text")},
      {u"<%1!f!>", MessageInserts::Of(7)},
      {u"<%1!*d!>", MessageInserts::Of(7, 8)},
      {u"<%1!S!>", MessageInserts::Of(u"text")},
      {u"<%1!I64d!>", MessageInserts::Of(7)},
      {u"<%1!d>", MessageInserts::Of(7)},
      {u"<%12>", MessageInserts::Of(u"a", u"b")},
  };
  for (const Case& c : cases) {
    // The text set beforehand shows that a refusal empties the output instead of leaving it alone.
    CXWString out(u"previous");
    EXPECT_EQ(FormatWithInserts(c.pattern, out, c.inserts), 0u) << U8(c.pattern);
    EXPECT_TRUE(out.IsEmpty()) << U8(c.pattern);
  }
  CXWString out;
  // Insert 2 may go unused, and %3 still picks the third one. The answer is the length without the
  // terminator: "a et 9" has 6 characters.
  EXPECT_EQ(FormatWithInserts(u"%1 et %3!u!", out, MessageInserts::Of(u"a", u"unused", 9u)), 6u);
  EXPECT_EQ(Text(out.GetText()), u"a et 9");
  EXPECT_EQ(FormatWithInserts(u"100%% sans insert", out, MessageInserts::Of()), 16u);
  EXPECT_EQ(Text(out.GetText()), u"100% sans insert");
}

// ---- the host's message callback ----

struct CallbackLog {
  // The size of the buffer offered at each call, in order, which shows how often the host was
  // asked and with how much room.
  std::vector<int> sizes;
  int answer = 0;
  std::u16string text;
};
// The callback has no parameter for a context, so the running test's log is reached through this
// pointer.
CallbackLog* gLog = nullptr;

int LoggingCallback(DWORD number, WCHAR* buffer, int size) {
  gLog->sizes.push_back(size);
  // The strict comparison keeps one unit for the terminator. The answer is returned whether or not
  // the text was copied, which is how a host reports a text that is too long.
  if (gLog->answer > 0 && static_cast<int>(gLog->text.size()) < size) {
    for (size_t i = 0; i < gLog->text.size(); ++i) buffer[i] = gLog->text[i];
    buffer[gLog->text.size()] = 0;
  }
  return gLog->answer;
}

// Fills the whole buffer and leaves no terminator.
int FillingCallback(DWORD number, WCHAR* buffer, int size) {
  for (int i = 0; i < size; ++i) buffer[i] = u'z';
  return size;
}

class MessageCallbackTest : public testing::Test {
 protected:
  void SetUp() override {
    // The log is set before the callback is installed, and TearDown goes the other way round, so
    // the callback never runs with a null gLog.
    gLog = &m_log;
    SetMessageCallback(LoggingCallback);
  }
  void TearDown() override {
    SetMessageCallback(nullptr);
    gLog = nullptr;
  }
  CallbackLog m_log;
};

TEST_F(MessageCallbackTest, ALongHostTextIsAskedAgainWithRoomForIt) {
  m_log.answer = 300;
  m_log.text = std::u16string(300, u'h');
  CXWString text;
  ASSERT_EQ(LoadMessageText(3133, text), 1);
  // The first request offers 256 units. The answer 300 does not fit, so the second one offers 300
  // + 1 for the terminator.
  EXPECT_EQ(m_log.sizes, (std::vector<int>{256, 301}));
  EXPECT_EQ(Text(text.GetText()), m_log.text);
}

TEST_F(MessageCallbackTest, NoHostTextLeavesTheComponentsOwn) {
  m_log.answer = 0;
  CXWString text;
  ASSERT_EQ(LoadMessageText(3134, text), 1);
  EXPECT_EQ(Text(text.GetText()), u"Le document n'est pas au format XML.");
  WCHAR buffer[64];
  EXPECT_EQ(CopyMessageText(3134, buffer, 64), 37);
  // Loading asks with a buffer of its own of 256 units, while copying hands the caller's buffer of
  // 64 straight to the host.
  EXPECT_EQ(m_log.sizes, (std::vector<int>{256, 64}));
}

TEST_F(MessageCallbackTest, HostTextComesFirstAndMayGiveAMarkerNumberAText) {
  m_log.answer = 4;
  m_log.text = u"hôte";
  CXWString out;
  ASSERT_EQ(FormatMessageText(0, out, MessageInserts::Of()), 1);
  EXPECT_EQ(Text(out.GetText()), u"hôte");
  WCHAR buffer[16];
  // The host's answer is passed on as it is, here 4 without the terminator, whereas a text of the
  // component's own is counted with it, as in the 37 above.
  EXPECT_EQ(CopyMessageText(0, buffer, 16), 4);
  // An answer above the buffer's size is a text that does not fit.
  m_log.answer = 40;
  EXPECT_EQ(CopyMessageText(3134, buffer, 16), 0);
}

TEST_F(MessageCallbackTest, AHostTextWithoutTerminatorIsCutAtTheBuffer) {
  SetMessageCallback(FillingCallback);
  CXWString text;
  ASSERT_EQ(LoadMessageFromCallback(3133, text), 1);
  // The callback answers exactly the size it was offered, so all 256 units are text and the length
  // must come from the buffer, not from a search for a terminator.
  EXPECT_EQ(Text(text.GetText()), std::u16string(256, u'z'));
}

}  // namespace
