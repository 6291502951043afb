// Making and releasing a text through the string heap, against the C
// library's malloc and free of the same text (past the benchmark binary's
// counting wrappers), in each of the heap's three modes:
//   direct        before the host's switch: every block from the platform
//   own lists     host word 0: the heap's own (per-thread) free lists
//   thread cache  host word 1: a per-thread cache found through the TLS index
// BM_RatioStringHeap runs both side by side and fills the ratio table; the
// other benchmarks give the plain figures.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "framework/string.h"
#include "framework/string_heap.h"
#include "heap_peak.h"
#include "interleaved.h"
#include "platform/core.h"
#include "ratio_table.h"

namespace {

enum class Mode { kDirect, kOwnLists, kThreadCache };

const char* NameOf(Mode mode) {
  switch (mode) {
    case Mode::kDirect:
      return "direct";
    case Mode::kOwnLists:
      return "own lists";
    case Mode::kThreadCache:
      return "thread cache";
  }
  return "";
}

// Puts the heap in a mode for its lifetime, as the host's settings would.
class HeapMode {
 public:
  explicit HeapMode(Mode mode) {
    if (mode == Mode::kDirect) return;
    m_word = mode == Mode::kThreadCache ? 1 : 0;
    if (mode == Mode::kThreadCache) {
      m_index = TlsAlloc();
      m_cache = new CXStringHeap(u"BENCH");
      TlsSetValue(m_index, m_cache);
      SetBlockCacheTlsIndex(m_index);
    }
    SetBlockCacheSwitch(&m_word);
  }
  ~HeapMode() {
    SetBlockCacheSwitch(nullptr);
    ProcessStringHeap()->Flush();
    if (m_cache) {
      TlsSetValue(m_index, nullptr);
      TlsFree(m_index);
      m_cache->DeletingDestructor(1);
    }
  }
  HeapMode(const HeapMode&) = delete;
  HeapMode& operator=(const HeapMode&) = delete;

 private:
  LONG m_word = 0;
  DWORD m_index = 0;
  CXStringHeap* m_cache = nullptr;
};

void MakeAndRelease(const std::u16string& text) {
  CXString s;
  s.Assign(text.c_str(), static_cast<int32_t>(text.size()));
  benchmark::DoNotOptimize(s.Data());
}

void MallocAndFree(const std::u16string& text) {
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(UncountedMalloc(bytes));
  std::memcpy(copy, text.c_str(), bytes);
  benchmark::DoNotOptimize(copy);
  UncountedFree(copy);
}

void BM_RatioStringHeap(benchmark::State& state) {
  constexpr int kPerRound = 200000;
  for (auto _ : state) {
    for (Mode mode : {Mode::kDirect, Mode::kOwnLists, Mode::kThreadCache}) {
      HeapMode in_mode(mode);
      for (size_t length : {16, 52, 200}) {
        const std::u16string text(length, u'q');
        InterleavedTimes times = TimeInterleaved(
            15,
            [&] {
              for (int i = 0; i < kPerRound; ++i) MakeAndRelease(text);
            },
            [&] {
              for (int i = 0; i < kPerRound; ++i) MallocAndFree(text);
            });
        AddRatioRow({std::string("text of ") + std::to_string(length) + " chars, " + NameOf(mode),
                     "CXString", "malloc/free", "ns/text", times.component_seconds * 1e9 / kPerRound,
                     times.anchor_seconds * 1e9 / kPerRound, 1.0});
      }
    }
  }
}

void BM_StringHeap(benchmark::State& state) {
  HeapMode in_mode(static_cast<Mode>(state.range(0)));
  const std::u16string text(static_cast<size_t>(state.range(1)), u'q');
  for (auto _ : state) MakeAndRelease(text);
}

void BM_MallocFree(benchmark::State& state) {
  const std::u16string text(static_cast<size_t>(state.range(0)), u'q');
  for (auto _ : state) MallocAndFree(text);
}

}  // namespace

BENCHMARK(BM_RatioStringHeap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringHeap)->ArgsProduct({{0, 1, 2}, {16, 200, 2000}});
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(200)->Arg(2000);
