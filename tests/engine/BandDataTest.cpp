// The band data of a genome-long sequence, filled in shares on several
// threads, against the same filled on one.
#include "engine/fast/BandData.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mirel/Analysis.h"

namespace mirel::fast {
namespace {

struct BandDataCase {
  const char* type;
  const char* matrix;  // none for nucleotides, scored by equality
  const char* letters;
};

TEST(BandData, FilledOnSeveralThreadsAsOnOne) {
  const BandDataCase cases[] = {
      {"DNA", "", "acgtn"},
      {"Protein", "BLOSUM62", "ACDEFGHIKLMNPQRSTVWYX"},
  };
  std::mt19937 random(25);
  for (const BandDataCase& c : cases) {
    AnalysisSettings settings;
    settings.m_strDataType = c.type;
    if (*c.matrix != '\0') settings.m_nMatrix = *FindBuiltinMatrix(c.matrix);
    const std::string letters = c.letters;
    std::string residues(3'200'017, ' ');
    for (char& residue : residues)
      residue = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    const WorkSequence sequence(residues);
    const ScoringScheme scoring = ResolveScoring(settings);

    const BandData one = PrepareBandData(sequence, scoring, 16, 1);
    for (const int threads : {2, 3, 8}) {
      const BandData several = PrepareBandData(sequence, scoring, 16, threads);
      EXPECT_TRUE(several.columnCode == one.columnCode) << c.type << ", " << threads << " threads";
      EXPECT_TRUE(several.columnLeft == one.columnLeft) << c.type << ", " << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace mirel::fast
