// The end of a thread that keeps freed blocks gives them back to the C library.
#include "thread_block_cache.h"

#include <pthread.h>

#include <cstdlib>

namespace platform {

__thread ThreadBlockCache gThreadBlockCache __attribute__((tls_model("initial-exec"))) = {};

namespace {

pthread_once_t gEndKeyOnce = PTHREAD_ONCE_INIT;
pthread_key_t gEndKey;
bool gHasEndKey = false;

// Runs at the end of a thread that kept blocks. Frees that come later in
// the thread's end (other libraries' own end-of-thread work) free directly.
void GiveBackEndingThread(void* lists) {
  auto& cache = *static_cast<ThreadBlockCache*>(lists);
  cache.isKeeping = false;
  cache.hasEnded = true;
  for (unsigned block_class = 1; block_class <= kClassCount; ++block_class) {
    while (BlockHeader* header = TakeCachedBlock(block_class)) std::free(header);
  }
}

// Created once and never deleted: the platform lives as long as the process.
void CreateEndKey() { gHasEndKey = pthread_key_create(&gEndKey, &GiveBackEndingThread) == 0; }

}  // namespace

bool StartKeeping(ThreadBlockCache& cache) {
  if (cache.hasEnded) return false;
  pthread_once(&gEndKeyOnce, &CreateEndKey);
  if (!gHasEndKey || pthread_setspecific(gEndKey, &cache) != 0) return false;
  cache.isKeeping = true;
  return true;
}

size_t CachedBlockCount() {
  size_t count = 0;
  for (unsigned block_class = 1; block_class <= kClassCount; ++block_class)
    count += gThreadBlockCache.counts[block_class];
  return count;
}

}  // namespace platform
