#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace mirel {

// Letters counted in the order first seen; a column holds few kinds of
// letter, so a list.
using LetterCounts = std::vector<std::pair<char, std::int64_t>>;

inline void CountLetter(LetterCounts& counts, char letter) {
  auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& count) { return count.first == letter; });
  if (it == counts.end()) counts.emplace_back(letter, 1);
  else ++it->second;
}

inline std::int64_t TotalOf(const LetterCounts& counts) {
  std::int64_t total = 0;
  for (const auto& count : counts) total += count.second;
  return total;
}

// The first seen of the most common letters; counts must not be empty.
inline char MostCommonLetter(const LetterCounts& counts) {
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace mirel
