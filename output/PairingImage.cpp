#include "PairingImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "PngImage.h"

namespace mirel {
namespace {

constexpr std::size_t kMaxBins = 140;
constexpr std::size_t kSampledLetters = 600;  // rows and columns read, at most

constexpr std::uint8_t kBelowDiagonal = 255;  // the page
constexpr std::uint8_t kUnshaded = 250;       // the triangle's ground
constexpr std::uint8_t kFullShade = 170;

// Share of residue pairs with a positive score in each bin of the triangle.
std::vector<double> PairingShares(std::string_view letters, const PositivePairs& positive, std::size_t bins) {
  const std::size_t n = letters.size();
  const std::size_t stride = std::max<std::size_t>(1, n / kSampledLetters);
  std::vector<double> shares(bins * bins, 0);
  std::vector<double> total(bins * bins, 0);
  for (std::size_t i = 0; i < n; i += stride) {
    const std::size_t row = i * bins / n;
    for (std::size_t j = i + 1; j < n; j += stride) {
      const std::size_t cell = row * bins + j * bins / n;
      total[cell] += 1;
      if (positive.Pair(letters[i], letters[j])) shares[cell] += 1;
    }
  }
  for (std::size_t k = 0; k < shares.size(); ++k) shares[k] = total[k] > 0 ? shares[k] / total[k] : 0;
  return shares;
}

// Shares below 0.3 are the noise of unrelated letters and stay unshaded; the
// rest take one of four shades, which keeps the image small.
std::uint8_t Shade(double share) {
  if (share < 0.3) return kUnshaded;
  const double level = std::min(3.0, static_cast<double>(static_cast<int>((share - 0.3) / 0.175))) / 3;
  const double darkness = 0.25 + 0.75 * level;
  return static_cast<std::uint8_t>(kUnshaded - darkness * (kUnshaded - kFullShade));
}

}  // namespace

PositivePairs::PositivePairs(const AnalysisSettings& settings) {
  const char first = settings.IsNucleotide() ? 'a' : 'A';
  for (std::size_t a = 0; a < kLetters; ++a)
    for (std::size_t b = 0; b < kLetters; ++b)
      m_positive[a * kLetters + b] = PairScore(settings, static_cast<char>(first + static_cast<char>(a)),
                                               static_cast<char>(first + static_cast<char>(b))) > 0;
}

std::string PairingImage(std::string_view letters, const PositivePairs& positive, std::size_t pixels) {
  const std::size_t bins = std::min(kMaxBins, letters.size());
  const std::vector<double> shares = PairingShares(letters, positive, bins);
  std::vector<std::uint8_t> image(pixels * pixels, kBelowDiagonal);
  for (std::size_t y = 0; y < pixels; ++y) {
    const std::size_t row = y * bins / pixels;
    for (std::size_t x = 0; x < pixels; ++x) {
      const std::size_t column = x * bins / pixels;
      if (column < row) continue;
      // A bin on the diagonal holds pairs only when it spans several letters.
      image[y * pixels + x] = column == row && bins == letters.size() ? kUnshaded : Shade(shares[row * bins + column]);
    }
  }
  return "data:image/png;base64," + Base64(GreyPng(pixels, pixels, image));
}

}  // namespace mirel
