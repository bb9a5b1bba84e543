#pragma once

#include <cstddef>
#include <random>
#include <string>

#include "mirel/Analysis.h"

namespace mirel::bench {

// n random nucleotides, the same for every measurement of a length.
inline std::string RandomResidues(std::size_t n) {
  std::mt19937 random(42);
  std::string s;
  s.reserve(n);
  for (std::size_t k = 0; k < n; ++k) s += "acgt"[random() % 4];
  return s;
}

}  // namespace mirel::bench
