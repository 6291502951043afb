/*
 * Keeps one singly linked list, shared by all callers, that leads from a window to the chart entry
 * recorded for it.
 */
#include "chart/window_subclass.h"

#include <new>

#include "framework/allocation_failures.h"

namespace chart {
namespace {

WindowSubclassEntry* gSubclassHead = nullptr;

}  // namespace

WindowSubclassEntry* AddSubclassEntry(CXChart* chart) {
  auto* entry = NotedIfNull(new (std::nothrow) WindowSubclassEntry{chart, nullptr, 0, gSubclassHead});
  if (entry != nullptr) gSubclassHead = entry;
  return entry;
}

void RemoveSubclassEntry(WindowSubclassEntry* entry) {
  if (entry == nullptr) return;
  // link is the address of the pointer that leads to the current entry, so the head and later
  // entries unlink the same way.
  for (WindowSubclassEntry** link = &gSubclassHead; *link != nullptr; link = &(*link)->next) {
    if (*link == entry) {
      *link = entry->next;
      break;
    }
  }
  delete entry;
}

WindowSubclassEntry* FindSubclassEntry(void* window) {
  // Entries without a window hold null, so a null search would match one of them.
  if (window == nullptr) return nullptr;
  for (WindowSubclassEntry* entry = gSubclassHead; entry != nullptr; entry = entry->next) {
    if (entry->window == window) return entry;
  }
  return nullptr;
}

}  // namespace chart
