#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mirel::fuzz {

// A broken expectation is a finding: say which and stop, so that libFuzzer
// keeps the input as a crash.
inline void FuzzCheck(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::abort();
}

}  // namespace mirel::fuzz
