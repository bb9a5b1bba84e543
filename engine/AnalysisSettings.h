#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// Every parameter of an analysis. The numbers may hold any signed 32-bit
// values; the stages never assume the parameters dialog's ranges.
struct AnalysisSettings {
  std::int32_t m_nGranularity = -1;
  std::int32_t m_nMatch = 6;
  std::int32_t m_nMismatch = -10;
  std::int32_t m_nIndel = -10;    // move along a row; printed as INDEL
  std::int32_t m_nIndelUp = -10;  // move from the row above; always equals m_nIndel
  ScoreMatrix m_nMatrix;          // the table that m_strMatrixName names
  std::string m_strMatrixName = "PAM120";
  std::string m_strDataType = "DNA";
  std::string m_strMatrixFile = "matrix.txt";

  AnalysisSettings();
};

bool IsNucleotideType(const std::string& dataType);  // "DNA" or "RNA", exactly

// The only way the alignment stages read scores. a is the residue of the
// table row, b that of the table column; both are normalised residues.
std::int32_t PairScore(const AnalysisSettings& settings, char a, char b);
std::int32_t GapScoreUp(const AnalysisSettings& settings, char a);
std::int32_t GapScoreLeft(const AnalysisSettings& settings, char b);

}  // namespace mirel
