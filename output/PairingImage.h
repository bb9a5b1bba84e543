#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "mirel/Analysis.h"

namespace mirel {

// Which residue pairs score above 0, looked up without a call per pair.
class PositivePairs {
 public:
  explicit PositivePairs(const AnalysisSettings& settings);
  bool Pair(char a, char b) const { return m_positive[Index(a) * kLetters + Index(b)]; }

 private:
  static constexpr std::size_t kLetters = 26;
  // Residues are letters, in either case.
  static std::size_t Index(char residue) { return static_cast<std::size_t>((residue & 0x1F) - 1); }
  std::array<bool, kLetters * kLetters> m_positive{};
};

// The self-alignment of a region's letters as a square grey PNG of `pixels`
// a side, as a data URI: above the diagonal each pixel is shaded by the
// share of its residue pairs that score above 0 (from at most a few hundred
// rows and columns, so that long regions cost no more than short ones);
// below it the image is white.
std::string PairingImage(std::string_view letters, const PositivePairs& positive, std::size_t pixels);

}  // namespace mirel
