/*
 * Turns a byte count into a short text with a unit. The value is parsed first, and a failure
 * copies it to the output before any units are loaded. The units form one list separated by ";",
 * whose index goes up by one with each division by 1024.
 */
#include "masks/disk_size.h"

#include <climits>
#include <cmath>

#include "framework/format_settings.h"
#include "framework/message_text.h"
#include "masks/number_text.h"

namespace chart {
namespace {

constexpr DWORD kSizeUnitsMessage = 25202;
constexpr int kUnitCount = 5;
constexpr double kUnitStep = 1024.0;

void LoadUnits(IXFormatSettings* settings, CXWString& units) {
  // The host's list counts only if it is not empty; otherwise the message text is loaded.
  if (settings != nullptr && settings->UsesPlatformSizeUnits() == 0) {
    const WCHAR* host_units = settings->GetSizeUnits();
    if (host_units != nullptr && *host_units != 0) {
      units.Assign(host_units);
      return;
    }
  }
  LoadMessageText(kSizeUnitsMessage, units);
}

// The whole part of a count below 1024, kept inside int for huge negative
// counts.
int WholeBytes(double value) {
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

void FormatDiskSize(const WCHAR* value, IXFormatSettings* settings, WCHAR decimal_character,
                    CXWString& out) {
  double size = 0;
  if (!ParseNumberText(value, &size)) {
    out.Assign(value);
    return;
  }
  CXWString units;
  LoadUnits(settings, units);
  CXWString unit;
  // Negative counts of any size also end here, as whole bytes.
  if (size < kUnitStep) {
    units.GetField(0, u";", unit);
    out.Format(u"%d %s", WholeBytes(size), unit.GetText());
    return;
  }
  int index = 1;
  size = std::ldexp(size, -10);
  // The loop stops at the last unit, where the number may exceed 1024. A count of 1536 is already
  // 1.5 at index 1 and skips it.
  while (size >= kUnitStep && index < kUnitCount - 1) {
    size = std::ldexp(size, -10);
    ++index;
  }
  units.GetField(index, u";", unit);
  CXWString number(CXWString::kFormat, u"%#.2f", size);
  const int point = number.FindChar(u'.');
  if (point >= 0 && decimal_character != 0) {
    CXWString shown = number.Left(point);
    shown.AppendChar(decimal_character);
    shown.Append(number.Mid(point + 1).GetText());
    number = shown;
  }
  out.Format(u"%s %s", number.GetText(), unit.GetText());
}

}  // namespace chart
