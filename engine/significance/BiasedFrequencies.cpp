/*
 * Builds letter frequencies that sum to 1 but lean towards some letters.
 */
#include "CalibrationTable.h"

namespace mirel {

LetterFrequencies BiasedFrequencies(bool nucleotide) {
  LetterFrequencies frequencies{};
  if (nucleotide) {
    frequencies[ResidueCode('a')] = frequencies[ResidueCode('t')] = 0.35;
    frequencies[ResidueCode('c')] = frequencies[ResidueCode('g')] = 0.15;
    return frequencies;
  }
  double total = 0;
  for (double p : BackgroundFrequencies(false)) total += p * p;
  const LetterFrequencies background = BackgroundFrequencies(false);
  // Squaring widens the differences: backgrounds of 0.10 and 0.05, 2 to 1, become 4 to 1. Dividing
  // by total restores the sum of 1.
  for (std::size_t k = 0; k < frequencies.size(); ++k) frequencies[k] = background[k] * background[k] / total;
  return frequencies;
}

}  // namespace mirel
