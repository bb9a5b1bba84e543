// A repeat's period, consensus and identity, from the units laid on the
// unit alignment's path.
#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "mirel/Analysis.h"

namespace mirel {
namespace {

struct ProfileCase {
  const char* why;
  const char* record;
  std::int32_t period;
  const char* consensus;
  double identity;
};

class RepeatProfile : public testing::TestWithParam<ProfileCase> {};

TEST_P(RepeatProfile, FromTheUnitsOnThePath) {
  const ProfileCase& c = GetParam();
  test::RecordingSink sink;
  const RecordAnalysis analysis = AnalyseRecord(c.record, {}, {}, sink);
  ASSERT_EQ(analysis.repeats.size(), 1u);
  const FoundRepeat& repeat = analysis.repeats[0];
  EXPECT_EQ(repeat.period, c.period) << c.why;
  EXPECT_EQ(repeat.consensus, c.consensus) << c.why;
  EXPECT_NEAR(repeat.identity, c.identity, 0.05) << c.why;
  if (c.period > 0) {
    EXPECT_DOUBLE_EQ(repeat.Copies(), static_cast<double>(repeat.letters.size()) / c.period) << c.why;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatProfile,
    testing::Values(
        ProfileCase{"exact copies", "gcgatcgatcgatcgatcgatta", 4, "cgat", 100.0},
        // Units cgat cgat cgat cgt cgat cgat c: the short unit lacks a letter,
        // which costs no letter its agreement.
        ProfileCase{"a deletion in one unit", "ccgatcgatcgatcgtcgatcgatcc", 4, "cgat", 100.0},
        // The third unit holds an extra g: 55 of the 56 letters agree.
        ProfileCase{"an insertion in one unit stays out of the consensus",
                    "ttagcatgctaagcatgctaagcagtgctaagcatgctaagcatgctaagcatgctacc", 9, "taagcatgc", 98.2},
        ProfileCase{"a substitution in one unit", "ggacgttaacgttaacgttaacgataacgttaacgttacc", 6, "acgtta", 97.2},
        // The first unit, whose letters make the first columns, lacks the a.
        ProfileCase{"a deletion in the first unit", "ggcgtcgatcgatcgatcgatcgattt", 4, "cgat", 100.0},
        ProfileCase{"no repeat: no letter", "ac", 0, "", 0.0}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace mirel
