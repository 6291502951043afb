// Script threads against the XML component: the component loaded and
// started by the host stand-in, and programs of the host that call it from
// threads of their own, each with its own proxy and block cache (the host's
// per-thread caches are switched on, as a host running several programs
// has them).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "functions_fixture.h"
#include "host/host.h"

namespace script_threads {

using host::CallResult;
using host::HostValue;
using host::ScriptProgram;

using xml_functions_test::B;
using xml_functions_test::N;
inline HostValue T(std::u16string text) { return HostValue::Text(std::move(text)); }

inline std::u16string Numbered(const char16_t* stem, int n) {
  std::string digits = std::to_string(n);
  return stem + std::u16string(digits.begin(), digits.end());
}

// The error identifier a call left (0: none).
inline uint32_t ErrorOf(const CallResult& r) { return r.hasError ? r.error.identifier : 0; }

class ScriptThreads : public xml_functions_test::XMLFunctions {
 protected:
  void SetUp() override {
    // The component's own start holds its count, so that the programs'
    // starts and stops are never the first or the last.
    XMLFunctions::SetUp();
    h.UseThreadBlockCaches(true);
  }
  void TearDown() override {
    h.UseThreadBlockCaches(false);
    XMLFunctions::TearDown();
  }

  // Runs body(thread number, program) on count threads at once, each with a
  // block cache and a started program of its own, and waits for them all.
  void RunPrograms(int count, const std::function<void(int, ScriptProgram&)>& body) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) {
      threads.emplace_back([&, t] {
        host::ThreadBlockCache cache(h);
        ScriptProgram program(*component);
        // Every thread starts its calls once all are ready, so that they
        // overlap.
        ++ready;
        while (ready.load() < count) std::this_thread::yield();
        if (!program.IsStarted()) {
          ADD_FAILURE() << "program " << t << " not started";
          return;
        }
        body(t, program);
      });
    }
    for (std::thread& thread : threads) thread.join();
  }

};

}  // namespace script_threads
