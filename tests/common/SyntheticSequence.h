#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace mirel::test {

// Residues drawn from the alphabet, the same for a seed on every platform
// (the engine's output is taken from the generator directly, not through a
// distribution whose algorithm the library chooses).
inline std::string RandomResidues(std::size_t length, std::uint32_t seed, std::string_view alphabet = "acgt") {
  std::mt19937 generator(seed);
  std::string residues;
  for (std::size_t k = 0; k < length; ++k) residues += alphabet[generator() % alphabet.size()];
  return residues;
}

inline std::string Repeated(std::string_view unit, int copies) {
  std::string text;
  for (int k = 0; k < copies; ++k) text += unit;
  return text;
}

// A known tandem repeat planted in a synthetic sequence: residues first to
// last (1-based, inclusive) are copies of a unit of length period.
struct PlantedRepeat {
  std::int32_t first;
  std::int32_t last;
  std::int32_t period;
};

struct SyntheticSequence {
  std::string residues;
  std::vector<PlantedRepeat> repeats;
};

// Random flanks of flankLength around and between exact repeats of random
// units, one repeat per (period, copies) pair.
inline SyntheticSequence SeparatedRepeats(const std::vector<std::pair<int, int>>& periodsAndCopies,
                                          std::size_t flankLength, std::uint32_t seed) {
  SyntheticSequence sequence;
  std::uint32_t nextSeed = seed;
  sequence.residues = RandomResidues(flankLength, nextSeed++);
  for (const auto& [period, copies] : periodsAndCopies) {
    const auto first = static_cast<std::int32_t>(sequence.residues.size()) + 1;
    sequence.residues += Repeated(RandomResidues(static_cast<std::size_t>(period), nextSeed++), copies);
    sequence.repeats.push_back({first, static_cast<std::int32_t>(sequence.residues.size()), period});
    sequence.residues += RandomResidues(flankLength, nextSeed++);
  }
  return sequence;
}

}  // namespace mirel::test
