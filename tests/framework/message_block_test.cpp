// The message block: record layout, the index and the search by number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/message_block.h"

namespace {

// A record is two identifier bytes followed by the text and its zero terminator, so the text
// starts at offset 2.
std::string TextAt(const BYTE* record) { return reinterpret_cast<const char*>(record + 2); }

// Numbers of the tests' own message table (test_messages.txt).
const DWORD kTableNumbers[] = {0, 1, 3133, 3134, 5246, 5247, 28001, 28002, 28003, 28100, 28101, 28102, 65023, 65024};

TEST(MessageBlock, RecordsCarryTheirIdentifierBytes) {
  struct Case {
    DWORD number;
    BYTE b0, b1;
  };
  // The bytes are number / 255 + 1 and number % 255 + 1. For 3133 that is 12 + 1 = 13 and 73 + 1 =
  // 74. Neither byte is ever zero, and 65024 = 254 * 255 + 254 gives 255 and 255, the greatest
  // number two such bytes can carry.
  const Case cases[] = {{0, 1, 1}, {3133, 13, 74}, {28001, 110, 207}, {65024, 255, 255}};
  for (const Case& c : cases) {
    const BYTE* record = FindMessage(c.number);
    ASSERT_NE(record, nullptr) << c.number;
    EXPECT_EQ(record[0], c.b0) << c.number;
    EXPECT_EQ(record[1], c.b1) << c.number;
    EXPECT_EQ(MessageRecordIdentifier(record[0], record[1]), c.number);
  }
  EXPECT_EQ(FindMessage(0), gMessageBlock.records);
  EXPECT_EQ(TextAt(FindMessage(0)), "KALDER RES BLOC ANSI START");
  EXPECT_EQ(TextAt(FindMessage(65024)), "KALDER RES BLOC ANSI STOP");
}

TEST(MessageBlock, FindsEveryMessageAndNothingElse) {
  ASSERT_EQ(gMessageBlock.count, static_cast<int>(std::size(kTableNumbers)));
  const std::set<DWORD> table(std::begin(kTableNumbers), std::end(kTableNumbers));
  // The counter must be wider than 16 bits, or the loop would never get past 0xFFFF. Numbers above
  // 65024 have no identifier bytes and must find nothing.
  for (DWORD n = 0; n <= 0xFFFF; ++n) {
    const BYTE* record = FindMessage(n);
    if (!table.count(n)) {
      EXPECT_EQ(record, nullptr) << n;
      continue;
    }
    ASSERT_NE(record, nullptr) << n;
    EXPECT_EQ(MessageRecordIdentifier(record[0], record[1]), n);
  }
  // Numbers are looked up by their low 16 bits.
  EXPECT_EQ(FindMessage(65536 + 3133), FindMessage(3133));
}

TEST(MessageBlock, TextsComeInCodePage1252WithTheirLineFeeds) {
  EXPECT_EQ(TextAt(FindMessage(3133)), "Le document XML \"%1\" existe d\xE9j\xE0.");
  EXPECT_EQ(TextAt(FindMessage(28101)), "Co\xFBt : 5 \x80 \xAB \x9C" "uvre \xBB \x9F\x85 \x96 fin");
  std::string filter = TextAt(FindMessage(5246));
  EXPECT_NE(filter.find("invalide.\nLa valeur"), std::string::npos);
  // An empty text is still a record: the search gives a pointer to its terminator's record, not
  // null.
  EXPECT_EQ(TextAt(FindMessage(28102)), "");
}

TEST(MessageBlock, TextLookupHidesTheMarkers) {
  // 65536 has the low 16 bits of the start marker and 65536 + 65024 those of the stop marker, so
  // both must be hidden too. 3136 is simply absent from the table.
  for (DWORD n : {0u, 65024u, 65536u, 65536u + 65024u, 3136u}) EXPECT_EQ(FindMessageText(n), nullptr) << n;
  ASSERT_NE(FindMessageText(1), nullptr);
  EXPECT_STREQ(FindMessageText(1), "Premier message.");
  EXPECT_STREQ(FindMessageText(65023), "Dernier message.");
}

TEST(MessageBlock, DecodesTheIndexIn16Bits) {
  // Record sizes less 3: 26, 0, 65533; the last offset wraps around.
  const BYTE index[] = {0, 0, 26, 0, 0, 0, 0xFD, 0xFF};
  // Each entry is two bytes, low byte first, and holds the size of the record before it less 3,
  // for the two identifier bytes and the terminator. So the offsets run 0, 0 + 26 + 3 = 29, then
  // 29 + 0 + 3 = 32.
  WORD offsets[4] = {};
  DecodeMessageIndex(offsets, index, 4);
  EXPECT_EQ(offsets[0], 0);
  EXPECT_EQ(offsets[1], 29);
  EXPECT_EQ(offsets[2], 32);
  // 32 + 65533 + 3 = 65568, which leaves 32 in 16 bits.
  EXPECT_EQ(offsets[3], static_cast<WORD>(32 + 65533 + 3));
}

// A block built the way the generator builds one, for searches over every
// count of records from 1 to 9.
struct HandBlock {
  std::vector<BYTE> records;
  std::vector<BYTE> index;
  std::vector<WORD> offsets;
  // A once_flag can be neither copied nor moved, which also keeps a HandBlock in place, so the
  // pointers in block stay pointed at its own members.
  std::once_flag decoded;
  MessageBlock block{};

