#pragma once
// What the fuzz entries of the settings stores and the filter expressions do
// when an invariant breaks: abort in a fuzzer (which reports it as a crash),
// report to the corpus test that replays them in the normal test run.

#include <cstdlib>

namespace vx::fuzz {

// Called with a description when an invariant breaks; when null (as in the
// fuzzers) the process aborts instead.
inline void (*OnStoreInvariantBroken)(const char* What) = nullptr;

inline void StoreInvariantBroken(const char* What) {
  if (OnStoreInvariantBroken)
    OnStoreInvariantBroken(What);
  else
    std::abort();
}

}  // namespace vx::fuzz
