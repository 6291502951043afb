// Making and releasing a text through the string heap, against plain malloc
// and free, for short, medium and long texts:
//   Direct      before the host's switch: every block from the platform
//   OwnLists    host word 0: the heap's own free lists
//   ThreadCache host word 1: a per-thread cache found through the TLS index
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/string.h"
#include "framework/string_heap.h"
#include "platform/core.h"

namespace {

std::u16string Text(int64_t n) { return std::u16string(static_cast<size_t>(n), u'q'); }

void MakeAndRelease(benchmark::State& state) {
  const std::u16string text = Text(state.range(0));
  for (auto _ : state) {
    CXString s;
    s.Assign(text.c_str(), static_cast<int32_t>(text.size()));
    benchmark::DoNotOptimize(s.Data());
  }
}

void BM_StringHeapDirect(benchmark::State& state) {
  SetBlockCacheSwitch(nullptr);
  MakeAndRelease(state);
}

void BM_StringHeapOwnLists(benchmark::State& state) {
  static const LONG hostWord = 0;
  SetBlockCacheSwitch(&hostWord);
  MakeAndRelease(state);
  SetBlockCacheSwitch(nullptr);
  ProcessStringHeap()->Flush();
}

void BM_StringHeapThreadCache(benchmark::State& state) {
  static const LONG hostWord = 1;
  DWORD index = TlsAlloc();
  CXStringHeap* cache = new CXStringHeap(u"BENCH");
  TlsSetValue(index, cache);
  SetBlockCacheTlsIndex(index);
  SetBlockCacheSwitch(&hostWord);
  MakeAndRelease(state);
  SetBlockCacheSwitch(nullptr);
  TlsSetValue(index, nullptr);
  TlsFree(index);
  cache->DeletingDestructor(1);
}

void BM_MallocFree(benchmark::State& state) {
  const std::u16string text = Text(state.range(0));
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  for (auto _ : state) {
    auto* copy = static_cast<char16_t*>(std::malloc(bytes));
    std::memcpy(copy, text.c_str(), bytes);
    benchmark::DoNotOptimize(copy);
    std::free(copy);
  }
}

}  // namespace

BENCHMARK(BM_StringHeapDirect)->Arg(16)->Arg(200)->Arg(2000);
BENCHMARK(BM_StringHeapOwnLists)->Arg(16)->Arg(200)->Arg(2000);
BENCHMARK(BM_StringHeapThreadCache)->Arg(16)->Arg(200)->Arg(2000);
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(200)->Arg(2000);
