#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "TailModel.h"

namespace mirel {

// A built-in scoring and its tail, as bench/calibrate-significance fitted it
// (FitTail on random records of the background letters, distance limit
// kDefaultMaxPeriod). matrix empty: the nucleotide scores.
struct CalibratedScoring {
  std::string_view matrix;
  std::int32_t match = 0;
  std::int32_t mismatch = 0;
  std::int32_t indel = 0;
  std::int32_t granularity = 0;
  TailParameters tail;
};

std::span<const CalibratedScoring> CalibrationTable();

// AdjustedTail's exponents for nucleotides or protein, fitted on the default
// scores with letters of a biased composition (BiasedFrequencies).
CompositionExponents CompositionExponentsOf(bool nucleotide);

// The biased letters that the exponent is fitted on: A and T 35 % each, C
// and G 15 %; amino acids with the squares of the background frequencies,
// scaled to sum to 1.
LetterFrequencies BiasedFrequencies(bool nucleotide);

}  // namespace mirel
