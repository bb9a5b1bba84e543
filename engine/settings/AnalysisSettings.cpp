/*
 * Chooses scores by kind of sequence: nucleotide settings use the plain numbers, and any other
 * data type name, an unknown one included, uses the matrix.
 */
#include "mirel/Settings.h"

namespace mirel {

// Requires kDefaultMatrixName to name a built-in matrix, since the lookup's result is dereferenced
// directly.
AnalysisSettings::AnalysisSettings() : m_nMatrix(*FindBuiltinMatrix(kDefaultMatrixName)) {}

std::int32_t PairScore(const AnalysisSettings& settings, char a, char b) {
  if (settings.IsNucleotide()) return a == b ? settings.m_nMatch : settings.m_nMismatch;
  return MatrixEntry(settings.m_nMatrix, SymbolCode(a), SymbolCode(b));
}

std::int32_t GapScoreUp(const AnalysisSettings& settings, char a) {
  if (settings.IsNucleotide()) return settings.m_nIndelUp;
  // For 'C' this reads index 2 * 27 + 26 = 80, whereas GapScoreLeft reads 26 * 27 + 2 = 704.
  return MatrixEntry(settings.m_nMatrix, SymbolCode(a), kStopCode);
}

std::int32_t GapScoreLeft(const AnalysisSettings& settings, char b) {
  if (settings.IsNucleotide()) return settings.m_nIndel;
  return MatrixEntry(settings.m_nMatrix, kStopCode, SymbolCode(b));
}

}  // namespace mirel
