/*
 * Keeps the host's settings in the base class; both flags are ignored.
 */
#include "masks/display_mask.h"

void CXDisplayMask::SetFormatSettings(IXFormatSettings* settings, int32_t, int32_t) {
  HoldSettings(settings);
}
