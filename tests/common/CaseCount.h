#pragma once

#include <cstdlib>

namespace mirel::test {

// The number of random cases a test draws: MIREL_SOAK_CASES raises it for a
// long run.
inline int CaseCount(int usual) {
  const char* soak = std::getenv("MIREL_SOAK_CASES");
  return soak ? std::atoi(soak) : usual;
}

}  // namespace mirel::test
