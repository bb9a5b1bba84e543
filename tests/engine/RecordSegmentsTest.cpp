/*
 * Checks how a text becomes segments of residues with offsets, or is refused as a whole at one
 * character. Accepted texts go through a table under the three treatments, and
 * UnskippedCharacterCount must agree with the length that SegmentRecord gives. Refused texts are
 * checked for message, character and position, and must leave no segments behind.
 */
#include "engine/analysis/RecordSegments.h"

#include <gtest/gtest.h>

namespace mirel {
namespace {

using Segments = std::vector<std::pair<std::int32_t, std::string>>;

struct SegmentCase {
  const char* why;
  std::string text;
  std::string dataType;
  UnscorableTreatment treatment;
  Segments expected;  // offset and residues of each segment
  std::int64_t length;
};

class SegmentRecordCase : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentRecordCase, SplitsAndCountsRecordPositions) {
  const SegmentCase& c = GetParam();
  const RecordSegments record = SegmentRecord(c.text, FindDataType(c.dataType), c.treatment);
  ASSERT_TRUE(record.IsValid()) << c.why;
  Segments actual;
  // Offsets and residues are copied into pairs so that one comparison covers number, order and
  // content of the segments.
  for (const SequenceSegment& s : record.segments) actual.emplace_back(s.offset, s.workSequence.Residues());
  EXPECT_EQ(actual, c.expected) << c.why;
  EXPECT_EQ(record.length, c.length) << c.why;
  // As the command counts them before the analysis, for its progress.
  EXPECT_EQ(UnskippedCharacterCount(c.text), c.length) << c.why;
}

constexpr auto kSplit = UnscorableTreatment::Split;
constexpr auto kRefuse = UnscorableTreatment::Refuse;
constexpr auto kScore = UnscorableTreatment::Score;

// An offset is the number of counted characters before the segment: in acNNNgt two letters and
// three Ns precede gt, so it starts at 5. In mkv*lxJbOU the star takes offset 3 and J takes 6,
// which puts LX at 4 and B at 7. The scored row has a run of exactly kCutNRun Ns, so that length
// already cuts, while nn and the N in gNt stay residues. Its 8 characters before the run and 5
// after it give 13 + kCutNRun.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentRecordCase,
    ::testing::Values(
        SegmentCase{"a clean record is one segment", "ACGT\nacgt\n", "DNA", kRefuse, {{0, "acgtacgt"}}, 8},
        SegmentCase{"an N run splits and takes positions", "acNNNgt", "DNA", kSplit, {{0, "ac"}, {5, "gt"}}, 7},
        SegmentCase{"digits and line breaks count for nothing, gaps do", "NNac\n12 gt-\r\n", "DNA", kSplit,
                    {{2, "acgt"}}, 7},
        SegmentCase{"IUPAC codes and dots split", "aRYkM.c", "DNA", kSplit, {{0, "a"}, {6, "c"}}, 7},
        SegmentCase{"a record of Ns alone has no segment", "NNNN\n", "DNA", kSplit, {}, 4},
        SegmentCase{"T splits an RNA record", "acgtacgu", "RNA", kSplit, {{0, "acg"}, {4, "acgu"}}, 8},
        SegmentCase{"protein: stops and J, O, U split, X and B are residues", "mkv*lxJbOU", "Protein", kSplit,
                    {{0, "MKV"}, {4, "LX"}, {7, "B"}}, 10},
        SegmentCase{"score: ambiguity codes and short N runs are residues between runs of letters, a long N run cuts",
                    "ACnnGT\nrY" + std::string(kCutNRun, 'N') + "ac\ngNt", "DNA", kScore,
                    {{0, "acnngtry"}, {8 + kCutNRun, "acgnt"}}, 13 + kCutNRun}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(SegmentRecord, RefusedWithTheMessageOfASingleInputTextAndThePlace) {
  struct RefusedCase {
    const char* text;
    const char* dataType;
    UnscorableTreatment treatment;
    char character;
    std::int64_t position;  // skipped characters count for nothing, characters split at do
  };
  // In the last row a, c, N, N, the dash, g and t count as 1 to 7, so the escape character is at
  // 8. A character of several bytes is reported by its first byte, as \xC3 at 4.
  for (const RefusedCase& c :
       {RefusedCase{"acgtNacgt", "DNA", kRefuse, 'N', 5}, RefusedCase{"acgu", "DNA", kRefuse, 'u', 4},
        RefusedCase{"MKV*", "Protein", kRefuse, '*', 4}, RefusedCase{"12 ac\r\n 34 g-t", "DNA", kRefuse, '-', 4},
        // Splitting is for characters a sequence may hold, not for damage.
        RefusedCase{"acg#t", "DNA", kSplit, '#', 4}, RefusedCase{"acg\ft", "DNA", kSplit, '\f', 4},
        RefusedCase{"acg\xC3\xA9t", "DNA", kSplit, '\xC3', 4}, RefusedCase{"MK+V", "Protein", kSplit, '+', 3},
        RefusedCase{"ac\n12 NN-\ngt\x1B[2J", "DNA", kSplit, '\x1B', 8}}) {
    const RecordSegments record = SegmentRecord(c.text, FindDataType(c.dataType), c.treatment);
    EXPECT_FALSE(record.IsValid()) << c.text;
    // The refusing treatment may stop earlier, at the first N of the last row for instance, yet
    // the message must be the same: it depends on the data type, not on the character.
    EXPECT_EQ(record.invalidInputMessage, SegmentRecord(c.text, FindDataType(c.dataType), kRefuse).invalidInputMessage) << c.text;
    // Segments completed before the refused character are not handed out either.
    EXPECT_TRUE(record.segments.empty()) << c.text;
    EXPECT_EQ(record.refusedCharacter, c.character) << c.text;
    EXPECT_EQ(record.refusedPosition, c.position) << c.text;
  }
}

}  // namespace
}  // namespace mirel
