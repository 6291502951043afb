// What the chart component publishes about itself to the host.
#pragma once

#include "framework/component.h"

// Component number 6, its tables, description texts and proxy.
extern const ComponentDescription gChartComponentDescription;
