// The money masks: built from the host's number and currency records, or
// from the platform's currency digits, and the currency patterns.
#include <memory>
#include <string>

#include "masks/numeric_mask.h"
#include "support/mask_fixture.h"

namespace {

using chart_test::MaskTest;
using chart_test::Text;
using Mask = std::unique_ptr<CXNumericMask, chart_test::MaskDeleter<CXNumericMask>>;

// The value is given with a point whatever the mask uses: 1234.5 goes in and 1 234,50 comes out.
std::u16string Shown(CXNumericMask& mask, const char16_t* value) {
  CXWString out;
  mask.Format(value, out);
  return Text(out);
}

// Removes plain spaces only; a no-break space, as in the platform's grouping below, would stay.
std::u16string WithoutSpaces(std::u16string text) {
  std::erase(text, u' ');
  return text;
}

// The platform's published currency patterns, for 1234.5 in euros written
// with a space and a comma.
const char16_t* const kPositive[4] = {u"\u20AC1 234,50", u"1 234,50\u20AC", u"\u20AC 1 234,50",
                                      u"1 234,50 \u20AC"};
// The position in the table is the pattern number stored in the settings, so the order must not
// change.
const char16_t* const kNegative[16] = {
    u"(\u20AC1 234,50)", u"-\u20AC1 234,50", u"\u20AC-1 234,50", u"\u20AC1 234,50-",
    u"(1 234,50\u20AC)", u"-1 234,50\u20AC", u"1 234,50-\u20AC", u"1 234,50\u20AC-",
    u"-1 234,50 \u20AC", u"-\u20AC 1 234,50", u"1 234,50 \u20AC-", u"\u20AC 1 234,50-",
    u"\u20AC -1 234,50", u"1 234,50- \u20AC", u"(\u20AC 1 234,50)", u"(1 234,50 \u20AC)",
};

using MoneyMaskTest = MaskTest;

// Runs all 64 pairs, with a new mask for each, since the mask text is built from the settings when
// they are set. The negative text must match exactly in each pair. The positive one may differ in
// spaces when both share a section: positive 0 and negative 9 both put the euro in front, but only
// the negative one has a space after it.
TEST_F(MoneyMaskTest, CurrencyMasksFollowEveryPositiveAndNegativePattern) {
  for (int positive = 0; positive < 4; ++positive) {
    for (int negative = 0; negative < 16; ++negative) {
      m_settings.currency.positivePattern = positive;
      m_settings.currency.negativePattern = negative;
      Mask mask(new CXNumericMask(u"MoneySystemMask$"));
      mask->SetFormatSettings(&m_settings, 0, 0);
      const std::u16string shown_negative = Shown(*mask, u"-1234.5");
      const std::u16string shown_positive = Shown(*mask, u"1234.5");
      EXPECT_EQ(shown_negative, kNegative[negative]) << positive << " " << negative;
      // A negative pattern that only adds a sign to the positive one makes a
      // mask of one section, which keeps the negative pattern's spaces.
      if (Text(mask->GetMaskText()).find(u';') == std::u16string::npos) {
        EXPECT_EQ(WithoutSpaces(shown_positive), WithoutSpaces(kPositive[positive]))
            << positive << " " << negative;
      } else {
        EXPECT_EQ(shown_positive, kPositive[positive]) << positive << " " << negative;
      }
    }
  }
}

TEST_F(MoneyMaskTest, TheMaskTextsBuiltFromTheHostsRecords) {
  // In a mask text the $ holds the place of the currency and the + that of the sign, which appears
  // only for negative values. Patterns 0 and 1 differ just by the sign, so one section serves
  // both; 1 and 0 place the currency on different sides and need a second section after the
  // semicolon. Negative pattern 16 is one past the last known, 15, and leaves that second section
  // empty.
  const struct {
    int positive;
    int negative;
    const char16_t* mask;
  } cases[] = {
      {0, 1, u"+$99 999 999 999 999 999,99"},
      {3, 8, u"+99 999 999 999 999 999,99 $"},
      {0, 0, u"($99 999 999 999 999 999,99)"},
      {1, 0, u"99 999 999 999 999 999,99$;($99 999 999 999 999 999,99)"},
      {2, 16, u"$ 99 999 999 999 999 999,99;"},
  };
  for (const auto& c : cases) {
    m_settings.currency.positivePattern = c.positive;
    m_settings.currency.negativePattern = c.negative;
    Mask mask(new CXNumericMask(u"MoneySystemMask$"));
    mask->SetFormatSettings(&m_settings, 0, 0);
    EXPECT_EQ(Text(mask->GetMaskText()), c.mask) << c.positive << " " << c.negative;
  }
  // Without the $ the layout comes from the number record instead of the currency record. With no
  // decimals -1234.5 shows 1 234, so the half is not rounded up. A negative count such as -3 is
  // taken as 0.
  const struct {
    int negative;
    int decimals;
    const char16_t* mask;
    const char16_t* shown;
  } numbers[] = {
      {0, 2, u"(99 999 999 999 999 999,99)", u"(1 234,50)"},
      {1, 2, u"+99 999 999 999 999 999,99", u"-1 234,50"},
      {2, 1, u"+ 99 999 999 999 999 999,9", u"- 1 234,5"},
      {3, 0, u"99 999 999 999 999 999 +", u"1 234 -"},
      {4, -3, u"99 999 999 999 999 999 +", u"1 234 -"},
  };
  for (const auto& c : numbers) {
    m_settings.number.negativePattern = c.negative;
    m_settings.number.decimals = c.decimals;
    Mask mask(new CXNumericMask(u"MoneySystemMask"));
    mask->SetFormatSettings(&m_settings, 0, 0);
    EXPECT_EQ(Text(mask->GetMaskText()), c.mask) << c.negative;
    EXPECT_EQ(Shown(*mask, u"-1234.5"), c.shown) << c.negative;
  }
}

TEST_F(MoneyMaskTest, MoneyMasksFromThePlatformsCurrencyDigits) {
  // Without host settings, and where the platform's settings apply.
  EXPECT_EQ(Text(Mask(new CXNumericMask(u"MoneySystemMask"))->GetMaskText()),
            u"+99 999 999 999 999 999,99");
  // No settings are given here, so the constructor alone builds the text from the platform's digit
  // count.
  EXPECT_EQ(Text(Mask(new CXNumericMask(u"MoneySystemMask$"))->GetMaskText()),
            u"+99 999 999 999 999 999,99 $");
  PlatformSetLocaleInfo(LOCALE_ICURRDIGITS, u"0");
  EXPECT_EQ(Text(Mask(new CXNumericMask(u"MoneySystemMask"))->GetMaskText()),
            u"+99 999 999 999 999 999");
  PlatformSetLocaleInfo(LOCALE_ICURRDIGITS, u"3");
  // Each kind of mask has its own switch: plain money masks follow the number flag, those with a $
  // the currency flag. With both on, the 3 digits set above replace the decimals of the host's
  // records.
  m_settings.usesPlatformNumbers = 1;
  m_settings.usesPlatformCurrency = 1;
  Mask number(new CXNumericMask(u"MoneySystemMask"));
  Mask currency(new CXNumericMask(u"MoneySystemMask$"));
  number->SetFormatSettings(&m_settings, 0, 0);
  currency->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Text(number->GetMaskText()), u"+99 999 999 999 999 999,999");
  EXPECT_EQ(Text(currency->GetMaskText()), u"+99 999 999 999 999 999,999 $");
  PlatformSetLocaleInfo(LOCALE_SCURRENCY, u"F");
  // The currency text is picked up when the settings are set, so they are set again after the
  // change to F. The grouping is now the platform's no-break space, and 1234.5 is filled up to
  // three decimals.
  currency->SetFormatSettings(&m_settings, 0, 0);
  EXPECT_EQ(Shown(*currency, u"-1234.5"), u"-1\u00A0234,500 F");
  // A count beyond reason is bounded, an unreadable one is 0.
  PlatformSetLocaleInfo(LOCALE_ICURRDIGITS, u"99999999999");
  // 99999999999 does not fit in 32 bits, so the limit of 99 must hold even for a text that would
  // overflow while it is read.
  EXPECT_EQ(Mask(new CXNumericMask(u"MoneySystemMask"))->GetDecimalCount(), 99);
  PlatformSetLocaleInfo(LOCALE_ICURRDIGITS, u"two");
  EXPECT_EQ(Mask(new CXNumericMask(u"MoneySystemMask"))->GetDecimalCount(), 0);
}

TEST_F(MoneyMaskTest, TheDollarFlagOfTheLabelCodeAsksForTheCurrencyMask) {
  Mask mask(new CXNumericMask(u"MoneySystemMask"));
  // The second argument turns a plain money mask into the one with a currency, as if its text had
  // ended in $. The mask text keeps the $ as a placeholder, while the euro sign is held apart as
  // the currency text.
  mask->SetFormatSettings(&m_settings, 1, 0);
  EXPECT_EQ(Text(mask->GetMaskText()), u"+99 999 999 999 999 999,99 $");
  // a keeps the currency text the mask has.
  EXPECT_EQ(Text(mask->GetCurrencyText()), u"\u20AC");
}

}  // namespace
