/*
 * Checks SegmentRecord when it must refuse what it can't score: which characters each data type
 * accepts, which it skips, how letters are written, and which message a refusal carries.
 * NormaliseInput folds the segmented record into one string or one message, so a table row needs
 * just an input, a data type and an expected string. The tests after the table cover bytes above
 * 127 and a refusal that comes late in a long input.
 */
#include "engine/analysis/RecordSegments.h"

#include <gtest/gtest.h>

namespace mirel {
namespace {

const std::string kDnaMessage =
    "INVALID INPUT DATA! \nFor DNA sequences,\n a, t, c, g  or  A, T, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation.";
const std::string kRnaMessage =
    "INVALID INPUT DATA! \nFor RNA sequences,\n a, u, c, g  or  A, U, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation.";
const std::string kProteinMessage =
    "INVALID INPUT DATA! \nFor protein sequences, \n"
    " a, r, n, d, c, q, e, g, h, i, l, k, m, f, p, s, t, w, y, v, b, z, x or \n"
    " A, R, N, D, C, Q, E, G, H, I, L, K, M, F, P, S, T, W, Y, V, B, Z, X are acceptable characters! \n"
    " Numbers are also acceptable for notation.";

// A single input text's normalisation: refused at the first character that
// the data type does not accept, or all its residues as one work sequence.
struct Normalisation {
  // An accepted input gives at least the leading '0', so an empty string here goes with a refusal.
  // The table relies on that to mark its rejected rows.
  std::string workSequence;
  std::string invalidInputMessage;
  bool IsValid() const { return invalidInputMessage.empty(); }
};

Normalisation NormaliseInput(std::string_view input, const std::string& dataType) {
  RecordSegments record = SegmentRecord(input, FindDataType(dataType), UnscorableTreatment::Refuse);
  if (!record.IsValid()) return {"", record.invalidInputMessage};
  // A refusing run has nowhere to split. A second segment would be lost without this check,
  // because the next line reads the first one alone.
  EXPECT_LE(record.segments.size(), 1u);
  // An input without residues may have no segment and then gives "0" alone, as "12 \t\r\n" does
  // for Protein, while "Ac Gt 12\r\n" gives "0acgt" for DNA.
  return {"0" + std::string(record.segments.empty() ? "" : record.segments[0].workSequence.Residues()), ""};
}

struct Case {
  std::string input;
  std::string dataType;
  std::string workSequence;  // empty: rejected with the data type's message
};

class NormaliseCase : public ::testing::TestWithParam<Case> {};

TEST_P(NormaliseCase, GivesWorkSequenceOrMessage) {
  const Case& c = GetParam();
  const Normalisation result = NormaliseInput(c.input, c.dataType);
  if (c.workSequence.empty()) {
    // A data type other than exactly "DNA" or "RNA" falls through to the protein message, so a
    // rejected row has to spell its type in that case.
    const std::string& expected =
        c.dataType == "DNA" ? kDnaMessage : c.dataType == "RNA" ? kRnaMessage : kProteinMessage;
    EXPECT_FALSE(result.IsValid());
    EXPECT_EQ(result.invalidInputMessage, expected);
  } else {
    EXPECT_TRUE(result.IsValid());
    EXPECT_EQ(result.workSequence, c.workSequence);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, NormaliseCase,
    ::testing::Values(Case{"ACGT", "DNA", "0acgt"}, Case{"Ac Gt 12\r\n", "DNA", "0acgt"},
                      Case{"a\tc\n0123456789g", "DNA", "0acg"}, Case{"acgu", "DNA", ""},
                      Case{"ACGU", "RNA", "0acgu"}, Case{"acgt", "RNA", ""},
                      Case{"mkvb", "Protein", "0MKVB"}, Case{"BZX bzx", "Protein", "0BZXBZX"},
                      Case{"AJ", "Protein", ""}, Case{"ao", "Protein", ""}, Case{"U", "Protein", ""},
                      Case{"A*", "Protein", ""}, Case{"acgt\f", "DNA", ""}, Case{"acgt\v", "DNA", ""},
                      Case{"ac-gt", "DNA", ""}, Case{"", "DNA", "0"}, Case{"12 \t\r\n", "Protein", "0"},
                      Case{"acgt!", "dna", "0"}, Case{"anything at all \xff", "protein", "0"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(NormaliseInput, RejectsEveryHighByteForEveryType) {
  for (const char* type : {"DNA", "RNA", "Protein"}) {
    for (int byte = 128; byte < 256; ++byte) {
      // The 'a' is a letter of all three types, so a refusal can come from the high byte alone.
      // Where char is signed the byte becomes negative, and it must be refused all the same.
      const std::string input = std::string("a") + static_cast<char>(byte);
      EXPECT_FALSE(NormaliseInput(input, type).IsValid()) << type << " " << byte;
    }
  }
}

TEST(NormaliseInput, FirstRejectedCharacterDropsEverythingBuiltSoFar) {
  // By the time x turns up, 10000 letters have been accepted. The input is still refused as a
  // whole, not cut short at x.
  const Normalisation result = NormaliseInput(std::string(10000, 'a') + "x" + "acgt", "DNA");
  EXPECT_TRUE(result.workSequence.empty());
  EXPECT_EQ(result.invalidInputMessage, kDnaMessage);
}

}  // namespace
}  // namespace mirel
