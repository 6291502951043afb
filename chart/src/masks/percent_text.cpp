#include "masks/percent_text.h"

#include "framework/wide_text.h"

namespace chart {

CXWString PercentText(const WCHAR* value) {
  if (value == nullptr) value = u"";
  // The sign is set aside while the digits move.
  const bool negative = *value == u'-';
  const CXWString digits(negative ? value + 1 : value);
  if (WideEqual(digits.GetText(), u"0")) return CXWString(value);

  CXWString moved;
  const int point = digits.FindChar(u'.');
  if (point < 0) {
    moved = digits;
    moved.Append(u"00");
  } else {
    moved = digits.Left(point);
    CXWString fraction = digits.Mid(point + 1);
    // In one step: out of memory leaves the fraction empty, and a loop
    // waiting for its length would never end.
    if (fraction.GetLength() < 2) fraction.Append(fraction.GetLength() == 0 ? u"00" : u"0");
    moved.Append(fraction.Left(2).GetText());
    if (fraction.GetLength() > 2) {
      moved.AppendChar(u'.');
      moved.Append(fraction.Mid(2).GetText());
    }
  }
  int zeros = 0;
  while (moved.GetAt(zeros) == u'0' && moved.GetAt(zeros + 1) != u'.' &&
         moved.GetAt(zeros + 1) != 0) {
    ++zeros;
  }
  CXWString result(negative ? u"-" : u"");
  result.Append(moved.Mid(zeros).GetText());
  return result;
}

}  // namespace chart
