/*
 * Defines the single shared copy of the settings and century.
 */
#include "core/host_settings.h"

namespace chart {

HostSettings gHostSettings;
int32_t gDefaultCentury = 20;

}  // namespace chart
