#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "PngPixels.h"
#include "ScratchDir.h"
#include "SvgLayout.h"
#include "output/SvgPlot.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

// A record of the picture's input: its residues analysed for every repeat,
// then moved `offset` positions along, as if that many came before.
struct PlotRecord {
  std::string name;
  std::string residues;
  std::int64_t offset = 0;
};

RecordAnalysis MovedAnalysis(const PlotRecord& record) {
  SilentProgress sink;
  RecordOptions options;
  options.allRegions = true;
  options.minScore = 40;
  RecordAnalysis analysis = AnalyseRecord(record.residues, {}, options, sink);
  const auto offset = static_cast<std::int32_t>(record.offset);
  analysis.length += record.offset;
  for (FoundRepeat& repeat : analysis.repeats) {
    repeat.region.start += offset;
    repeat.region.end += offset;
    for (PeriodicUnit& unit : repeat.units) {
      unit.start += offset;
      unit.end += offset;
    }
  }
  return analysis;
}

std::string Picture(const std::vector<PlotRecord>& records) {
  SvgPlot plot{AnalysisSettings{}};
  for (std::size_t k = 0; k < records.size(); ++k) {
    const SequenceRecord record{records[k].name, records[k].name, records[k].residues};
    plot.AddRecord({record, k + 1, MovedAnalysis(records[k]), true});
  }
  std::ostringstream svg;
  plot.Write(svg);
  return std::move(svg).str();
}

// A repeat of a long unit, its copies each a little different, so that its
// units have more columns than the picture has room for.
std::string LongUnitRepeat(std::uint32_t seed) {
  const std::string unit = test::RandomResidues(230, seed);
  std::string copies;
  for (int copy = 0; copy < 4; ++copy) {
    std::string changed = unit;
    for (std::size_t k = static_cast<std::size_t>(copy) * 7; k < changed.size(); k += 41)
      changed[k] = "acgt"[(k + 1) % 4];
    copies += changed;
  }
  return test::RandomResidues(300, seed + 1) + copies + test::RandomResidues(300, seed + 2);
}

std::string PlantedRepeats(std::uint32_t seed) {
  return test::SeparatedRepeats({{7, 9}, {13, 6}, {23, 5}}, 150, seed).residues;
}

// Twelve repeats of 25 copies: more regions than are drawn, each with more
// units than are listed, so the tallest figures there are.
std::string ManyLongRepeats(std::uint32_t seed) {
  std::vector<std::pair<int, int>> repeats;
  for (int period = 7; period < 19; ++period) repeats.emplace_back(period, 25);
  return test::SeparatedRepeats(repeats, 300, seed).residues;
}

std::vector<PlotRecord> Contigs(std::size_t count, std::int64_t offsetStep) {
  std::vector<PlotRecord> records;
  for (std::size_t k = 0; k < count; ++k) {
    const auto seed = static_cast<std::uint32_t>(100 + k * 5);
    std::string residues = k % 3 == 0 ? PlantedRepeats(seed) : test::RandomResidues(200 + k * 37 % 900, seed);
    records.push_back({"contig_" + std::to_string(k + 1) + "_a_long_assembler_name_length_" +
                           std::to_string(residues.size()) + "_coverage_38.2x",
                       std::move(residues), static_cast<std::int64_t>(k) * offsetStep});
  }
  return records;
}

struct LayoutCase {
  const char* name;
  std::vector<PlotRecord> records;
  bool imageMagick = false;  // which takes a minute for all, so draws those with the most of each kind
};

