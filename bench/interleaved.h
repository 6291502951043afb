// Times two contenders side by side: each round runs both once, in turns
// whose order swaps every round (component then anchor, anchor then
// component), so that a slow spell of a shared machine falls on both alike.
// The figure of each is its median round.
#pragma once

#include <functional>

struct InterleavedTimes {
  double component_seconds = 0;  // median of the component's rounds
  double anchor_seconds = 0;     // median of the anchor's rounds
};

// Runs each contender once untimed (to warm caches and let lazy set-up
// happen), then rounds times each.
InterleavedTimes TimeInterleaved(int rounds, const std::function<void()>& component,
                                 const std::function<void()>& anchor);
