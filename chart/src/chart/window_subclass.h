// The module's list of window-subclass entries: every chart has one, which
// records the destination window it subclassed and the window procedure to
// give back. New entries go to the head of the list.
#pragma once

#include <cstdint>

class CXChart;

namespace chart {

struct WindowSubclassEntry {
  CXChart* chart;
  void* window;                // null while the chart subclasses no window
  intptr_t previousProcedure;  // the window's procedure before the chart's
  WindowSubclassEntry* next;
};

// A new entry with no window at the head of the list; null when out of
// memory.
WindowSubclassEntry* AddSubclassEntry(CXChart* chart);
// Unlinks and frees the entry (null does nothing).
void RemoveSubclassEntry(WindowSubclassEntry* entry);
// The first entry that records the window; null when none.
WindowSubclassEntry* FindSubclassEntry(void* window);

}  // namespace chart
