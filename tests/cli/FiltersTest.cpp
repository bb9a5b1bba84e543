/*
 * Runs the mirel command on planted repeats and checks that its filter options keep exactly the
 * regions they should. DescribedRepeats takes one unfiltered JSON run as the baseline, and Between
 * picks thresholds from it that fall among the repeats found. The main test applies the same
 * thresholds in a predicate of its own and expects the same set of regions from the six kinds of
 * output. The other tests cover the line shown when nothing passes, the search depth that
 * --max-evalue sets, and the settings block of the JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>

#include "CommandRunner.h"
#include "ReportedRegions.h"

namespace mirel {
namespace {

using test::PlantedRepeats;
using test::Region;
using test::ReportedRegions;
using test::RunMirel;

// The values the filters judge for one repeat; its place is the key of the map that holds it.
struct Described {
  std::int64_t period;
  double copies;  // unrounded: the length over the period
  double identity;
  double evalue;
};

// Every repeat of the planted records as the JSON output describes it.
std::map<Region, Described> DescribedRepeats() {
  std::map<Region, Described> repeats;
  const auto document = nlohmann::json::parse(RunMirel("--all --format json", PlantedRepeats()).out);
  for (const auto& record : document["records"])
    for (const auto& repeat : record["repeats"]) {
      const auto period = repeat["period"].get<std::int64_t>();
      // The copies are worked out from the letters here, so the test compares an exact ratio with
      // the threshold: 24 letters at period 4 give 6 copies.
      const auto length = static_cast<double>(repeat["letters"].get<std::string>().size());
      repeats[{record["name"], repeat["start"], repeat["end"]}] = {period, length / static_cast<double>(period),
                                                                   repeat["identity"].get<double>(),
                                                                   repeat["evalue"].get<double>()};
    }
  return repeats;
}

// A threshold between the middle two of the values, so that some repeats
// pass and some do not whatever the rounding.
double Between(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // unique drops only neighbouring duplicates, so the sort has to come first. Distinct values put
  // the result strictly between two of them: 2, 3, 3, 5, 8 become 2, 3, 5, 8, and the middle two
  // give 4.
  values.erase(std::unique(values.begin(), values.end()), values.end());
  const std::size_t middle = values.size() / 2;
  // With fewer than two distinct values there is no middle pair, and at() throws instead of
  // reading outside the vector.
  return (values.at(middle - 1) + values.at(middle)) / 2;
}

TEST(Filters, EveryOutputKeepsExactlyTheRepeatsThatMeetThem) {
  const std::map<Region, Described> repeats = DescribedRepeats();
  ASSERT_GE(repeats.size(), 4u);
  std::vector<double> periods, copies, identities, evalues;
  for (const auto& [region, described] : repeats) {
    periods.push_back(static_cast<double>(described.period));
    copies.push_back(described.copies);
    identities.push_back(described.identity);
    evalues.push_back(described.evalue);
  }
  // The smallest whole number above the midpoint, so the lower of the two periods fails and the
  // upper passes: 3 and 4 give 3.5, cut to 3, plus 1 is 4.
  const auto minPeriod = static_cast<std::int64_t>(Between(periods)) + 1;
  // The predicate uses the same rounded number that is written into the option, so both sides
  // compare with one threshold: 6.4375 becomes 6.44.
  const double minCopies = std::round(Between(copies) * 100) / 100;
  const double minIdentity = std::round(Between(identities) * 100) / 100;
  // As the option reads it; --min-score as before, since --max-evalue alone moves the search's floor.
  const std::string maxEValueText = test::Decimal(Between(evalues));
  const double maxEValue = std::stod(maxEValueText);
  // An option text paired with the same condition in C++. The conditions hold the thresholds by
  // reference, so these locals must outlive the cases.
  struct FilterCase {
    std::string options;
    std::function<bool(const Described&)> keeps;
  };
  const std::vector<FilterCase> cases{
      {"--min-period " + std::to_string(minPeriod), [&](const Described& d) { return d.period >= minPeriod; }},
      {"--min-copies " + test::Decimal(minCopies), [&](const Described& d) { return d.copies >= minCopies; }},
      {"--min-identity " + test::Decimal(minIdentity), [&](const Described& d) { return d.identity >= minIdentity; }},
      {"--min-period 3 --min-copies " + test::Decimal(minCopies),
       [&](const Described& d) { return d.period >= 3 && d.copies >= minCopies; }},
      {"--min-score 100 --max-evalue " + maxEValueText, [&](const Described& d) { return d.evalue <= maxEValue; }},
      {"--min-score 100 --min-period 3 --max-evalue " + maxEValueText,
       [&](const Described& d) { return d.period >= 3 && d.evalue <= maxEValue; }},
      {"--min-period 2 --min-copies 0 --min-identity 0", [](const Described&) { return true; }}};
  for (const FilterCase& c : cases) {
    std::set<Region> expected;
    for (const auto& [region, described] : repeats)
      if (c.keeps(described)) expected.insert(region);
    // With nothing expected, a run that lost all its regions would pass unnoticed.
    EXPECT_FALSE(expected.empty()) << c.options;
    for (const std::string format : {"tsv", "bed", "gff3", "json", "trf", "fasta"}) {
      // Masked FASTA is asked for with --mask, which the command refuses together with --format.
      const std::string output = format == "fasta" ? "--mask soft" : "--format " + format;
      const auto r = RunMirel("--all " + output + " " + c.options, PlantedRepeats());
      EXPECT_EQ(r.exitCode, 0) << c.options << " " << format << ": " << r.err;
      EXPECT_EQ(ReportedRegions(format, r.out), expected) << c.options << " " << format;
    }
  }
}

TEST(Filters, ReportSaysWhatNoRegionMeets) {
  const std::string fasta = ">chrW\nccgatcgatcgatcgtcgatcgatcc\n";
  struct MessageCase {
    std::string options;
    std::string line;
  };
  // The message lists the filters in a fixed order, not as typed: the last case gives copies
  // before period and reads them back the other way round. With --all the default score floor of
  // 100 is named too.
  for (const MessageCase& c :
       {MessageCase{"--min-period 5", "No region meets --min-period 5.\n"},
        MessageCase{"--min-copies 2.5 --min-identity 99.5",
                    "No region meets --min-copies 2.5 and --min-identity 99.5.\n"},
        MessageCase{"--all --min-period 5", "No region meets --min-score 100 and --min-period 5.\n"},
        MessageCase{"--min-score 20 --min-copies 10 --min-period 4",
                    "No region meets --min-score 20, --min-period 4 and --min-copies 10.\n"}}) {
    const auto r = RunMirel(c.options, fasta);
    EXPECT_EQ(r.exitCode, 0) << c.options << ": " << r.err;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << c.options << ":\n" << r.out;
  }
  // A filter that the repeat passes leaves the report as it was.
  EXPECT_EQ(RunMirel("--min-period 4 --min-copies 2 --min-identity 50", fasta).out, RunMirel("", fasta).out);
}

// Without --min-score, --max-evalue sets how far down each record's search
// goes: every region that reaches the E-value, below score 100 too.
TEST(Filters, MaxEValueAloneSearchesDownToIt) {
  const std::map<Region, Described> byScore = DescribedRepeats();
  const auto document =
      nlohmann::json::parse(RunMirel("--all --format json --max-evalue 1000", PlantedRepeats()).out);
  std::set<Region> found;
  // Proves that the floor really moved: without a repeat below 100 the run could have searched no
  // deeper than the default.
  bool belowScore100 = false;
  for (const auto& record : document["records"])
    for (const auto& repeat : record["repeats"]) {
      found.insert({record["name"].get<std::string>(), repeat["start"].get<std::int64_t>(),
                    repeat["end"].get<std::int64_t>()});
      EXPECT_LE(repeat["evalue"].get<double>(), 1000);
      belowScore100 = belowScore100 || repeat["score"].get<int>() < 100;
    }
  EXPECT_TRUE(belowScore100);
  // The check goes one way only, since the deeper search may report regions that the baseline
  // lacks.
  for (const auto& [region, described] : byScore)
    if (described.evalue <= 1000) {
      EXPECT_TRUE(found.contains(region)) << std::get<0>(region) << ' ' << std::get<1>(region);
    }
}

// With one filter asked, the settings name all three, those not asked as 0; with none asked,
// min_period is absent.
TEST(Filters, JsonNamesTheFilterWhenOneIsAsked) {
  const std::string fasta = ">chrW\nccgatcgatcgatcgtcgatcgatcc\n";
  const auto plain = nlohmann::json::parse(RunMirel("--format json", fasta).out)["settings"];
  EXPECT_FALSE(plain.contains("min_period"));
  const auto asked = nlohmann::json::parse(RunMirel("--format json --min-copies 1.5", fasta).out)["settings"];
  EXPECT_EQ(asked["min_period"], 0);
  EXPECT_EQ(asked["min_copies"], 1.5);
  EXPECT_EQ(asked["min_identity"], 0);
}

}  // namespace
}  // namespace mirel
