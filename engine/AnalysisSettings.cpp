/*
 * Answers score questions from the fixed match, mismatch and indel numbers for DNA and RNA, and
 * from the matrix for any other type, gaps included.
 */
#include "AnalysisSettings.h"

#include "BuiltinMatrices.h"

namespace mirel {

AnalysisSettings::AnalysisSettings() : m_nMatrix(Pam120Matrix()) {}

bool IsNucleotideType(const std::string& dataType) { return dataType == "DNA" || dataType == "RNA"; }

std::int32_t PairScore(const AnalysisSettings& settings, char a, char b) {
  if (IsNucleotideType(settings.m_strDataType)) return a == b ? settings.m_nMatch : settings.m_nMismatch;
  return MatrixEntry(settings.m_nMatrix, SymbolCode(a), SymbolCode(b));
}

std::int32_t GapScoreUp(const AnalysisSettings& settings, char a) {
  if (IsNucleotideType(settings.m_strDataType)) return settings.m_nIndelUp;
  // The gap is the residue's entry against '*': 'C' reads row 2, column 26, element 2 * 27 + 26 =
  // 80.
  return MatrixEntry(settings.m_nMatrix, SymbolCode(a), kStopCode);
}

std::int32_t GapScoreLeft(const AnalysisSettings& settings, char b) {
  if (IsNucleotideType(settings.m_strDataType)) return settings.m_nIndel;
  // Here '*' is the row, so 'C' reads element 26 * 27 + 2 = 704, which may differ from the upward
  // gap.
  return MatrixEntry(settings.m_nMatrix, kStopCode, SymbolCode(b));
}

}  // namespace mirel
