#include "drawing/value_labels.h"

#include <algorithm>

#include "chart/chart.h"
#include "drawing/exchange_rate_text.h"
#include "framework/allocation_failures.h"
#include "framework/ref_holder.h"
#include "masks/mask_sections.h"
#include "masks/numeric_mask.h"
#include "platform/text.h"

namespace chart {
namespace {

// Decimals printed at most: enough for every digit of the smallest double.
constexpr int32_t kMaxDecimals = 340;
// "%f" of the largest double: 309 integer digits and a sign, the point and
// the decimals, the terminator.
constexpr size_t kNumberTextSize = 320 + kMaxDecimals;

}  // namespace

void ValueMaskDeleter::operator()(CXNumericMask* mask) const {
  if (mask != nullptr) mask->DeletingDestructor(1);
}

void FormatNumber(double value, CXWString& text, int32_t digits) {
  WCHAR buffer[kNumberTextSize];
  const int precision = digits < 0 ? 6 : std::min(digits, kMaxDecimals);
  int length = _snwprintf(buffer, kNumberTextSize, u"%.*f", precision, value);
  if (length < 0) length = 0;
  // Trailing zeros of the decimals go, then a decimal point left last.
  const bool has_point = std::find(buffer, buffer + length, u'.') != buffer + length;
  if (digits != 0 && has_point) {
    while (length > 0 && buffer[length - 1] == u'0') --length;
    if (length > 0 && buffer[length - 1] == u'.') --length;
  }
  text.AssignN(buffer, length);
}

void FormatValueLabel(CXChart& chart, double value, CXWString& text, CXNumericMask* mask,
                      int32_t digits) {
  if (mask == nullptr) {
    FormatNumber(value, text, digits);
    return;
  }
  int32_t decimals = mask->GetDecimalCount();
  // A percent mask shows hundredths: the value is a percentage.
  if (HoldsPercentSign(mask->GetMaskText().GetText())) {
    value *= 0.01;
    decimals += 2;
  }
  CXWString number;
  FormatNumber(value, number, decimals);
  mask->Format(number.GetText(), text);
}

ValueMask MakeValueMask(CXChart& chart, int32_t text_index) {
  if (text_index < 0 || text_index >= kChartTextCount) return nullptr;
  const CXWString& mask_text = chart.Applied().m_texts[text_index];
  if (mask_text.IsEmpty()) return nullptr;
  ValueMask mask(NotedIfNull(new (std::nothrow) CXNumericMask(mask_text.GetText())));
  if (!mask) return nullptr;
  if (IXVM* vm = chart.GetVM(); vm != nullptr) {
    const auto settings = RefHolder<IXFormatSettings>::Adopt(vm->GetFormatSettings(0, 0));
    if (settings.Get() != nullptr) mask->SetFormatSettings(settings.Get(), 0, 0);
  }
  CXWString currency;
  if (GetCurrencyText(chart.GetExchangeRate(), -1, true, currency)) mask->SetCurrencyText(currency.GetText());
  return mask;
}

}  // namespace chart