  explicit HandBlock(const std::vector<DWORD>& numbers) {
    // Length of the text before the current one, which is that record's size less 3. With the
    // numbers 5 and 15 the second entry is 2, for "m5", and its record starts at 0 + 2 + 3 = 5.
    size_t previous = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
      std::string text = "m" + std::to_string(numbers[i]);
      WORD d = i == 0 ? 0 : static_cast<WORD>(previous);
      index.push_back(static_cast<BYTE>(d & 0xFF));
      index.push_back(static_cast<BYTE>(d >> 8));
      records.push_back(static_cast<BYTE>(numbers[i] / 255 + 1));
      records.push_back(static_cast<BYTE>(numbers[i] % 255 + 1));
      records.insert(records.end(), text.begin(), text.end());
      records.push_back(0);
      previous = text.size();
    }
    // Only the room is made here; the constructor leaves the offsets undecoded.
    offsets.resize(numbers.size());
    // The pointers are taken after the last push_back and resize, because growth of a vector would
    // move its data.
    block = {records.data(), records.size(), index.data(), static_cast<int>(numbers.size()), offsets.data(),
             &decoded};
  }
};

TEST(MessageBlock, SearchFindsEachRecordForEveryCount) {
  for (int n = 1; n <= 9; ++n) {
    std::vector<DWORD> numbers;
    // The numbers 5, 15, 25 and so on leave gaps, so number - 1 and number + 1 fall before the
    // first record, between two neighbours or behind the last, and must miss each time.
    for (int i = 0; i < n; ++i) numbers.push_back(static_cast<DWORD>(10 * i + 5));
    HandBlock hand(numbers);
    for (DWORD number : numbers) {
      const BYTE* record = FindMessageIn(hand.block, number);
      ASSERT_NE(record, nullptr) << "count " << n << ", number " << number;
      EXPECT_EQ(TextAt(record), "m" + std::to_string(number));
      EXPECT_EQ(FindMessageIn(hand.block, number + 1), nullptr) << "count " << n;
      EXPECT_EQ(FindMessageIn(hand.block, number - 1), nullptr) << "count " << n;
    }
  }
  // With a count of 0 and null pointers throughout, the search has to give up before it touches
  // the index or the once_flag.
  MessageBlock empty{};
  EXPECT_EQ(FindMessageIn(empty, 0), nullptr);
}

// ---- the generator ----

int RunGenerator(const std::string& table) {
  const std::string dir = testing::TempDir();
  // Each test runs in its own process, possibly beside others: the files
  // carry the process number.
  const std::string tag = std::to_string(getpid());
  const std::string in = dir + "/generator_table_" + tag + ".txt";
  const std::string out = dir + "/generator_block_" + tag + ".cpp";
  // The temporary stream is destroyed at the end of this statement, so the table is written out
  // and closed before the generator reads it.
  std::ofstream(in, std::ios::binary) << table;
  // The paths are quoted because they may contain spaces; the launcher is not, so it may be empty
  // or hold several words. Error output is dropped, since most of the runs are meant to fail.
  std::string command = std::string(QUILL_LAUNCHER) + "\"" + MESSAGE_BLOCK_GENERATOR + "\" \"" + in + "\" \"" + out + "\" 2>/dev/null";
  return std::system(command.c_str());
}

TEST(MessageBlockGenerator, RefusesTablesItCannotTurnIntoABlock) {
  const std::string start = "0\tKALDER RES BLOC ANSI START\n";
  const std::string stop = "65024\tKALDER RES BLOC ANSI STOP\n";
  // A good table has to pass first: a generator that could not be started would also give a
  // nonzero status, and every refusal below would then seem to hold. This one covers a comment, a
  // blank line, an escape and characters that have a code page 1252 byte.
  EXPECT_EQ(RunGenerator(start + "# comment\n\n12\tD\xC3\xA9j\xC3\xA0 \\n \xE2\x82\xAC\n" + stop), 0);
  // Each table breaks one rule and is otherwise well formed, so a refusal can be traced to that
  // rule.
  const std::pair<const char*, std::string> bad[] = {
      {"numbers out of order", start + "20\ta\n10\tb\n" + stop},
      {"a number twice", start + "10\ta\n10\tb\n" + stop},
      {"no code page 1252 byte", start + "10\t\xE4\xB8\x80\n" + stop},
      {"unknown escape", start + "10\ta\\qb\n" + stop},
      {"no tab", start + "10 text\n" + stop},
      {"no start marker", "1\ta\n" + stop},
      {"no stop marker", start + "1\ta\n"},
      {"number too large", start + "70000\ta\n" + stop},
      {"invalid UTF-8", start + "10\t\xC3\n" + stop},
  };
  for (const auto& [what, table] : bad) EXPECT_NE(RunGenerator(table), 0) << what;
}

}  // namespace
