#pragma once

#include <cstddef>
#include <random>
#include <string>

#include "engine/ProgressSink.h"

namespace mirel::bench {

class NullSink final : public ProgressSink {
 public:
  void SetStageText(const std::string&) override {}
  void SetPercent(std::int32_t) override {}
};

// n random nucleotides, the same for every measurement of a length.
inline std::string RandomResidues(std::size_t n) {
  std::mt19937 random(42);
  std::string s;
  s.reserve(n);
  for (std::size_t k = 0; k < n; ++k) s += "acgt"[random() % 4];
  return s;
}

// "0" followed by RandomResidues(n): the work sequence of those residues.
inline std::string RandomWorkSequence(std::size_t n) {
  std::string s(1, '0');
  s += RandomResidues(n);
  return s;
}

}  // namespace mirel::bench
