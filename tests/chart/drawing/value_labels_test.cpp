/*
 * Checks the text of a chart's value labels, from the bare number up to the exchange-rate
 * currency. The plain tests call FormatNumber directly, while the fixture tests make a mask from
 * the chart's applied texts and compare the label with what a mask of the same text prints for a
 * number written by hand. The last two tests read currency texts out of an ExchangeRateObject,
 * first one built on the stack, then one the chart fetches from the host's library. That last test
 * is a single sequence: each query starts from the object the previous step left in the chart.
 */
#include "drawing/value_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "component/chart_environment.h"
#include "drawing/exchange_rate_text.h"
#include "host/host.h"
#include "masks/numeric_mask.h"
#include "support/canvas_chart.h"
#include "support/chart_fakes.h"
#include "support/mask_fixture.h"

namespace chart_test {
namespace {

using chart::FormatNumber;

std::u16string Formatted(double value, int32_t digits) {
  CXWString text;
  FormatNumber(value, text, digits);
  return std::u16string(text.GetText());
}

TEST(ValueLabelNumbers, TrailingZerosAndThePointGoUnlessNoDecimalsAreAsked) {
  struct Case {
    double value;
    int32_t digits;
    std::u16string text;
  };
  const Case cases[] = {
      {2.5, -1, u"2.5"},   {3, -1, u"3"},        {3, 0, u"3"},          {12.5, 2, u"12.5"},
      {100, 2, u"100"},    {0, -1, u"0"},        {100, 0, u"100"},      {-4.25, 1, u"-4.2"},
      {0.001, 2, u"0"},    {1234.5678, 3, u"1234.568"}, {-2.5, -7, u"-2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatted(c.value, c.digits), c.text) << c.value << " " << c.digits;
}

// Huge values print every integer digit, and decimals from a mask are
// bounded, without writing past the text.
TEST(ValueLabelNumbers, HugeValuesAndManyDecimalsStayBounded) {
  const std::u16string huge = Formatted(1e300, -1);
  EXPECT_EQ(huge.size(), 301u);
  EXPECT_EQ(huge[0], u'1');
  EXPECT_EQ(huge.find_first_not_of(u"0123456789"), std::u16string::npos);
  // The lowest double has 309 integer digits, 310 characters with the sign; the decimals asked for
  // are all zeros and vanish.
  EXPECT_EQ(Formatted(-1.7976931348623157e308, 5000).size(), 310u);
  // The first nonzero digit here is the 324th decimal. A bound short of it would leave only zeros,
  // trimmed to 0, so the length proves that the bound lies further out.
  const std::u16string tiny = Formatted(5e-324, 100000);
  EXPECT_EQ(tiny.substr(0, 4), u"0.00");
  EXPECT_GT(tiny.size(), 324u);
  EXPECT_EQ(tiny.back() == u'0', false);
}

class ValueLabelMasks : public MaskTest {
 protected:
  CanvasChart m_drawn{10, 10};

  std::u16string Shown(const WCHAR* mask_text, const WCHAR* number) {
    CXNumericMask* mask = new CXNumericMask(mask_text);
    CXWString out;
    mask->Format(number, out);
    mask->DeletingDestructor(1);
    return std::u16string(out.GetText());
  }
  std::u16string Label(double value, chart::ValueMask& mask) {
    CXWString text;
    chart::FormatValueLabel(m_drawn.Chart(), value, text, mask.get(), -1);
    return std::u16string(text.GetText());
  }
};

// A percent mask receives the percentage as a fraction with two decimals
// more; another mask the value with its own decimals.
TEST_F(ValueLabelMasks, PercentMasksTakeHundredths) {
  m_drawn.Applied().m_texts[kTextPercentMask].Assign(u"99,9 %");
  m_drawn.Applied().m_texts[kTextValueMask].Assign(u"99,99");
  chart::ValueMask percent = chart::MakeValueMask(m_drawn.Chart(), kTextPercentMask);
  chart::ValueMask value = chart::MakeValueMask(m_drawn.Chart(), kTextValueMask);
  ASSERT_TRUE(percent && value);
  EXPECT_EQ(Label(25, percent), Shown(u"99,9 %", u"0.25"));
  // The mask has one decimal, so the fraction gets three, just enough for 12.5 to arrive as 0.125
  // unrounded.
  EXPECT_EQ(Label(12.5, percent), Shown(u"99,9 %", u"0.125"));
  EXPECT_EQ(Label(2.5, value), Shown(u"99,99", u"2.5"));
  // No mask: the number itself.
  chart::ValueMask none = chart::MakeValueMask(m_drawn.Chart(), kTextAxisMask);
  EXPECT_FALSE(none);
  EXPECT_EQ(Label(2.5, none), u"2.5");
}

class SettingsVM : public FakeVM {
 public:
  IXFormatSettings* GetFormatSettings(int32_t, int32_t) override {
    // The caller receives a reference of its own and must release it, which the counts in the next
    // test rely on.
    settings->AddRef();
    return settings;
  }
  host::HostFormatSettings* settings = nullptr;
};

TEST_F(ValueLabelMasks, MasksGetTheProgramsSettingsAndTheExchangeRateCurrency) {
  SettingsVM vm;
  vm.settings = &m_settings;
  m_drawn.Chart().BindVM(&vm);
  m_settings.currency.currencyText = u"F";
  const ExchangeRateEntry entries[2] = {{u"EUR"}, {u"USD"}};
  ExchangeRateObject rates{0, entries, 2, 1, 0};
  m_drawn.Chart().SetExchangeRate(&rates);
  m_drawn.Applied().m_texts[kTextValueMask].Assign(u"99 $");
  const int32_t before = m_settings.RefCount();
  {
    chart::ValueMask mask = chart::MakeValueMask(m_drawn.Chart(), kTextValueMask);
    ASSERT_TRUE(mask);
    EXPECT_EQ(m_settings.RefCount(), before + 1);  // the mask's own
    // The exchange rate's display entry, index 1, wins over the F in the host's settings.
    EXPECT_EQ(Label(12, mask), u"12 USD");
  }
  EXPECT_EQ(m_settings.RefCount(), before);
  // The VM is local to this test but the chart belongs to the fixture, so it is unbound before it
  // goes.
  m_drawn.Chart().BindVM(nullptr);
}

TEST(ExchangeRateText, EntriesAreReadInPlaceWithinTheirCount) {
  ExchangeRateEntry entries[3] = {{u"EUR"}, {u"USD"}, {}};
  // All eight characters are used, so the reader has to stop at the array's length, not at a zero.
  for (int i = 0; i < kCurrencyTextLength; ++i) entries[2].currencyText[i] = u'A' + i;  // no terminator
  ExchangeRateObject rates{0, entries, 3, 1, 0};
  struct Case {
    int32_t index;
    bool display;
    std::u16string text;
  };
  // Index -1 means the object's own choice: the display index (1, USD) or the other one (0, EUR).
  // The count itself, 3, and other negatives are outside the table; they still succeed but clear
  // the x that was there.
  const Case cases[] = {{-1, true, u"USD"}, {-1, false, u"EUR"}, {2, true, u"ABCDEFGH"},
                        {3, true, u""},     {-5, true, u""}};
  for (const Case& c : cases) {
    CXWString text(u"x");
    EXPECT_TRUE(chart::GetCurrencyText(&rates, c.index, c.display, text));
    EXPECT_EQ(std::u16string(text.GetText()), c.text) << c.index;
  }
  rates.displayIndex = 7;
  CXWString text;
  EXPECT_TRUE(chart::GetCurrencyText(&rates, -1, true, text));
  EXPECT_TRUE(text.IsEmpty());
  rates.entries = nullptr;
  EXPECT_FALSE(chart::GetCurrencyText(&rates, 0, true, text));
  EXPECT_FALSE(chart::GetCurrencyText(nullptr, 0, true, text));
}

// The host's library (IXHost slot 11) answers the object through its
// export; a zero handle keeps what the chart had, a library without the
// export or without an object leaves none.
TEST(ExchangeRateText, TheChartAsksTheHostsLibraryAtEachRendering) {
  host::Host host;
  CXChartEnvironment environment(nullptr);
  environment.Start(host.Services());
  CanvasChart drawn(10, 10);
  CXChart& chart = drawn.Chart();
  chart.SetEnvironment(&environment);
  host::ExchangeRateLibrary& rates = host.ExchangeRates();

  chart::QueryExchangeRateObject(chart);
  EXPECT_EQ(chart.GetExchangeRate(), nullptr);
  EXPECT_EQ(rates.Calls(), 0);

  rates.Offer(true);
  rates.Publish({u"EUR", u"CHF"}, 1, 0);
  chart::QueryExchangeRateObject(chart);
  ASSERT_NE(chart.GetExchangeRate(), nullptr);
  CXWString text;
  EXPECT_TRUE(chart::GetCurrencyText(chart.GetExchangeRate(), -1, true, text));
  EXPECT_EQ(std::u16string(text.GetText()), u"CHF");

  const ExchangeRateObject* held = chart.GetExchangeRate();
  rates.Offer(false);
  chart::QueryExchangeRateObject(chart);
  EXPECT_EQ(chart.GetExchangeRate(), held);

  rates.Offer(true);
  rates.Withdraw();
  chart::QueryExchangeRateObject(chart);
  EXPECT_EQ(chart.GetExchangeRate(), nullptr);

  rates.Publish({u"EUR"}, 0, 0);
  rates.Export(false);
  // The chart was already empty after the withdrawal, so it gets a pointer back first; otherwise
  // the null below would prove nothing.
  chart.SetExchangeRate(held);
  chart::QueryExchangeRateObject(chart);
  EXPECT_EQ(chart.GetExchangeRate(), nullptr);
  // Of the five queries only the second and fourth reached the export: the library was offered and
  // exporting then.
  EXPECT_EQ(rates.Calls(), 2);
  chart.SetEnvironment(nullptr);
}

}  // namespace
}  // namespace chart_test
