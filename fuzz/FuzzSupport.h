#pragma once
// What every fuzz entry shares with the libFuzzer targets and with the corpus
// tests that replay the seed corpora in every normal test run.
//
// An entry (`int Fuzz<What>(const uint8_t* Data, size_t Size)`, returning 0)
// feeds its input to one parser, catches the library's own exceptions (the
// sound answer to bad input) and lets every other exception escape, which
// the fuzzer reports as a crash and the corpus test as a failure. A broken
// invariant of its own goes to InvariantBroken.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vx::fuzz {

using TFuzzEntry = int (*)(const uint8_t* Data, size_t Size);

// Called with a description when an invariant breaks; when null (as in the
// fuzzers) the process aborts instead. The corpus test reports a failure.
inline void (*OnInvariantBroken)(const char* What) = nullptr;

inline void InvariantBroken(const char* What) {
  if (OnInvariantBroken)
    OnInvariantBroken(What);
  else
    std::abort();
}

}  // namespace vx::fuzz
