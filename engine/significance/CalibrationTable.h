#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "TailModel.h"

namespace mirel {

// A tail fitted on random records of one length, and the cells that the
// search of one such record covers.
struct TailAtSize {
  double cells = 0;
  TailParameters tail;
};

inline constexpr std::size_t kMostFittedSizes = 4;

// A built-in scoring and its tails, as bench/calibrate-significance fitted
// them (FitTail on random records of the background letters, distance limit
// kDefaultMaxPeriod), one for each length of record: longer records keep
// more regions of high scores than one tail for all lengths says. matrix
// empty: the nucleotide scores.
struct CalibratedScoring {
  std::string_view matrix;
  std::int32_t match = 0;
  std::int32_t mismatch = 0;
  std::int32_t indel = 0;
  std::int32_t granularity = 0;
  // By increasing cells; sizes not fitted, at the end, have 0 cells.
  std::array<TailAtSize, kMostFittedSizes> sizes{};

  std::span<const TailAtSize> FittedSizes() const;
};

std::span<const CalibratedScoring> CalibrationTable();

// The tail of a search of this many cells: λ and log K interpolated in log
// cells between the sizes fitted, those of the nearest size beyond them.
TailParameters TailForCells(std::span<const TailAtSize> sizes, double cells);

// AdjustedTail's exponents for nucleotides or protein, fitted on the default
// scores with letters of a biased composition (BiasedFrequencies).
CompositionExponents CompositionExponentsOf(bool nucleotide);

// The biased letters that the exponent is fitted on: A and T 35 % each, C
// and G 15 %; amino acids with the squares of the background frequencies,
// scaled to sum to 1.
LetterFrequencies BiasedFrequencies(bool nucleotide);

}  // namespace mirel
