#include "ScoringScheme.h"

namespace mirel {

ScoringScheme ResolveScoring(const AnalysisSettings& settings) {
  // Residues stand in lower case for nucleotides and upper case for protein.
  const char base = IsNucleotideType(settings.m_strDataType) ? 'a' : 'A';
  const auto residue = [base](int code) { return static_cast<char>(base + code); };

  ScoringScheme scheme;
  scheme.granularity = settings.m_nGranularity;
  for (int a = 0; a < 26; ++a) {
    for (int b = 0; b < 26; ++b) MatrixEntry(scheme.pair, a, b) = PairScore(settings, residue(a), residue(b));
    scheme.gapUp[static_cast<std::size_t>(a)] = GapScoreUp(settings, residue(a));
    scheme.gapLeft[static_cast<std::size_t>(a)] = GapScoreLeft(settings, residue(a));
  }
  return scheme;
}

}  // namespace mirel
