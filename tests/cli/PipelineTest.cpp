/*
 * Runs whole mirel command lines over several records or files and checks what holds across them:
 * output in input order, the exit code, replacement of the output file, progress, plots and
 * refused options. Fasta builds the inputs, and the results are read back from standard output or
 * from a scratch folder. Repeats planted at known periods serve as the expected answer where one
 * is needed; elsewhere two runs that must agree are compared with each other. The tests that write
 * files also check that a failed run leaves the folder as it was.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Fixtures.h"
#include "ScratchDir.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

using test::kWorkedExample;
using test::RunMirel;


// Each record's letters go on a single line, and names are written as given, so a name may hold a
// space or markup characters.
std::string Fasta(const std::vector<std::pair<std::string, std::string>>& records) {
  std::string text;
  for (const auto& [name, residues] : records) text += ">" + name + "\n" + residues + "\n";
  return text;
}

TEST(Pipeline, AllFindsThreeSeparatedRepeatsWithTheirPeriods) {
  const test::SyntheticSequence sequence = test::SeparatedRepeats({{7, 8}, {13, 6}, {23, 5}}, 300, 11);
  const auto r = RunMirel("--all --format tsv --units", Fasta({{"synthetic", sequence.residues}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Region start -> unit lengths.
  std::map<int, std::map<int, int>> unitLengths;
  std::istringstream lines(r.out);
  std::string line;
  // Skips the header line.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    int start = 0, end = 0, score = 0, units = 0, unit = 0, unitStart = 0, unitEnd = 0, unitLength = 0;
    double mean = 0;
    // Reads the first ten columns of a unit row, up to the unit's length, and leaves the rest.
    // Splitting at white space works because the record's name has no spaces and none of these
    // columns is empty.
    fields >> name >> start >> end >> score >> units >> mean >> unit >> unitStart >> unitEnd >> unitLength;
    ++unitLengths[start][unitLength];
  }
  // Guards the iterator below, which is advanced once per planted repeat. The map is ordered by
  // region start, so the pairing relies on the planted repeats being listed by position.
  ASSERT_EQ(unitLengths.size(), 3u) << r.out;
  auto region = unitLengths.begin();
  for (const test::PlantedRepeat& planted : sequence.repeats) {
    const auto& lengths = (region++)->second;
    // The most frequent length stands for the period, since units at the region's ends or across a
    // gap may be shorter or longer. Counts of 1 for length 6 and 7 for length 7 give 7.
    const auto common = std::max_element(lengths.begin(), lengths.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(common->first, planted.period);
  }
}

TEST(Pipeline, OutputFollowsInputOrderWhateverTheThreads) {
  // Long records first, so that later ones finish earlier on other threads.
  std::vector<std::pair<std::string, std::string>> records;
  for (int k = 0; k < 24; ++k) {
    // The first four records have 120 * 7 + 40 = 880 letters; the others have 3 to 7 copies and so
    // 61 to 89.
    const int copies = k < 4 ? 120 : 3 + k % 5;
    std::string unit = "acgtta";
    unit += "acgt"[k % 4];
    records.emplace_back(std::string(1, 'r').append(std::to_string(k)),
                         test::Repeated(unit, copies) + test::RandomResidues(40, static_cast<std::uint32_t>(k)));
  }
  const std::string fasta = Fasta(records);
  const auto one = RunMirel("--threads 1 --format json", fasta);
  const auto four = RunMirel("--threads 4 --format json", fasta);
  ASSERT_EQ(one.exitCode, 0);
  EXPECT_EQ(four.out, one.out);
  std::size_t at = 0;
  for (const auto& [name, residues] : records) {
    // The search resumes where the last name was found, so a record out of order is not found at
    // all. The closing quote keeps r1 from matching r10.
    const std::size_t found = four.out.find(std::string("\"name\":\"").append(name).append("\""), at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }
}

TEST(Pipeline, FailedWriteLeavesNoFileAndKeepsTheOldOne) {
  test::ScratchDir dir;
  const std::string input = dir.Write("in.fa", Fasta({{"a", test::Repeated(kWorkedExample, 40)}}));
  const std::string out = dir.Quoted("out.tsv");

  // The output grows past the file size limit (in blocks of at least 512 bytes).
  const auto tooBig = test::RunMirelAfter("ulimit -f 2;", "--format tsv --units -o " + out + " " + input);
  EXPECT_EQ(tooBig.exitCode, 2);
  EXPECT_NE(tooBig.err.find("cannot write " + (dir.Path() / "out.tsv").string()), std::string::npos) << tooBig.err;
  EXPECT_FALSE(dir.Exists("out.tsv"));
  EXPECT_EQ(dir.FileCount(), 1u);  // the input alone: no temporary file either

  // The same failure again with a file already in place: the new output may take the old one's
  // name only once it is complete.
  dir.Write("out.tsv", "older results\n");
  EXPECT_EQ(test::RunMirelAfter("ulimit -f 2;", "--format tsv --units -o " + out + " " + input).exitCode, 2);
  EXPECT_EQ(dir.Read("out.tsv"), "older results\n");
  EXPECT_EQ(dir.FileCount(), 2u);

  const auto written = RunMirel("--format tsv -o " + out + " " + input);
  EXPECT_EQ(written.exitCode, 0);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(dir.Read("out.tsv").substr(0, 7), "record\t");

  EXPECT_EQ(RunMirel("-o " + dir.Quoted("no/such/folder/out") + " " + input).exitCode, 2);
  // Devices are written in place, never replaced by a file.
  EXPECT_EQ(RunMirel("-o /dev/full " + input).exitCode, 2);
  EXPECT_EQ(RunMirel("-o /dev/null " + input).exitCode, 0);
  // A finished file renamed over the device would leave a regular file here.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(Pipeline, ExitCodeOfTheWorstRecordWhileTheOthersAreReported) {
  // With 270 letters this record needs a working buffer above 8K, while the 26 letters of the
  // worked example fit.
  const std::string big = test::Repeated("acgtacgtt", 30);
  struct ExitCase {
    const char* why;
    std::string fasta;
    std::string options;
    int expected;
  };
  // The exit code is 1 for a refused record and 3 for one short of memory, and the highest wins
  // whatever the order. Record b comes last in every case, so its row shows that the run went on
  // after the failure.
  for (const ExitCase& c :
       {ExitCase{"all reported", Fasta({{"a", kWorkedExample}, {"b", kWorkedExample}}), "", 0},
        ExitCase{"one refused", Fasta({{"a", kWorkedExample}, {"n", "acNNgt"}, {"b", kWorkedExample}}), "", 1},
        ExitCase{"one short of memory", Fasta({{"a", kWorkedExample}, {"big", big}, {"b", kWorkedExample}}),
                 "--max-buffer 8K", 3},
        ExitCase{"short of memory outweighs refused",
                 Fasta({{"n", "acNNgt"}, {"big", big}, {"b", kWorkedExample}}), "--max-buffer 8K", 3}}) {
    const auto r = RunMirel("--format bed " + c.options, c.fasta);
    EXPECT_EQ(r.exitCode, c.expected) << c.why;
    EXPECT_NE(r.out.find("b\t1\t25\t"), std::string::npos) << c.why << ": " << r.out;
  }
  const auto r = RunMirel("--format bed --max-buffer 8K", Fasta({{"big", big}}));
  EXPECT_NE(r.err.find("record 1 (big): --max-buffer limit reached: a working buffer of "), std::string::npos)
      << r.err;
}

TEST(Pipeline, ProgressOnRequestEndsWithEverythingDone) {
  const auto r = RunMirel("--progress --format bed", Fasta({{"a", kWorkedExample}, {"b", "acgt"}}));
  EXPECT_EQ(r.exitCode, 0);
  // Not a terminal: plain lines, the last one with every record done.
  EXPECT_NE(r.err.find("] 100%  2/2 records  30/30 residues\n"), std::string::npos) << r.err;
  // An escape character would start a terminal control sequence, which has no place in a log.
  EXPECT_EQ(r.err.find('\033'), std::string::npos);
  EXPECT_EQ(RunMirel("--format bed", Fasta({{"a", kWorkedExample}})).err, "");
}

TEST(Pipeline, PlotIsAnSvgPerRecord) {
  test::ScratchDir dir;
  const auto r = RunMirel("--plot " + dir.Quoted("plot.svg"),
                          Fasta({{"first<&>", kWorkedExample}, {"second", test::Repeated("acgtt", 8)}}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string svg = dir.Read("plot.svg");
  // A search from the back limited to position 0 matches only at the start of the text.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // The name must be escaped, or its < and & would break the XML.
  EXPECT_NE(svg.find(">first&lt;&amp;&gt;  (26 positions, 1 region)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">second  (40 positions, 1 region)</text>"), std::string::npos);
  // One path per region and a line of letters per unit.
  std::size_t paths = 0;
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++paths;
  EXPECT_EQ(paths, 2u);
  // Letters are placed one by one, 7 apart, so the four of a unit stand at 0, 7, 14 and 21.
  EXPECT_NE(svg.find("fill=\"#59a14f\"><text x=\"0\">c</text><text x=\"7\">g</text><text x=\"14\">a</text>"
                     "<text x=\"21\">t</text></g>"),
            std::string::npos);
}

TEST(Pipeline, NewOptionsRefuseBadValues) {
  // Units are refused without TSV, as the report is the default format. The last value is a whole
  // number, but too large for 32 bits.
  for (const char* arguments : {"--format xml", "--units", "--format bed --units", "--min-score 0",
                                "--on-invalid drop", "--threads 0", "--plot", "--max-period -1",
                                "--max-period 1.5", "--max-period ten", "--max-period 99999999999"}) {
    const auto r = RunMirel(arguments, kWorkedExample);
    EXPECT_EQ(r.exitCode, 2) << arguments;
    // Options are checked before any result is printed.
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_FALSE(r.err.empty()) << arguments;
    if (std::string(arguments).starts_with("--max-period")) {
      EXPECT_NE(r.err.find("--max-period"), std::string::npos) << r.err;
    }
  }
}

// A limit at least as long as the record is no limit: every repeat as the
// whole triangle gives it.
TEST(Pipeline, MaxPeriodBeyondTheRecordChangesNothing) {
  const test::SyntheticSequence sequence = test::SeparatedRepeats({{7, 8}, {31, 4}, {3, 20}}, 200, 5);
  const std::string fasta = Fasta({{"s", sequence.residues}});
  const auto unlimited = RunMirel("--all --max-period 0 --format tsv --units", fasta);
  const auto beyond = RunMirel("--all --max-period " + std::to_string(sequence.residues.size()) + " --format tsv --units", fasta);
  ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err;
  // The limit's column is the last but one, before the E-value.
  const auto withoutLimitColumn = [](const std::string& tsv) {
    std::string rows;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t evalue = line.rfind('\t');
      // Cuts out what lies between the last two tabs: a line ending in 96.0, 500 and 1e-05 keeps
      // 96.0 and 1e-05. The column has to go because it shows the limit, which differs between the
      // runs.
      rows += line.substr(0, line.rfind('\t', evalue - 1)) + line.substr(evalue) + '\n';
    }
    return rows;
  };
  EXPECT_EQ(withoutLimitColumn(beyond.out), withoutLimitColumn(unlimited.out));
  // A second newline means a row below the header; without one, two empty results would agree and
  // prove nothing.
  EXPECT_NE(unlimited.out.find('\n', unlimited.out.find('\n') + 1), std::string::npos) << "no repeat found";
}

// Several files: their records in order, each file's own kind of input.
TEST(Pipeline, SeveralFilesInOrder) {
  test::ScratchDir dir;
  const std::string first = dir.Write("first.fa", Fasta({{"a", kWorkedExample}, {"b", "acgacgacg"}}));
  // This file has no header line, so its record is named after the file, without the extension.
  const std::string second = dir.Write("plain.txt", kWorkedExample);
  const auto r = RunMirel("--format tsv " + first + " " + second);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line, names;
  std::getline(lines, line);
  while (std::getline(lines, line)) names += line.substr(0, line.find('\t')) + " ";
  // One name per row: without --all a record gives its best region alone.
  EXPECT_EQ(names, "a b plain ");
}

// A damaged file after good records: nothing is written to -o, and a
// previous file stays as it was.
TEST(Pipeline, FileDamagedPartWayLeavesNoOutput) {
  test::ScratchDir dir;
  std::string records;
  // Enough records that the cut at three quarters of the packed file comes long after the first
  // good ones, so results may already be waiting when the error appears.
  for (int k = 0; k < 3000; ++k) records += ">r" + std::to_string(k) + "\n" + test::Repeated("acgtt", 20) + "\n";
  dir.WriteGzip("whole.gz", records);
  const std::string packed = dir.Read("whole.gz");
  const std::string damaged = dir.Write("damaged.gz", packed.substr(0, packed.size() * 3 / 4));
  const std::string output = dir.Write("out.tsv", "earlier\n");
  const auto r = RunMirel("--format tsv -o " + output + " " + damaged);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot decompress"), std::string::npos) << r.err;
  // The results gathered before the damage must not replace the earlier file.
  EXPECT_EQ(dir.Read("out.tsv"), "earlier\n");
}

}  // namespace
}  // namespace mirel
