// Numeric display masks: digit positions, grouping, signs, sections,
// percentages and byte counts, and values that do not fit.
#include <memory>
#include <string>

#include "host/slot_call.h"
#include "masks/date_time_mask.h"
#include "masks/numeric_mask.h"
#include "masks/percent_text.h"
#include "support/mask_fixture.h"

namespace {

using chart_test::MaskTest;
using chart_test::Text;
using Mask = std::unique_ptr<CXNumericMask, chart_test::MaskDeleter<CXNumericMask>>;

// One row of a table: a mask, the value as text and the text expected for it. ExpectShown gives
// each row a mask of its own, so no row sees the state left by another. The pointers own nothing,
// so a string that a row points into has to outlive the table.
struct Case {
  const char16_t* mask;
  const char16_t* value;
  const char16_t* shown;
};

class NumericMaskTest : public MaskTest {
 protected:
  // A mask writing with the host's separators, a space and a comma.
  Mask MakeMask(const char16_t* text) {
    Mask mask(new CXNumericMask(text));
    // Without this call the mask groups with a no-break space instead of the host's space, and the
    // expected texts would differ by that character.
    mask->SetFormatSettings(&m_settings, 0, 0);
    return mask;
  }
  std::u16string Shown(const char16_t* mask_text, const char16_t* value) {
    // A new mask for each call, so a test can change m_settings and call Shown again to see the
    // effect.
    Mask mask = MakeMask(mask_text);
    CXWString out;
    mask->Format(value, out);
    return Text(out);
  }
  template <size_t N>
  void ExpectShown(const Case (&cases)[N]) {
    for (const Case& c : cases) {
      EXPECT_EQ(Shown(c.mask, c.value), c.shown) << "case " << (&c - cases);
    }
  }
};

TEST_F(NumericMaskTest, ValuesAreWrittenThroughTheMask) {
  // Integer digits that do not fit give one plus sign for each integer position: 123456.7 has six
  // digits for the five of 99 999,99 and becomes +++++. Surplus decimals are cut, not rounded:
  // 1234.567 gives 1 234,56, and -0.125 as a percentage is -12.5 and gives -12%.
  const Case cases[] = {
      {u"99 999,99", u"1234.5", u"1 234,50"},
      {u"99 999,99", u"-1234.5", u"-1 234,50"},
      {u"99 999,99", u"123456.7", u"+++++"},
      {u"99 999,99", u"34.5", u"34,50"},
      {u"99 999,99", u"0", u"0,00"},
      {u"99 999,99", u"-0.5", u"-0,50"},
      {u"99 999,99", u"1234.567", u"1 234,56"},
      {u"999", u"0", u"0"},
      {u"999", u"", u"0"},
      {u"999", u"12.9", u"12"},
      {u"999", u"1234", u"+++"},
      {u"9", u"12", u"+"},
      {u"0 000", u"12", u"0 012"},
      {u"00,00", u"5", u"05"},
      {u"00,00", u"5.1", u"05,1"},
      {u"+999", u"42", u"42"},
      {u"+999", u"-42", u"-42"},
      {u"999 +", u"-42", u"42 -"},
      {u"(999)", u"-42", u"(42)"},
      {u"(999)", u"42", u"42"},
      {u"--99", u"5", u"-5"},
      {u"$$99", u"5", u"$5"},
      {u"99 $", u"5", u"5 \u20AC"},
      {u"99[ignored]9 kg", u"123", u"123 kg"},
      {u"99;(99);z\u00e9ro", u"0", u"z\u00e9ro"},
      {u"99;(99);z\u00e9ro", u"0.", u"z\u00e9ro"},
      {u"99;(99);z\u00e9ro", u"-5", u"(5)"},
      {u"99;(99);z\u00e9ro", u"5", u"5"},
      {u"+99;-99", u"5", u"+5"},
      {u"+99;-99", u"-5", u"-5"},
      {u"99;", u"-5", u"-5"},
      {u"99,9 %", u"0.125", u"12,5 %"},
      {u"999%", u"0.25", u"25%"},
      {u"999%", u"-0.125", u"-12%"},
      {u"99,99 %", u"0", u"0,00 %"},
      {u"", u"12.5", u"12.5"},
      {u"99", u"+++++", u"+++++"},
  };
  ExpectShown(cases);
}

TEST_F(NumericMaskTest, ByteCountsAreWrittenWithTheirUnit) {
  // Each unit is 1024 of the one before, so 1536 is 1,50 Ko. To is the last, so 5629499534213120
  // stays at 5120 of them. Plain bytes lose their fraction, and a negative count stays in bytes,
  // held at the lowest 32-bit integer.
  const Case cases[] = {
      {u"DiskSize", u"512", u"512 octet(s)"},
      {u"DiskSize", u"1023.9", u"1023 octet(s)"},
      {u"DiskSize", u"1536", u"1,50 Ko"},
      {u"DiskSize", u"1048576", u"1,00 Mo"},
      {u"DiskSize", u"5629499534213120", u"5120,00 To"},
      {u"DiskSize", u"-3", u"-3 octet(s)"},
      {u"DiskSize", u"-1e300", u"-2147483648 octet(s)"},
      {u"DiskSize", u"nan", u"nan"},
      {u"DiskSize", u"inf", u"inf"},
      {u"DiskSize", u"12abc", u"12abc"},
  };
  ExpectShown(cases);
  // The host's units when its settings say so.
  m_settings.sizeUnits = u"B;KB;MB;GB;TB";
  EXPECT_EQ(Shown(u"DiskSize", u"1536"), u"1,50 KB");
  // The flag wins over the list, which is still set.
  m_settings.usesPlatformSizeUnits = 1;
  EXPECT_EQ(Shown(u"DiskSize", u"1536"), u"1,50 Ko");
}

TEST_F(NumericMaskTest, NumbersThatDoNotFitGiveATextAndNeverOverrun) {
  // The table keeps c_str() pointers into this string and the next, so both are named locals and
  // not temporaries.
  const std::u16string long_run = u"1" + std::u16string(400, u'0');
  const std::u16string long_fraction = u"0." + std::u16string(5000, u'7');
  const Case cases[] = {
      {u"99 999,99", u"nan", u"nan"},
      {u"99 999,99", u"-nan", u"-nan"},
      {u"99 999,99", u"inf", u"inf"},
      {u"99 999,99", u"-inf", u"-inf"},
      {u"99 999,99", u"1e300", u"1e300"},
      {u"99 999,99", long_run.c_str(), u"+++++"},
      {u"9,99", long_fraction.c_str(), u"0,77"},
      {u"999%", long_run.c_str(), u"+++"},
  };
  ExpectShown(cases);
  // 1e300 bytes are written in full in the last unit.
  const std::u16string huge = Shown(u"DiskSize", u"1e300");
  // 1e300 divided by 1024 four times is about 9.09e287, which has 288 integer digits. With the six
  // characters checked next that makes 294, above the bound.
  EXPECT_GT(huge.size(), 280u);
  EXPECT_EQ(huge.substr(huge.size() - 6), u",00 To");
}

TEST_F(NumericMaskTest, EditMasksSignsAndDecimals) {
  // Minus signs and parentheses become a leading plus in the edit mask, and a single percent sign
  // is left out unless it is escaped. With two sections the edit mask comes from the second but
  // the decimal count from the first: 99,99;-99,999 gives +99,999 and 2.
  const struct {
    const char16_t* mask;
    const char16_t* edit;
    int32_t sign_or_percent;
    int32_t decimals;
  } cases[] = {
      {u"DiskSize", u"99 999 999 999 999 999", 0, 0},
      {u"99 999,99", u"99 999,99", 0, 2},
      {u" +99 999,99 ", u"+ 99 999,99", 0, 2},
      {u"-99,9", u"+99,9", 1, 1},
      {u"(99,99)", u"+99,99", 1, 2},
      {u"99,99;-99,999", u"+99,999", 1, 2},
      {u"99,9 %", u"99,9", 1, 1},
      {u"999%", u"999", 1, 0},
      {u"99\\%", u"99\\%", 0, 0},
      {u"99%%", u"99%%", 0, 0},
      {u"999", u"999", 0, 0},
  };
  for (const auto& c : cases) {
    Mask mask = MakeMask(c.mask);
    CXWString edit;
    mask->GetEditMask(edit);
    EXPECT_EQ(Text(edit), c.edit) << "case " << (&c - cases);
    EXPECT_EQ(mask->HasSignOrPercent(), c.sign_or_percent) << "case " << (&c - cases);
    EXPECT_EQ(mask->GetDecimalCount(), c.decimals) << "case " << (&c - cases);
  }
  EXPECT_EQ(MakeMask(u"")->IsMaskEmpty(), 1);
  EXPECT_EQ(MakeMask(u"9")->IsMaskEmpty(), 0);
}

TEST_F(NumericMaskTest, SeparatorsComeFromTheHostOrThePlatform) {
  // Without settings: the platform's, a no-break space and a comma.
  Mask plain(new CXNumericMask(u"99 999,99"));
  CXWString out;
  plain->Format(u"1234.5", out);
  EXPECT_EQ(Text(out), u"1\u00A0234,50");

  m_settings.number.groupingSeparator = u".";
  m_settings.number.decimalSeparator = u",";
  m_settings.currency.groupingSeparator = u"'";
  m_settings.currency.decimalSeparator = u".";
  m_settings.currency.currencyText = u"CHF";
  EXPECT_EQ(Shown(u"99 999,99", u"1234.5"), u"1.234,50");
  // A $ in the mask switches the separators too, so the same value is now written with the
  // currency record's apostrophe and point.
  EXPECT_EQ(Shown(u"99 999,99 $", u"1234.5"), u"1'234.50 CHF");

  // Null texts keep the separators the mask has.
  m_settings.number.groupingSeparator.reset();
  m_settings.number.decimalSeparator.reset();
  EXPECT_EQ(Shown(u"99 999,99", u"1234.5"), u"1\u00A0234,50");

  // The platform's settings apply: its separators, and its currency text.
  m_settings.usesPlatformNumbers = 1;
  m_settings.usesPlatformCurrency = 1;
  EXPECT_EQ(Shown(u"99 999,99", u"1234.5"), u"1\u00A0234,50");
  PlatformSetLocaleInfo(LOCALE_SCURRENCY, u"$US");
  EXPECT_EQ(Shown(u"99 999,99 $", u"1234.5"), u"1\u00A0234,50 $US");
  // Null takes the platform's text away again, which brings back the CHF of the host's record and
  // keeps $US from reaching later tests.
  PlatformSetLocaleInfo(LOCALE_SCURRENCY, nullptr);
  EXPECT_EQ(Shown(u"99 999,99 $", u"1234.5"), u"1\u00A0234,50 CHF");

  // Without a number record nothing of the settings is taken.
  m_settings.usesPlatformNumbers = 0;
  m_settings.number.present = false;
  m_settings.currency.currencyText = u"X";
  // The euro sign, and not X, shows that a missing number record shuts out the currency record as
  // well.
  EXPECT_EQ(Shown(u"99 $", u"5"), u"5 \u20AC");
}

TEST_F(NumericMaskTest, TheExchangeRateCurrencyTextIsWrittenForDollar) {
  Mask mask = MakeMask(u"99 $");
  mask->SetCurrencyText(u"USD");
  CXWString out;
  mask->Format(u"12", out);
  EXPECT_EQ(Text(out), u"12 USD");
}

}  // namespace

