#include "core/xml_library.h"

#include <atomic>
#include <mutex>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>

#include "framework/allocation_failures.h"

namespace {

void DropGenericError(void* context, const char* message, ...) {}

// The allocator the watch chains to, and whether the watch is in place.
std::mutex gWatchLock;
std::atomic<bool> gWatching{false};
xmlFreeFunc gPreviousFree = nullptr;
xmlMallocFunc gPreviousMalloc = nullptr;
xmlReallocFunc gPreviousRealloc = nullptr;
xmlStrdupFunc gPreviousStrdup = nullptr;

void* Noted(void* block) {
  if (!block) NoteAllocationFailure();
  return block;
}
void* WatchedMalloc(size_t size) { return Noted(gPreviousMalloc(size)); }
void* WatchedRealloc(void* block, size_t size) { return Noted(gPreviousRealloc(block, size)); }
char* WatchedStrdup(const char* text) { return static_cast<char*>(Noted(gPreviousStrdup(text))); }

void WatchAllocations() {
  if (gWatching.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(gWatchLock);
  if (gWatching.load(std::memory_order_relaxed)) return;
  if (xmlMemGet(&gPreviousFree, &gPreviousMalloc, &gPreviousRealloc, &gPreviousStrdup) == 0 &&
      gPreviousMalloc && gPreviousRealloc && gPreviousStrdup && gPreviousFree &&
      xmlMemSetup(gPreviousFree, WatchedMalloc, WatchedRealloc, WatchedStrdup) == 0)
    gWatching.store(true, std::memory_order_release);
}

void UnwatchAllocations() {
  std::lock_guard<std::mutex> lock(gWatchLock);
  if (!gWatching.load(std::memory_order_relaxed)) return;
  // Someone who chained after this watch keeps it: their allocator calls it.
  if (xmlMalloc != WatchedMalloc) return;
  xmlMemSetup(gPreviousFree, gPreviousMalloc, gPreviousRealloc, gPreviousStrdup);
  gWatching.store(false, std::memory_order_release);
}

}  // namespace

void PrepareXMLThread() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  WatchAllocations();
  // xmlGenericError reads the calling thread's handler. Another copy of this
  // code (a second library in the process) installs its own handler, so the
  // test is on the function, not on a per-thread flag.
  if (xmlGenericError != &DropGenericError) xmlSetGenericErrorFunc(nullptr, &DropGenericError);
}

void ReleaseXMLThread() {
  if (xmlGenericError == &DropGenericError) xmlSetGenericErrorFunc(nullptr, nullptr);
  UnwatchAllocations();
}