std::vector<LayoutCase> LayoutCases() {
  std::vector<PlotRecord> longAndWide = Contigs(30, 71'234'567);
  longAndWide.push_back({"wide", LongUnitRepeat(7), 2'000'000'000});
  longAndWide.push_back({"wide_too", LongUnitRepeat(8), 98'765'432});
  return {
      {"one record", {{"chrW", "ccgatcgatcgatcgtcgatcgatcc", 0}}},
      {"a few records", {{"a", PlantedRepeats(1), 0}, {"b", PlantedRepeats(2), 0}, {"c", PlantedRepeats(3), 0}}},
      {"a few records, each at its tallest",
       {{"p", ManyLongRepeats(11), 0}, {"q", ManyLongRepeats(12), 0}, {"r", ManyLongRepeats(13), 0},
        {"s", ManyLongRepeats(14), 0}}},
      {"many records", Contigs(150, 0)},
      {"seven-digit positions", {{std::string(200, 'n') + "amed", PlantedRepeats(4), 3'312'345}}},
      {"eight-digit positions", {{"x", PlantedRepeats(5), 12'345'678}, {"y", PlantedRepeats(6), 98'765'432}}},
      {"many columns", {{"wide", LongUnitRepeat(9), 3'300'000}}, true},
      {"many records, long positions, many columns", longAndWide, true},
  };
}

// The picture of any input is as wide as the page and not too tall for
// ImageMagick (16,384 pixels at most by default) or cairo (32,767).
constexpr double kWidth = 1000;
constexpr double kTallest = 16'000;
constexpr std::size_t kLargestFile = 2'000'000;

TEST(PlotLayout, FitsItsCanvasWithNoLabelOverAnother) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    const std::string svg = Picture(c.records);
    EXPECT_LT(svg.size(), kLargestFile);
    const test::SvgLayout layout = test::ReadSvgLayout(svg);
    EXPECT_EQ(layout.width, kWidth);
    EXPECT_GT(layout.height, 0);
    EXPECT_LE(layout.height, kTallest);
    ASSERT_FALSE(layout.texts.empty());
    std::vector<test::Box> boxes = layout.texts;
    boxes.insert(boxes.end(), layout.shapes.begin(), layout.shapes.end());
    for (const test::Box& box : boxes)
      EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= layout.width && box.bottom <= layout.height)
          << "\"" << box.text << "\" at " << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
    std::vector<test::Box> texts = layout.texts;
    std::sort(texts.begin(), texts.end(), [](const test::Box& a, const test::Box& b) { return a.top < b.top; });
    for (std::size_t a = 0; a < texts.size(); ++a)
      for (std::size_t b = a + 1; b < texts.size() && texts[b].top < texts[a].bottom; ++b)
        EXPECT_FALSE(texts[a].Overlaps(texts[b])) << "\"" << texts[a].text << "\" and \"" << texts[b].text << "\"";
  }
}

// rsvg-convert draws every picture whole, ImageMagick the widest letters and
// the overview.
TEST(PlotLayout, RsvgConvertAndImageMagickDrawIt) {
  ASSERT_EQ(std::system("command -v rsvg-convert > /dev/null"), 0)
      << "rsvg-convert is missing: scripts/setup installs it";
  const bool imageMagick = std::system("command -v convert > /dev/null") == 0;
  test::ScratchDir dir;
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    const std::string svg = Picture(c.records);
    const test::SvgLayout layout = test::ReadSvgLayout(svg);
    dir.Write("plot.svg", svg);
    std::vector<std::string> commands{"rsvg-convert -b white -o " + dir.Quoted("plot.png") + " " +
                                      dir.Quoted("plot.svg")};
    if (imageMagick && c.imageMagick)
      commands.push_back("convert MSVG:" + dir.Quoted("plot.svg") + " PNG32:" + dir.Quoted("plot.png"));
    for (const std::string& command : commands) {
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      const test::PngPixels image = test::DecodePng(dir.Read("plot.png"));
      EXPECT_EQ(image.width, static_cast<std::size_t>(layout.width)) << command;
      EXPECT_EQ(image.height, static_cast<std::size_t>(std::ceil(layout.height))) << command;
    }
  }
}

// The regions drawn in full are those with the highest scores of the whole
// input, wherever they are, in input order; the bars and the track hold all.
TEST(PlotLayout, OverviewDrawsTheHighestScoringRegionsOfTheInput) {
  std::vector<PlotRecord> records;
  for (const int copies : {5, 9, 4, 12, 6, 13, 7, 8, 11, 14, 3, 10})
    records.push_back({"r" + std::to_string(copies),
                       test::SeparatedRepeats({{11, copies}}, 200, static_cast<std::uint32_t>(copies)).residues, 0});
  const std::string svg = Picture(records);
  std::vector<std::string> names;
  for (std::size_t at = svg.find("font-weight=\"bold\">r"); at != std::string::npos;
       at = svg.find("font-weight=\"bold\">r", at + 1))
    names.push_back(svg.substr(at + 19, svg.find(' ', at + 19) - at - 19));
  EXPECT_EQ(names, (std::vector<std::string>{"r5", "r9", "r12", "r6", "r13", "r7", "r8", "r11", "r14", "r10"}));
  EXPECT_NE(svg.find(">12 records, "), std::string::npos);
  EXPECT_NE(svg.find(">The 10 highest-scoring regions of the input"), std::string::npos);
}

}  // namespace
}  // namespace mirel
