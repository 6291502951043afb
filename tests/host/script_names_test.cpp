// The host's index of a descriptor table's names: what a scan of the table
// in order would find.
#include <gtest/gtest.h>

#include "host/script_names.h"

namespace {

struct Entry {
  const char* frenchName;
  const char* englishName;
};

TEST(ScriptNames, FirstEntryInTableOrderByEitherName) {
  // Code page 1252 names: \xC9 is E acute, \xE9 e acute, \xFF y diaeresis.
  const Entry table[] = {
      {"Ajoute", "Add"}, {"V\xC9RIFIE", "Check"}, {"Add", "Sum"}, {"Bo\xEEte", "\xFF"}, {"", "Empty"},
  };
  host::ScriptNameIndex index;
  struct Case {
    const char16_t* name;
    int32_t position;
  } cases[] = {
      {u"ajoute", 0},       {u"ADD", 0},  // an earlier English name keeps a later French one
      {u"v\u00e9rifie", 1}, {u"Sum", 2},  {u"BO\u00ceTE", 3},
      {u"\u00ff", 3},       {u"\u0178", -1},  // y diaeresis does not fold
      {u"", 4},             {u"Ajout", -1},
  };
  for (const Case& k : cases) EXPECT_EQ(index.Find(table, 5, k.name), k.position);
  // Another table (or the same one cut short) is indexed afresh.
  EXPECT_EQ(index.Find(table, 2, u"Sum"), -1);
  EXPECT_EQ(index.Find(table + 2, 3, u"Add"), 0);
  const Entry* none = nullptr;
  EXPECT_EQ(index.Find(none, 0, u"Add"), -1);
}

}  // namespace
