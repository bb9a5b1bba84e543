/*
 * Checks the masked FASTA output against two references, the input itself and the regions that the
 * TSV output reports for the same options. ReadFasta splits both texts into records, Joined merges
 * the regions the way a masked run shows them, and Inside then tells for each position whether it
 * should be masked. Two further tests fix the exact output for a refused record and for input
 * without a header.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "CommandRunner.h"
#include "ReportedRegions.h"

namespace mirel {
namespace {

using test::Fields;
using test::Lines;
using test::Region;
using test::ReportedRegions;
using test::RunMirel;

struct FastaRecord {
  std::string header;
  std::string letters;
  std::vector<std::size_t> lineLengths;
};

// Lines before the first header are dropped. The line lengths are kept beside the joined letters
// so that the wrapping can be checked as well.
std::vector<FastaRecord> ReadFasta(const std::string& text) {
  std::vector<FastaRecord> records;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with('>')) {
      records.push_back({line.substr(1), "", {}});
    } else if (!records.empty()) {
      records.back().letters += line;
      records.back().lineLengths.push_back(line.size());
    }
  }
  return records;
}

// Regions that touch or overlap become one, as a run of masked letters shows them.
std::set<Region> Joined(const std::set<Region>& regions) {
  std::set<Region> joined;
  std::optional<Region> open;
  for (const Region& region : regions) {
    // Ends are inclusive, hence the plus one: 3-10 and 11-20 become 3-20, while 3-10 and 12-20
    // stay apart.
    if (open && std::get<0>(*open) == std::get<0>(region) && std::get<1>(region) <= std::get<2>(*open) + 1) {
      // A region inside the open one ends earlier and must not shorten it: 3-20 followed by 5-9
      // stays 3-20.
      std::get<2>(*open) = std::max(std::get<2>(*open), std::get<2>(region));
      continue;
    }
    if (open) joined.insert(*open);
    open = region;
  }
  // No later region closes the last one, so it is added here; an empty input leaves the result
  // empty.
  if (open) joined.insert(*open);
  return joined;
}

bool Inside(const std::set<Region>& regions, const std::string& name, std::int64_t position) {
  for (const auto& [record, start, end] : regions)
    if (record == name && start <= position && position <= end) return true;
  return false;
}

TEST(MaskedFasta, EqualsTheInputOutsideRepeatsAndMasksExactlyThem) {
  struct MaskCase {
    std::string options;
    std::string fasta;
  };
  const std::string longLines = ">long line\n" + std::string(130, 'g') + "ACACACACACACACACACACACACAC" +
                                std::string(70, 't') + "\n>short lines\nAC\nGT\nACG\n";
  for (const MaskCase& c :
       {MaskCase{"--all", test::PlantedRepeats()}, MaskCase{"--all --min-copies 8", test::PlantedRepeats()},
        MaskCase{"", longLines},
        MaskCase{"", ">lower\nttgacacacacacacacacacacacacacacgtt\n>ends masked\nCGCATCATCATCATCATCATCAT\n"},
        MaskCase{"--on-invalid split", ">gaps\nACGTNNNNCAGCAGCAGCAGCAGCAGNNAC\n"},
        MaskCase{"--type Protein", ">prot one\nMKVLAWMKVLAWMKVLAWMKVLAWGGHHE\n>prot2 two\nPPGPPGPPGPPGPPGPPG\n"}}) {
    const std::vector<FastaRecord> input = ReadFasta(c.fasta);
    const std::set<Region> repeats = Joined(ReportedRegions("tsv", RunMirel(c.options + " --format tsv", c.fasta).out));
    ASSERT_FALSE(repeats.empty()) << c.options << c.fasta;
    const bool protein = c.options.find("Protein") != std::string::npos;
    for (const std::string kind : {"soft", "hard"}) {
      const auto r = RunMirel(c.options + " --mask " + kind, c.fasta);
      EXPECT_EQ(r.exitCode, 0) << c.options << " " << kind << ": " << r.err;
      const std::vector<FastaRecord> masked = ReadFasta(r.out);
      // Stops the test here, because the loop below indexes both lists with the same number.
      ASSERT_EQ(masked.size(), input.size()) << c.options << " " << kind;
      for (std::size_t k = 0; k < input.size(); ++k) {
        const std::string& in = input[k].letters;
        const std::string& out = masked[k].letters;
        EXPECT_EQ(masked[k].header, input[k].header);
        ASSERT_EQ(out.size(), in.size()) << masked[k].header;
        // Full lines hold 60 letters and the last one the rest. Taking one off before the
        // remainder and adding it after makes 120 letters end in a line of 60, not 0; 130 end in
        // 10.
        for (std::size_t line = 0; line < masked[k].lineLengths.size(); ++line)
          EXPECT_EQ(masked[k].lineLengths[line], line + 1 < masked[k].lineLengths.size() ? 60u
                                                                                       : (in.size() - 1) % 60 + 1);
        const std::string name = Fields(input[k].header, ' ').at(0);
        for (std::size_t p = 0; p < in.size(); ++p) {
          const bool repeat = Inside(repeats, name, static_cast<std::int64_t>(p) + 1);
          // Soft masking uses case as its mark and may change the input's, so only the letters are
          // compared here; which of them are masked is checked below by reading the regions back.
          const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
          if (kind == "hard")
            EXPECT_EQ(out[p], repeat ? (protein ? 'X' : 'N') : in[p]) << name << " " << p + 1;
          else
            EXPECT_EQ(upper(out[p]), upper(in[p])) << name << " " << p + 1;
        }
      }
      if (kind == "soft") {
        EXPECT_EQ(ReportedRegions("fasta", r.out), repeats) << c.options;
      }
    }
  }
}

// The refused record makes the exit code 1 but is still written, unmasked, and the record after it
// is still masked. There the letters outside the repeat turn to capitals.
TEST(MaskedFasta, RecordsNotAnalysedStayAsTheyWere) {
  const auto r = RunMirel("--mask soft", ">bad\nACGTXACGT\n>good\nccgatcgatcgatcgtcgatcgatcc\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, ">bad\nACGTXACGT\n>good\nCcgatcgatcgatcgtcgatcgatcC\n");
}

// Hard masking keeps the case of what it leaves: positions 2 to 25 of the 26 become N, and the two
// outer letters stay lower case.
TEST(MaskedFasta, PlainTextTakesTheInputsName) {
  const auto r = RunMirel("--mask hard", "ccgatcgatcgatcgtcgatcgatcc");
  EXPECT_EQ(r.out, ">stdin\ncNNNNNNNNNNNNNNNNNNNNNNNNc\n");
}

}  // namespace
}  // namespace mirel
