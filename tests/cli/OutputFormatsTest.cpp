#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "ScratchDir.h"

namespace mirel {
namespace {

using test::RunMirel;

const std::string kData = MIREL_TEST_DATA_DIR;
const std::string kWorkedFasta = ">chrW worked example\nccgatcgatcgatcgtcgatcgatcc\n";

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

TEST(OutputFormats, BedIsZeroBasedHalfOpenOnTheFirstWordOfTheHeader) {
  // The report says Start Position 2, End Position 25.
  const auto rows = Rows(RunMirel("--format bed", kWorkedFasta).out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"chrW", "1", "25", "units=7;mean_unit_length=3.43", "86"}));
}

TEST(OutputFormats, Gff3IsOneBasedInclusive) {
  const auto r = RunMirel("--format gff3", kWorkedFasta + ">x;y%z\nccgatcgatcgatcgtcgatcgatcc\n");
  const auto rows = Rows(r.out);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], std::vector<std::string>{"##gff-version 3"});
  EXPECT_EQ(rows[1], std::vector<std::string>{"##sequence-region chrW 1 26"});
  EXPECT_EQ(rows[2], (std::vector<std::string>{
                         "chrW", "mirel", "tandem_repeat", "2", "25", "86", ".", ".",
                         "ID=chrW_repeat1;units=7;mean_unit_length=3.43;period=4;copies=6.0;consensus=cgat;identity=100.0"}));
  // Characters that the columns may not hold are percent-encoded.
  EXPECT_EQ(rows[3], std::vector<std::string>{"##sequence-region x%3By%25z 1 26"});
  EXPECT_EQ(rows[4][0], "x%3By%25z");
  EXPECT_EQ(rows[4][8].substr(0, 22), "ID=x%3By%25z_repeat1;u");
}

TEST(OutputFormats, TsvUnitRowsCarryTheirRegion) {
  const auto rows = Rows(RunMirel("--format tsv --units", kWorkedFasta).out);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].size(), 16u);
  EXPECT_EQ(rows[4], (std::vector<std::string>{"chrW", "2", "25", "86", "7", "3.43", "4", "14", "16", "3", "cgt", "4",
                                               "6.0", "cgat", "100.0", "0"}));
  EXPECT_EQ(rows[7][10], "c");
}

TEST(OutputFormats, JsonHoldsEverythingAndParsesBack) {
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
  EXPECT_EQ(repeat["path"][11], nlohmann::json({11, 14}));
  EXPECT_EQ(repeat["path"].back(), nlohmann::json({20, 24}));
  EXPECT_EQ(json["records"][1]["outcome"], "invalid_input");
  EXPECT_EQ(json["records"][1]["message"].get<std::string>().substr(0, 20), "INVALID INPUT DATA! ");
}

TEST(OutputFormats, JsonSurvivesHeadersThatAreNotUtf8) {
  const auto r = RunMirel("--format json", ">caf\xE9 \xFF\nccgatcgatcgatcgtcgatcgatcc\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(nlohmann::json::accept(r.out));
}

TEST(OutputFormats, EmptyRegionsAreLeftOutOfGenomeFormats) {
  // "ac" has no region: the report still shows one, BED and GFF3 do not.
  EXPECT_NE(RunMirel("", ">r\nac\n").out.find("End Position:  0"), std::string::npos);
  EXPECT_EQ(RunMirel("--format bed", ">r\nac\n").out, "");
  EXPECT_EQ(RunMirel("--format gff3", ">r\nac\n").out, "##gff-version 3\n##sequence-region r 1 2\n");
}

}  // namespace
}  // namespace mirel