namespace {

using DisplayMaskSlotsTest = chart_test::MaskTest;

// The label code reaches both masks through the base's slots; here they are
// called by number through the raw table.
TEST_F(DisplayMaskSlotsTest, BothMasksAnswerTheirSlotsByNumber) {
  using host::CallSlot;
  // These are raw pointers because slot 0 at the end of the loop destroys each mask; an owning
  // pointer would destroy it a second time.
  CXDisplayMask* masks[2] = {new CXNumericMask(u"99,9 %"),
                             new CXDateTimeMask(u"JJ/MM", CXDateTimeMask::kDate, nullptr)};
  const char16_t* values[2] = {u"0.125", u"20081225"};
  const char16_t* shown[2] = {u"12,5 %", u"25/12"};
  const int32_t sign_or_percent[2] = {1, 0};
  for (int i = 0; i < 2; ++i) {
    void* mask = masks[i];
    EXPECT_EQ(CallSlot<int32_t>(mask, 1), 0);
    CallSlot<void>(mask, 5, static_cast<IXFormatSettings*>(&m_settings), 0, 0);
    // The mask holds one reference to the settings from here until it is destroyed. The count
    // falling back to 0 after slot 0 shows that it let go.
    EXPECT_EQ(m_settings.RefCount(), 1);
    CXWString out;
    CallSlot<void>(mask, 2, static_cast<const WCHAR*>(values[i]), &out);
    EXPECT_EQ(Text(out), shown[i]);
    CallSlot<void>(mask, 3, static_cast<const CXValue*>(nullptr), static_cast<const CXValue*>(nullptr));
    EXPECT_EQ(CallSlot<int32_t>(mask, 4), 0);
    EXPECT_EQ(CallSlot<int32_t>(mask, 6), sign_or_percent[i]);
    CXWString edit;
    CallSlot<void>(mask, 7, &edit);
    EXPECT_EQ(Text(edit), i == 0 ? u"99,9" : u"");
    CallSlot<void>(mask, 0, 1u);
    EXPECT_EQ(m_settings.RefCount(), 0);
  }
}

}  // namespace

namespace {

TEST(PercentTextTest, ThePointMovesTwoDigitsAndTheSignStays) {
  // The point moves within the decimal text. Missing digits are filled with zeros, so 0.5 becomes
  // 50, and leading zeros that mean nothing are dropped, so 0.001 becomes 0.1 and 007.5 becomes
  // 750. An empty text counts as zero.
  const struct {
    const char16_t* value;
    const char16_t* percent;
  } cases[] = {
      {u"0", u"0"},          {u"0.", u"0"},       {u"12", u"1200"},     {u"0.5", u"50"},
      {u"0.125", u"12.5"},   {u"-0.125", u"-12.5"}, {u"0.001", u"0.1"}, {u"-0.001", u"-0.1"},
      {u"1.23456", u"123.456"}, {u"007.5", u"750"}, {u"", u"0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(chart::PercentText(c.value)), c.percent) << "case " << (&c - cases);
  }
}

}  // namespace
