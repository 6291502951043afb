// core/: what every layer of the chart component reads and nothing writes
// but the library's execution context: the host's settings of the running
// program, one set per loaded library.
//
// The host answers questions by key through its Execution entry when it hands
// over an execution context. Three answers matter here:
// - key 1, the host mode: 30 switches the chart window procedure off (it
//   answers 0 to every message) and the persisted parameters are not read;
// - keys 5 and 4: with key 5 = 30 and key 4 <= 1 (unsigned) a control source
//   takes the control name without asking whether the control exists.
// The answers stay after the context is gone.
#pragma once

#include <cstdint>

namespace chart {

struct HostSettings {
  uint32_t hostMode = 6;  // key 1
  uint32_t key5 = 6;
  uint32_t key4 = 0;
};

extern HostSettings gHostSettings;

// The century that completes two-digit years (20).
extern int32_t gDefaultCentury;

// The host mode that switches the window procedure and persistence off.
constexpr uint32_t kHostModeQuiet = 30;

inline bool IsQuietHostMode() { return gHostSettings.hostMode == kHostModeQuiet; }
// Control sources take the control name without asking the program.
inline bool TrustsControlNames() {
  return gHostSettings.key5 == kHostModeQuiet && gHostSettings.key4 <= 1;
}

}  // namespace chart
