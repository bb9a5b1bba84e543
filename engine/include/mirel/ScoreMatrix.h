#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The substitution matrix as the engine and the matrix-file reader both hold
// it; it depends on nothing else.
namespace mirel {

// Scores of residue r (row) against residue k (column), stored row by row and
// indexed by symbol code: 'A'..'Z' are 0..25 and '*' is 26.
inline constexpr int kSymbolCount = 27;
inline constexpr int kStopCode = 26;
using ScoreMatrix = std::array<std::int32_t, kSymbolCount * kSymbolCount>;

// Symbol code of an upper-case letter or '*'.
constexpr int SymbolCode(char symbol) { return symbol == '*' ? kStopCode : symbol - 'A'; }

constexpr std::int32_t& MatrixEntry(ScoreMatrix& matrix, int row, int column) {
  return matrix[static_cast<std::size_t>(row * kSymbolCount + column)];
}
constexpr std::int32_t MatrixEntry(const ScoreMatrix& matrix, int row, int column) {
  return matrix[static_cast<std::size_t>(row * kSymbolCount + column)];
}

}  // namespace mirel
