// Out-of-memory test driver: makes chosen allocations fail and runs an
// operation under every choice, so that each of its out-of-memory paths is
// taken once.
//
// The allocations counted are those of the calling thread that pass one of
// the hooks: the platform's heap and local memory (and so the string heap),
// the non-throwing operator new (the framework's and the components' objects),
// the throwing one called from a library named with FailingThrowingNewIn,
// and whatever else a test binary routes to ShouldFailAllocation (libxml2's
// allocator in the XML tests).
#pragma once

#include <cstddef>
#include <functional>

enum class FailureMode {
  kOnlyNth,     // the Nth allocation fails, the ones after it succeed
  kFromNthOn,   // the Nth and every later allocation fail
};

// What one allocation hook asks: true when this allocation must fail.
bool ShouldFailAllocation(size_t bytes);

// Runs run with the first allocation failing, then the second, and so on,
// in each mode, until a run makes fewer allocations than the one chosen to
// fail: nothing failed, so that run went in full, and it must answer true
// (done). run answers whether the operation was done, and checks itself
// that a run that was not done failed cleanly. prepare, when given, runs
// before each run with nothing failing. Answers the number of runs; past
// limit runs it stops with a failed expectation, so that an operation that
// never settles cannot hang the suite.
int RunWithFailingAllocations(const std::function<bool(FailureMode mode, int nth)>& run,
                              const std::function<void()>& prepare = {}, int limit = 5000);

// While one lives, nothing fails and nothing is counted: for a run to check
// what it got with allocations of its own.
class UncountedAllocations {
 public:
  UncountedAllocations();
  ~UncountedAllocations();
  UncountedAllocations(const UncountedAllocations&) = delete;
  UncountedAllocations& operator=(const UncountedAllocations&) = delete;

 private:
  bool m_wasArmed;
};

// While one lives, every non-throwing operator new fails and nothing else
// does: for a test of how one caller handles that allocation.
class FailingNothrowNew {
 public:
  FailingNothrowNew();
  ~FailingNothrowNew();
  FailingNothrowNew(const FailingNothrowNew&) = delete;
  FailingNothrowNew& operator=(const FailingNothrowNew&) = delete;
};

// While one lives, the throwing operator new called from the code of one
// library (the one holding code_address) is counted and fails like the
// others, throwing std::bad_alloc: for a component whose throwing
// allocations must never reach its slots. Callers elsewhere (the test, the
// host stand-in, the standard library's own out-of-line code) keep a
// throwing new that never fails.
class FailingThrowingNewIn {
 public:
  explicit FailingThrowingNewIn(const void* code_address);
  ~FailingThrowingNewIn();
  FailingThrowingNewIn(const FailingThrowingNewIn&) = delete;
  FailingThrowingNewIn& operator=(const FailingThrowingNewIn&) = delete;
};

// Turns the platform hook on for the whole test binary (done once, before
// the first run).
void InstallAllocationHooks();
