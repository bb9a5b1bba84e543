/*
 * Runs the mirel program on small inputs and pins the text of its report, TSV, BED, GFF3 and JSON
 * outputs. Many tests share one worked record whose region runs from 2 to 25, so a change of
 * coordinates, names or scores in one format shows up against the numbers expected of the others.
 * Tabular output is cut into cells by Rows before it is compared. Inputs that leave no region to
 * show go through ExpectNoRegionRows, which repeats the same options and input in one format after
 * another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "Fixtures.h"
#include "ScratchDir.h"

namespace mirel {
namespace {

using test::kData;
using test::Count;
using test::RunMirel;

// The 26 letters are c, then cgat three times, cgt, cgat twice, and cc. The region 2 to 25 leaves
// out the first and last letters; its 24 letters form seven units, of which the fourth, cgt, lacks
// its a and the seventh is a lone c.
const std::string kWorkedFasta = ">chrW worked example\nccgatcgatcgatcgtcgatcgatcc\n";

// Cells by line and tab, with the header line kept as row 0. An empty cell between tabs is kept,
// but std::getline yields nothing after a final tab, so a line ending in an empty cell comes out
// one field short. Empty text gives no rows.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

TEST(OutputFormats, ReportIsTheDesktopReportUnderTheRecordsName) {
  const auto r = RunMirel("--format report", kWorkedFasta);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, ">chrW\n" + test::ReadFile(kData + "/worked-example.report") + "\n");
}

TEST(OutputFormats, ReportOfEveryRepeatHasItsParametersOnce) {
  const std::string worked = test::ReadFile(kData + "/worked-example.report");
  const auto one = RunMirel("--all --min-score 50 --max-period 0", kWorkedFasta + ">none\nacgtgcatgca\n");
  // The expected text reuses the stored report in two pieces, its settings and everything from
  // SUBSEQUENCE on, and puts the --all lines between them. With --max-period 0 there is no MAXIMUM
  // PERIOD line.
  EXPECT_EQ(one.exitCode, 0) << one.err;
  // An array's score is that of its letters aligned against themselves
  // alone, whose best path starts in the first row, 4 above the search's
  // fresh start in the record.
  EXPECT_EQ(one.out, worked.substr(0, worked.find("\n\n\n\nSUBSEQUENCE")) +
                         "\n     MINIMUM SCORE: 50\n"
                         "\n>chrW\n\nREGION 1     Score: 90     E-value: 3.24e-08\n\n" +
                         worked.substr(worked.find("SUBSEQUENCE")) + "\n" +
                         "\n>none\nNo region reaches --min-score 50.\n");

  const std::string three = test::ReadFile(kData + "/../../examples/three-repeats.fa");
  // The same record twice tells what is printed once per run, the parameters, from what is printed
  // once per record.
  const auto report = RunMirel("--all", three + three);
  EXPECT_EQ(Count(report.out, "PARAMETERS"), 1u);
  // Both searches must stop at the same place: the first MAXIMUM PERIOD line has to be followed
  // directly by the minimum score, the record's name and its first region.
  EXPECT_EQ(report.out.find("     MAXIMUM PERIOD: 500\n     MINIMUM SCORE: 100\n\n>three\n\nREGION 1     Score: "),
            report.out.find("     MAXIMUM PERIOD"));
  EXPECT_EQ(Count(report.out, "\n>three\n\nREGION 1     Score: "), 2u);
  // Each region headed by its number, and the score and E-value that the
  // other formats give.
  const auto rows = Rows(RunMirel("--all --format tsv", three).out);
  // The header and three repeats; column 3 is the score, column 1 the start and the last one the
  // E-value. The TSV run reads the record once and the report run twice, so the E-value must not
  // depend on how many records the input has.
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t k = 1; k < rows.size(); ++k)
    EXPECT_EQ(Count(report.out, "\nREGION " + std::to_string(k) + "     Score: " + rows[k][3] +
                                    "     E-value: " + rows[k].back() + "\n\nSUBSEQUENCE\n\n     Start Position:  " +
                                    rows[k][1] + "\n"),
              2u)
        << k;
}

TEST(OutputFormats, BedIsZeroBasedHalfOpenOnTheFirstWordOfTheHeader) {
  // The report says Start Position 2, End Position 25.
  const auto rows = Rows(RunMirel("--format bed", kWorkedFasta).out);
  ASSERT_EQ(rows.size(), 1u);
  // Only the start shifts: 2 becomes 1, while the inclusive end 25 is already the half-open one.
  // End minus start, 25 - 1, is then the region's length of 24.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"chrW", "1", "25", "chrW_repeat1", "86"}));
}

TEST(OutputFormats, BedNamesAreTheGff3Identifiers) {
  std::string fasta = test::ReadFile(kData + "/../../examples/three-repeats.fa");
  // Replaces the first word of the header, from after the > up to the first space. For a first
  // word of five letters the space is at index 6, and 6 - 1 characters are replaced.
  fasta.replace(1, fasta.find(' ') - 1, "a;b%c");
  const auto bed = Rows(RunMirel("--all --format bed", fasta).out);
  std::vector<std::string> ids;
  for (const auto& row : Rows(RunMirel("--all --format gff3", fasta).out))
    if (row.size() == 9) ids.push_back(row[8].substr(3, row[8].find(';') - 3));
  ASSERT_EQ(bed.size(), 3u);
  ASSERT_EQ(ids.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(bed[k][3], "a%3Bb%25c_repeat" + std::to_string(k + 1));
    EXPECT_EQ(bed[k][3], ids[k]);
  }
}

TEST(OutputFormats, Gff3IsOneBasedInclusive) {
  const auto r = RunMirel("--format gff3", kWorkedFasta + ">x;y%z\nccgatcgatcgatcgtcgatcgatcc\n");
  const auto rows = Rows(r.out);
  // The version line comes once, then a sequence-region line and a feature for either record.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], std::vector<std::string>{"##gff-version 3"});
  EXPECT_EQ(rows[1], std::vector<std::string>{"##sequence-region chrW 1 26"});
  EXPECT_EQ(rows[2], (std::vector<std::string>{
                         "chrW", "mirel", "tandem_repeat", "2", "25", "86", ".", ".",
                         "ID=chrW_repeat1;units=7;mean_unit_length=3.43;period=4;copies=6.0;consensus=cgat;identity=96.0"}));
  // Characters that the columns may not hold are percent-encoded.
  EXPECT_EQ(rows[3], std::vector<std::string>{"##sequence-region x%3By%25z 1 26"});
  EXPECT_EQ(rows[4][0], "x%3By%25z");
  // The encoded name is 9 characters long, so ID=, the name, _repeat1 and the start of the next
  // attribute make 3 + 9 + 8 + 2 = 22.
  EXPECT_EQ(rows[4][8].substr(0, 22), "ID=x%3By%25z_repeat1;u");
}

TEST(OutputFormats, TsvUnitRowsCarryTheirRegion) {
  const auto rows = Rows(RunMirel("--format tsv --units", kWorkedFasta).out);
  // The header and one row per unit, so row k holds unit k.
  ASSERT_EQ(rows.size(), 8u);
  // The eleven columns of kTsvHeader and five for the unit: its number, start, end, length and
  // letters, at indices 6 to 10.
  EXPECT_EQ(rows[0].size(), 16u);
  // Three units of four letters come before the fourth, which therefore starts at 2 + 3 * 4 = 14.
  // The region's own columns repeat in the unit's row.
  EXPECT_EQ(rows[4], (std::vector<std::string>{"chrW", "2", "25", "86", "7", "3.43", "4", "14", "16", "3", "cgt", "4",
                                               "6.0", "cgat", "96.0", "0"}));
  EXPECT_EQ(rows[7][10], "c");
}

TEST(OutputFormats, JsonHoldsEverythingAndParsesBack) {
  // The letter u is refused in DNA, which is the default type. The bad record sets the exit code,
  // yet the output must stay one complete JSON document with both records in it.
  const auto r = RunMirel("--format json", kWorkedFasta + ">bad\nacgu\n");
  EXPECT_EQ(r.exitCode, 1);
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_EQ(json["settings"]["type"], "DNA");
  EXPECT_EQ(json["settings"]["indel"], -10);
  ASSERT_EQ(json["records"].size(), 2u);
  const auto& record = json["records"][0];
  EXPECT_EQ(record["name"], "chrW");
  EXPECT_EQ(record["header"], "chrW worked example");
  EXPECT_EQ(record["length"], 26);
  ASSERT_EQ(record["repeats"].size(), 1u);
  const auto& repeat = record["repeats"][0];
  EXPECT_EQ(repeat["start"], 2);
  EXPECT_EQ(repeat["end"], 25);
  EXPECT_EQ(repeat["letters"], "cgatcgatcgatcgtcgatcgatc");
  ASSERT_EQ(repeat["units"].size(), 7u);
  EXPECT_EQ(repeat["units"][3], (nlohmann::json{{"number", 4}, {"start", 14}, {"end", 16}, {"length", 3},
                                                 {"letters", "cgt"}}));
  // The unit alignment's path, from (0, 4) to the best cell (20, 24).
  ASSERT_EQ(repeat["path"].size(), 22u);
  EXPECT_EQ(repeat["path"].front(), nlohmann::json({0, 4}));
  // The 21 steps cover 20 rows and 20 columns: 19 diagonal ones, one down and one across. By entry
  // 11 the path is 11 rows and 10 columns on, so the step down is already behind it.
  EXPECT_EQ(repeat["path"][11], nlohmann::json({11, 14}));
  EXPECT_EQ(repeat["path"].back(), nlohmann::json({20, 24}));
  EXPECT_EQ(json["records"][1]["outcome"], "invalid_input");
  EXPECT_EQ(json["records"][1]["message"].get<std::string>().substr(0, 20), "INVALID INPUT DATA! ");
}

// With --all each repeat has its E-value, the same in every output; the
// best region alone has none.
TEST(OutputFormats, EveryRepeatCarriesItsEValue) {
  // The region scores 90 under --all, below the default minimum of 100, so a lower one is asked
  // for.
  const std::string all = "--all --min-score 50 ";
  const auto tsv = Rows(RunMirel(all + "--format tsv", kWorkedFasta).out);
  ASSERT_EQ(tsv.size(), 2u);
  ASSERT_EQ(tsv[0].back(), "evalue");
  const std::string evalue = tsv[1].back();
  EXPECT_GT(std::stod(evalue), 0);
  EXPECT_LT(std::stod(evalue), 1);
  const auto gff3 = Rows(RunMirel(all + "--format gff3", kWorkedFasta).out);
  ASSERT_EQ(gff3.size(), 4u);
  EXPECT_NE(gff3[3][8].find(";evalue=" + evalue), std::string::npos) << gff3[3][8];
  const auto json = nlohmann::json::parse(RunMirel(all + "--format json", kWorkedFasta).out);
  // Exact equality is meant: the JSON number must be the value that the TSV text spells, without
  // further digits.
  EXPECT_EQ(json["records"][0]["repeats"][0]["evalue"].get<double>(), std::stod(evalue));

  EXPECT_EQ(Rows(RunMirel("--format tsv", kWorkedFasta).out)[0].back(), "max_period");
  EXPECT_EQ(RunMirel("--format gff3", kWorkedFasta).out.find("evalue"), std::string::npos);
  const auto best = nlohmann::json::parse(RunMirel("--format json", kWorkedFasta).out);
  // A missing key must not be read with operator[] on a const json value, hence contains.
  EXPECT_FALSE(best["records"][0]["repeats"][0].contains("evalue"));
}

TEST(OutputFormats, JsonSurvivesHeadersThatAreNotUtf8) {
  // Neither byte is valid UTF-8 here: E9 would need continuation bytes after it, and FF occurs
  // nowhere in UTF-8. The library refuses to parse strings with such bytes, so the header must be
  // changed on its way out.
  const auto r = RunMirel("--format json", ">caf\xE9 \xFF\nccgatcgatcgatcgtcgatcgatcc\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(nlohmann::json::accept(r.out));
}

const std::string kTsvHeader =
    "record\tstart\tend\tscore\tunits\tmean_unit_length\tperiod\tcopies\tconsensus\tidentity\tmax_period\n";

// What each format holds for a record without a region to show.
struct NoRegionOutputs {
  std::string report;
  std::string gff3;  // after the version line
};

// Expects a completed record with nothing to list, not a failure: exit code 0, an empty array in
// JSON, and only the fixed lines elsewhere. The input goes to standard input, and the last run
// names no format, which gives the report.
void ExpectNoRegionRows(const std::string& options, const std::string& input, const NoRegionOutputs& expected) {
  EXPECT_EQ(RunMirel(options + " --format tsv", input).out, kTsvHeader) << options << " " << input;
  const std::string unitRows = RunMirel(options + " --format tsv --units", input).out;
  // The unit columns make this header differ from kTsvHeader, so only its being alone is checked:
  // a second line would put a newline before the last character.
  EXPECT_EQ(unitRows.find('\n'), unitRows.size() - 1) << options << " " << input;
  EXPECT_EQ(RunMirel(options + " --format bed", input).out, "") << options << " " << input;
  EXPECT_EQ(RunMirel(options + " --format gff3", input).out, "##gff-version 3\n" + expected.gff3)
      << options << " " << input;
  const auto json = nlohmann::json::parse(RunMirel(options + " --format json", input).out);
  EXPECT_EQ(json["records"][0]["outcome"], "completed") << options << " " << input;
  EXPECT_EQ(json["records"][0]["repeats"], nlohmann::json::array()) << options << " " << input;
  const auto report = RunMirel(options, input);
  EXPECT_EQ(report.exitCode, 0) << options << " " << input;
  EXPECT_EQ(report.out, expected.report) << options << " " << input;
}

TEST(OutputFormats, EmptyRegionsHaveNoRows) {
  // No region: the single-best report still shows the empty one, the other
  // formats show none.
  const std::string emptyDnaReport =
      "PARAMETERS\n\n     DATA TYPE:DNA\n     GRANULARITY FACTOR: -1\n     MATCH:6\n     MISMATCH:-10\n"
      "     INDEL:-10\n\n\n\nSUBSEQUENCE\n\n     Start Position:  1\n     End Position:  0\n\n\n"
      "PERIODIC UNIT\n\nUnit 1     Position: 1--0     Length: 0\n\n";
  ExpectNoRegionRows("", ">r\nac\n", {">r\n" + emptyDnaReport, "##sequence-region r 1 2\n"});
  // The pieces around the N letters hold no repeat, but the sequence-region line still covers all
  // 12 letters of the record.
  ExpectNoRegionRows("--on-invalid split", ">s\nacgtNNNNacgt\n",
                     {">s\n" + emptyDnaReport, "##sequence-region s 1 12\n"});
  const std::string emptyProteinReport =
      "PARAMETERS\n\n     DATA TYPE:Protein\n     GRANULARITY FACTOR: -1\n     Scoring Scheme:  PAM120\n"
      "SUBSEQUENCE\n\n     Start Position:  1\n     End Position:  0\n\n\nPERIODIC UNIT\n\n"
      "Unit 1     Position: 1--0     Length: 0\n\n";
  // Input without a header line has no name line in the report, and GFF3, which needs a name,
  // calls it stdin.
  ExpectNoRegionRows("--type Protein", "ACGT", {emptyProteinReport, "##sequence-region stdin 1 4\n"});
}

// The limit is inclusive: 86 keeps the region and 87 drops it.
TEST(OutputFormats, MinScoreAppliesToTheBestRegionWhenGiven) {
  // The worked example's region scores 86.
  for (const char* format : {"report", "tsv", "bed", "gff3", "json"}) {
    const std::string options = std::string("--format ") + format;
    const auto unlimited = RunMirel(options, kWorkedFasta);
    const auto reached = RunMirel(options + " --min-score 86", kWorkedFasta);
    EXPECT_EQ(reached.exitCode, 0) << format;
    if (std::string(format) == "json") {
      // The settings differ by the limit itself, null when not given, so only the records are
      // compared. The other formats must match byte for byte.
      EXPECT_EQ(nlohmann::json::parse(reached.out)["records"], nlohmann::json::parse(unlimited.out)["records"]);
      EXPECT_EQ(nlohmann::json::parse(unlimited.out)["settings"]["min_score"], nullptr);
      EXPECT_EQ(nlohmann::json::parse(reached.out)["settings"]["min_score"], 86);
    } else {
      EXPECT_EQ(reached.out, unlimited.out) << format;
    }
  }
  ExpectNoRegionRows("--min-score 87", kWorkedFasta,
                     {">chrW\nNo region reaches --min-score 87.\n", "##sequence-region chrW 1 26\n"});
  EXPECT_EQ(RunMirel("--min-score 87", "ccgatcgatcgatcgtcgatcgatcc").out, "No region reaches --min-score 87.\n");
}

}  // namespace
}  // namespace mirel
