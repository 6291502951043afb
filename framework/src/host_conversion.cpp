/*
 * Keeps one zero-initialised set of entries, built on first use and shared by reference.
 */
#include "framework/host_conversion.h"

HostConversionEntries& BoundHostConversion() {
  static HostConversionEntries entries{};
  return entries;
}
