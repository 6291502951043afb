#include "drawing/value_labels.h"

#include "chart/chart.h"
#include "masks/numeric_mask.h"

namespace chart {

void ValueMaskDeleter::operator()(CXNumericMask* mask) const {
  if (mask != nullptr) mask->DeletingDestructor(1);
}

void FormatNumber(double, CXWString& text, int32_t) { text.Empty(); }
void FormatValueLabel(CXChart&, double, CXWString& text, CXNumericMask*, int32_t) { text.Empty(); }
ValueMask MakeValueMask(CXChart&, int32_t) { return nullptr; }
void QueryExchangeRateObject(CXChart&) {}

}  // namespace chart
