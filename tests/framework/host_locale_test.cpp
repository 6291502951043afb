/*
 * Checks how the host's charset and locale record are chosen from two module-wide sources: the
 * pair stored by SetHostLocale and a provider registered with SetRegionalSettings. While a
 * provider is registered its answers win; once it is taken away the stored pair shows again.
 * Charset 127 reads as 0 and a null record as the built-in one, whichever source they come from.
 * The last two tests cover the provider's virtual table layout and the mapping from charset to
 * code page.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/code_page.h"
#include "framework/host_locale.h"
#include "framework/locale_record.h"
#include "framework/regional_settings.h"

namespace {

// Answers with whatever its fields hold at the moment of the call, so a test can change the
// answers while the object stays registered.
class FakeRegionalSettings : public IXRegionalSettings {
 public:
  int GetCharset() override { return charset; }
  const LocaleRecord* GetLocaleRecord() override { return record; }
  int charset = 0;
  const LocaleRecord* record = nullptr;
};

// The locale state is module-wide: every test leaves it as it found it.
class HostLocale : public ::testing::Test {
 protected:
  // Both resets are needed: taking the provider away only uncovers the stored pair again, and its
  // record pointer may refer to a local variable of the test body.
  void TearDown() override {
    SetRegionalSettings(nullptr);
    SetHostLocale(0, BuiltinLocaleRecord());
  }
};

}  // namespace

TEST_F(HostLocale, StartsWithCharsetZeroAndBuiltinRecord) {
  EXPECT_EQ(GetHostCharset(), 0);
  EXPECT_EQ(GetHostLocaleRecord(), BuiltinLocaleRecord());
}

TEST_F(HostLocale, StoredCharsetAndRecordUntilProviderIsSet) {
  LocaleRecord host = *BuiltinLocaleRecord();
  host.lcid = 0x040C;
  SetHostLocale(204, &host);
  EXPECT_EQ(GetHostCharset(), 204);
  EXPECT_EQ(GetHostLocaleRecord(), &host);

  // 127 is read as 0, so the host code page becomes 1252.
  SetHostLocale(127, &host);
  EXPECT_EQ(GetHostCharset(), 0);
  EXPECT_EQ(CharsetToCodePage(GetHostCharset()), 1252u);

  // A null record falls back to the built-in one.
  SetHostLocale(0, nullptr);
  EXPECT_EQ(GetHostLocaleRecord(), BuiltinLocaleRecord());
}

TEST_F(HostLocale, ProviderIsAskedFirst) {
  LocaleRecord stored = *BuiltinLocaleRecord();
  LocaleRecord provided = *BuiltinLocaleRecord();
  provided.lcid = 0x0407;
  SetHostLocale(238, &stored);
  FakeRegionalSettings settings;
  settings.charset = 127;
  settings.record = &provided;
  SetRegionalSettings(&settings);
  EXPECT_EQ(GetHostCharset(), 0);
  EXPECT_EQ(GetHostLocaleRecord(), &provided);
  settings.charset = 128;
  EXPECT_EQ(GetHostCharset(), 128);
  // A provider without a record leads to the built-in record, not to the stored one, although
  // &stored is still set.
  settings.record = nullptr;
  EXPECT_EQ(GetHostLocaleRecord(), BuiltinLocaleRecord());
  SetRegionalSettings(nullptr);
  EXPECT_EQ(GetHostCharset(), 238);
  EXPECT_EQ(GetHostLocaleRecord(), &stored);
}

TEST(RegionalSettingsInterface, SlotsCalledByNumber) {
  FakeRegionalSettings settings;
  settings.charset = 161;
  LocaleRecord record{};
  settings.record = &record;
  // The first word of the object is taken as the pointer to its virtual table, and each slot is
  // called as a plain function with the object as first argument. Slot 0 must stay GetCharset and
  // slot 1 GetLocaleRecord, so reordering or inserting virtual methods in the interface fails
  // here.
  void** table = *reinterpret_cast<void***>(static_cast<IXRegionalSettings*>(&settings));
  using CharsetSlot = int (*)(IXRegionalSettings*);
  using RecordSlot = const LocaleRecord* (*)(IXRegionalSettings*);
  EXPECT_EQ(reinterpret_cast<CharsetSlot>(table[0])(&settings), 161);
  EXPECT_EQ(reinterpret_cast<RecordSlot>(table[1])(&settings), &record);
}

TEST(CharsetToCodePage, Table) {
  // Charsets outside the known set give 0. A code page number is not taken for a charset: 1252
  // gives 0, while 65001 maps to itself.
  const struct {
    int charset;
    UINT code_page;
  } cases[] = {{0, 1252},   {128, 932},  {129, 949},  {130, 1361},   {134, 936},  {136, 950},
               {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},   {178, 1256}, {186, 1257},
               {204, 1251}, {222, 874},  {238, 1250}, {255, 1252},   {65001, 65001},
               {2, 0},      {1, 0},      {127, 0},    {-1, 0},       {1252, 0}};
  for (const auto& c : cases) EXPECT_EQ(CharsetToCodePage(c.charset), c.code_page) << c.charset;
}
