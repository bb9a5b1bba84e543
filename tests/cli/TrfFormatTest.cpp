/*
 * Checks the trf output format from three sides. ReadTrf parses the lines into TrfLine values and
 * reports any breach of the column layout as it goes; the tests then compare those values with the
 * JSON output for the same input, with figures worked out again from the input letters, and with
 * the trf program itself where it is installed. Small inputs with known results cover indels and
 * records without repeats.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cmath>
#include <regex>

#include "ReportedRegions.h"
#include "ScratchDir.h"

namespace mirel {
namespace {

using test::Fields;
using test::Lines;
using test::RunMirel;

// A repeat line of trf -h -ngs, read by its published column layout.
struct TrfLine {
  std::string record;  // the first word of the "@" line above it
  // Positions count from 1, and end is the last letter of the repeat.
  std::int64_t start, end, period;
  double copies;
  // Here matches and indels are whole percentages, not counts.
  std::int64_t consensusSize, matches, indels, score;
  // Percentages of A, C, G and T in that order, rounded down, so they may add up to less than 100.
  std::array<std::int64_t, 4> acgt;
  double entropy;
  // The flanks left and right are empty where the line has ".", which happens when the repeat
  // touches an end of its record.
  std::string consensus, letters, left, right;
};

std::vector<TrfLine> ReadTrf(const std::string& text) {
  static const std::regex kWhole("-?[0-9]+");
  static const std::regex kDecimals1("[0-9]+\\.[0-9]");
  static const std::regex kDecimals2("[0-9]+\\.[0-9][0-9]");
  static const std::regex kLetters("[A-Z*]+|\\.");
  // start, end, period, consensus size, matches, indels, score, A, C, G, T
  static constexpr std::size_t kWholeNumberFields[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<TrfLine> lines;
  std::string record;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with('@')) {
      record = Fields(line.substr(1), ' ').at(0);
      continue;
    }
    const std::vector<std::string> f = Fields(line, ' ');
    // EXPECT is used throughout because the fatal ASSERT macros cannot be used in a function that
    // returns a value. The check after it skips the line, since the indexing below needs all 17
    // fields.
    EXPECT_EQ(f.size(), 17u) << line;
    if (f.size() != 17) continue;
    for (const std::size_t k : kWholeNumberFields)
      EXPECT_TRUE(std::regex_match(f[k], kWhole)) << k << ": " << line;
    EXPECT_TRUE(std::regex_match(f[3], kDecimals1)) << line;
    EXPECT_TRUE(std::regex_match(f[12], kDecimals2)) << line;
    for (std::size_t k = 13; k < 17; ++k) EXPECT_TRUE(std::regex_match(f[k], kLetters)) << k << ": " << line;
    EXPECT_FALSE(record.empty()) << "a repeat before any @ line: " << line;
    // The values follow the declaration order of TrfLine, so the two must change together.
    lines.push_back({record, std::stoll(f[0]), std::stoll(f[1]), std::stoll(f[2]), std::stod(f[3]), std::stoll(f[4]),
                     std::stoll(f[5]), std::stoll(f[6]), std::stoll(f[7]),
                     {std::stoll(f[8]), std::stoll(f[9]), std::stoll(f[10]), std::stoll(f[11])}, std::stod(f[12]),
                     f[13], f[14], f[15] == "." ? "" : f[15], f[16] == "." ? "" : f[16]});
  }
  return lines;
}

std::string Upper(std::string text) {
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Each record's letters in upper case, by name, from a FASTA text.
std::map<std::string, std::string> RecordLetters(const std::string& fasta) {
  std::map<std::string, std::string> records;
  std::string name;
  for (const std::string& line : Lines(fasta)) {
    // Only the header's first word becomes the key, matching the names that ReadTrf takes from the
    // "@" lines.
    if (line.starts_with('>')) name = Fields(line.substr(1), ' ').at(0);
    else records[name] += Upper(line);
  }
  return records;
}

TEST(TrfFormat, ReadsBackAsTheRepeatsTheJsonDescribes) {
  struct TrfCase {
    std::string options;
    std::string fasta;
  };
  const std::string gattaca = "GATTACAGATTACAGATTACAGATTACAGATTACAGATTACAGATTACA";
  for (const TrfCase& c : {TrfCase{"--all", test::PlantedRepeats()},
                           TrfCase{"", ">lower case\n" + std::string("ttgacacacacacacacacacacacacacacgtt") + "\n"},
                           TrfCase{"", ">atStart\nACACACACACACACACACACACACACACACACACACACACGGTCAGT\n"},
                           TrfCase{"", ">atEnd\nCCGT" + gattaca + "\n"},
                           TrfCase{"--type RNA", ">rna\nGAUUACAGAUUACAGAUUACAGAUUACAGAUUACAG\n"},
                           TrfCase{"--type Protein", ">prot\nMKVLAWMKVLAWMKVLAWMKVLAWGGHHE\n"}}) {
    const auto trf = RunMirel(c.options + " --format trf", c.fasta);
    const auto json = RunMirel(c.options + " --format json", c.fasta);
    ASSERT_EQ(trf.exitCode, 0) << c.fasta << trf.err;
    const std::vector<TrfLine> lines = ReadTrf(trf.out);
    const std::map<std::string, std::string> records = RecordLetters(c.fasta);
    // Runs on across all records, so both outputs must list the repeats in the same order.
    std::size_t k = 0;
    const auto document = nlohmann::json::parse(json.out);
    for (const auto& record : document["records"])
      for (const auto& repeat : record["repeats"]) {
        // Stops the test before lines is read past its end when the trf output has too few
        // repeats.
        ASSERT_LT(k, lines.size()) << c.fasta;
        const TrfLine& line = lines[k++];
        const std::string& all = records.at(line.record);
        EXPECT_EQ(line.record, record["name"]);
        EXPECT_EQ(line.start, repeat["start"]);
        EXPECT_EQ(line.end, repeat["end"]);
        EXPECT_EQ(line.score, repeat["score"]);
        EXPECT_EQ(line.period, repeat["period"]);
        EXPECT_EQ(line.consensusSize, line.period);
        EXPECT_EQ(line.consensus, Upper(repeat["consensus"]));
        const auto index = [](std::int64_t k) { return static_cast<std::size_t>(k); };
        EXPECT_EQ(line.letters, all.substr(index(line.start - 1), index(line.end - line.start + 1)));
        // Copies are printed with one decimal, so rounding may move them by 0.05: 36 letters of
        // period 7 are 5.14 copies and read 5.1.
        EXPECT_NEAR(line.copies, static_cast<double>(line.letters.size()) / static_cast<double>(line.period),
                    0.05 + 1e-9);
        EXPECT_EQ(line.matches, std::llround(repeat["identity"].get<double>())) << line.letters;
        EXPECT_LE(line.matches + line.indels, 100);
        // Up to 50 residues on each side.
        const auto before = std::max<std::int64_t>(0, line.start - 51);
        // A start of 60 gives before = 9 and the 50 letters from index 9; a start of 5 gives 0 and
        // just the 4 letters available.
        EXPECT_EQ(line.left, all.substr(index(before), index(line.start - 1 - before)));
        // As end counts from 1, it is also the index of the first letter after the repeat. Near
        // the record's end substr returns what is left, possibly nothing.
        EXPECT_EQ(line.right, all.substr(index(line.end), 50));
        std::array<std::int64_t, 4> counts{};
        for (const char letter : line.letters)
          for (std::size_t n = 0; n < 4; ++n) counts[n] += letter == "ACGT"[n] || (n == 3 && letter == 'U');
        double entropy = 0;
        // Entropy is shared out among the nucleotide letters alone, whereas the percentages below
        // divide by all letters. In the protein unit MKVLAW only A counts, giving 16 percent for A
        // and an entropy of 0.
        const double nucleotides = static_cast<double>(counts[0] + counts[1] + counts[2] + counts[3]);
        for (std::size_t n = 0; n < 4; ++n) {
          EXPECT_EQ(line.acgt[n], counts[n] * 100 / static_cast<std::int64_t>(line.letters.size())) << line.letters;
          const double share = static_cast<double>(counts[n]) / nucleotides;
          // Skips absent letters, whose logarithm would be infinite; with no nucleotides at all
          // the entropy stays 0.
          if (counts[n] > 0) entropy -= share * std::log2(share);
        }
        EXPECT_NEAR(line.entropy, entropy, 0.005 + 1e-9) << line.letters;
      }
    // Catches trf lines that have no counterpart in the JSON.
    EXPECT_EQ(k, lines.size()) << c.fasta;
  }
}

TEST(TrfFormat, IndelsCountTheSkippedAndInsertedLetters) {
  // One copy lacks a letter: 1 of the 41 columns aligned with the copies.
  const auto r = RunMirel("--format trf", ">d\nGATTACAGATTACAGATTCAGATTACAGATTACAGATTACA\n");
  const std::vector<TrfLine> lines = ReadTrf(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  // Percentages are rounded to the nearest whole number: 1 of 41 is 2.4, giving 2, and the
  // remaining 97.6 gives 98.
  EXPECT_EQ(lines[0].indels, 2) << r.out;
  EXPECT_EQ(lines[0].matches, 98) << r.out;
}

// The parser reads trf's own lines too, and where both find the same
// stretch, the fields that the stretch alone decides agree (trf may give
// several periods and consensuses for it).
TEST(TrfFormat, AgreesWithTrfWhereBothFindTheSameStretch) {
  if (std::system("command -v trf > /dev/null 2>&1") != 0) GTEST_SKIP() << "trf is not installed";
  test::ScratchDir dir;
  const std::string input = dir.Write("in.fa", test::PlantedRepeats());
  const std::string theirs = dir.Quoted("theirs.trf");
  // With -ngs trf ends a good run with 253.
  const int status = std::system(("trf " + input + " 2 7 7 80 10 50 500 -h -ngs > " + theirs).c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 253) << status;
  const std::vector<TrfLine> trf = ReadTrf(dir.Read("theirs.trf"));
  const std::vector<TrfLine> mirel = ReadTrf(RunMirel("--all --format trf " + input).out);
  ASSERT_FALSE(trf.empty());
  int same = 0;
  for (const TrfLine& ours : mirel)
    for (const TrfLine& other : trf) {
      // Pairs are matched by record, start and end alone. Period, copies, consensus and score are
      // left uncompared, as they depend on more than the stretch.
      if (ours.record != other.record || ours.start != other.start || ours.end != other.end) continue;
      ++same;
      EXPECT_EQ(ours.letters, other.letters);
      EXPECT_EQ(ours.acgt, other.acgt) << ours.letters;
      // Exact comparison of doubles works here because both were parsed from text with two
      // decimals, and equal text gives equal values.
      EXPECT_EQ(ours.entropy, other.entropy) << ours.letters;
      EXPECT_EQ(ours.left, other.left);
      EXPECT_EQ(ours.right, other.right);
    }
  // Keeps the test from passing without having compared anything. It counts pairs, so a stretch
  // that trf lists with two periods counts twice.
  EXPECT_GE(same, 3);
}

// The output must be wholly empty, so a record without repeats gets no "@" line either.
TEST(TrfFormat, RecordsWithoutRepeatsHaveNoLine) {
  const auto r = RunMirel("--all --format trf", ">none\nACGTTGCA\n>also none\nGGCATCGA\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace mirel
