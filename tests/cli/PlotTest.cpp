#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "Fixtures.h"
#include "PngPixels.h"
#include "ScratchDir.h"
#include "output/PngImage.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

using test::Count;
using test::RunMirel;

const std::string kWorkedRecord = ">chrW\nccgatcgatcgatcgtcgatcgatcc\n";
const std::string kThreeRepeats = test::ReadFile(std::string(MIREL_TEST_DATA_DIR) + "/../../examples/three-repeats.fa");
constexpr std::uint32_t kUnitColours[] = {0x4e79a7, 0xf28e2b, 0x59a14f, 0xe15759, 0x76b7b2, 0xb07aa1};
constexpr std::uint32_t kPathColour = 0xd62728;

std::string Plot(const test::ScratchDir& dir, const std::string& options, const std::string& input) {
  const auto r = RunMirel(options + " --plot " + dir.Quoted("plot.svg"), input);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return dir.Read("plot.svg");
}

// Renderers that drop style sheets (ImageMagick's own) draw the picture the same.
TEST(Plot, LooksComeFromPresentationAttributesAlone) {
  test::ScratchDir dir;
  const std::string svg = Plot(dir, "--all", kThreeRepeats);
  EXPECT_EQ(svg.find("<style"), std::string::npos);
  EXPECT_EQ(svg.find("class="), std::string::npos);
  EXPECT_EQ(svg.find("opacity"), std::string::npos);
  // Text is filled, never outlined.
  EXPECT_NE(svg.find("\n<g font-family=\"sans-serif\" font-size=\"11\" fill=\"#222222\" stroke=\"none\">\n"),
            std::string::npos);
}

TEST(Plot, KeepsTheHighestScoringRegions) {
  // Twelve repeats, their copies (so their scores) in no order of position.
  std::vector<std::pair<int, int>> repeats;
  for (const int copies : {9, 4, 12, 5, 10, 6, 13, 7, 8, 11, 14, 3}) repeats.emplace_back(7, copies + 4);
  const std::string fasta = ">r\n" + test::SeparatedRepeats(repeats, 400, 3).residues + "\n";
  std::vector<std::pair<int, std::string>> regions;  // score, heading
  std::istringstream rows(RunMirel("--all --min-score 40 --format tsv", fasta).out);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    std::istringstream fields(row);
    // The heading describes the repeat as the table does.
    std::string name, start, end, score, units, meanUnitLength, period, copies, consensus;
    fields >> name >> start >> end >> score >> units >> meanUnitLength >> period >> copies >> consensus;
    regions.emplace_back(std::stoi(score), "Region " + start + "-" + end + ", score " + score + ": period " + period +
                                               ", " + copies + " copies of " + consensus + ",");
  }
  ASSERT_GT(regions.size(), 10u);
  std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  test::ScratchDir dir;
  const std::string svg = Plot(dir, "--all --min-score 40", fasta);
  for (std::size_t k = 0; k < regions.size(); ++k)
    EXPECT_EQ(Count(svg, ">" + regions[k].second), k < 10 ? 1u : 0u) << regions[k].second;
  EXPECT_NE(svg.find(">" + std::to_string(regions.size() - 10) + " more regions with lower scores not drawn"),
            std::string::npos);
}

TEST(Plot, TrianglesHaveTheirPositionsAndTheLettersTheirColumns) {
  test::ScratchDir dir;
  const std::string svg = Plot(dir, "", kWorkedRecord);
  // The region 2-25: ticks every 5 positions, along the top and the right.
  for (const char* label : {">5</text>", ">10</text>", ">15</text>", ">20</text>", ">25</text>"})
    EXPECT_EQ(Count(svg, label), 2u) << label;
  // Units cgat cgat cgat cgt cgat cgat c: the short unit's t under the other
  // t's, a gap where it lacks the a.
  const std::string fourth = svg.substr(svg.find(">14-16</text>"));
  const std::string row = fourth.substr(fourth.find("<g transform"), fourth.find("\n") - fourth.find("<g transform"));
  EXPECT_NE(row.find("fill=\"#e15759\"><text x=\"0\">c</text><text x=\"7\">g</text><text x=\"21\">t</text>"
                     "<g fill=\"#bbbbbb\"><text x=\"14\">-</text></g></g>"),
            std::string::npos)
      << row;
  const std::string first = svg.substr(svg.find(">2-5</text>"));
  EXPECT_NE(first.find("<text x=\"0\">c</text><text x=\"7\">g</text><text x=\"14\">a</text><text "
                       "x=\"21\">t</text></g>"),
            std::string::npos);
}

TEST(Plot, SubstitutionsStandOut) {
  test::ScratchDir dir;
  // The fourth copy has an a for the t in the fourth column.
  const std::string svg = Plot(dir, "", ">s\nggacgttaacgttaacgttaacgataacgttaacgttacc\n");
  EXPECT_EQ(Count(svg, "font-weight=\"bold\"><text"), 1u);
  EXPECT_NE(svg.find("<g fill=\"#000000\" font-weight=\"bold\"><text x=\"21\">a</text></g>"), std::string::npos);
}

// A long region costs about as much as a short one.
TEST(Plot, LongRegionsStaySmall) {
  std::string noisy = test::Repeated(test::RandomResidues(37, 4), 900);
  for (std::size_t k = 5; k < noisy.size(); k += 23) noisy[k] = "acgt"[k % 4];
  const std::string fasta = ">long\n" + test::RandomResidues(20000, 1) + noisy + test::RandomResidues(20000, 2) + "\n";
  test::ScratchDir dir;
  const std::string svg = Plot(dir, "--all", fasta);
  EXPECT_EQ(Count(svg, "<polyline"), 1u);
  EXPECT_LT(svg.size(), 100'000u);
  const std::string points = svg.substr(svg.find("<polyline points=\""), svg.find("\" fill", svg.find("<polyline")));
  EXPECT_LT(Count(points, ","), 700u);
}

// A picture of the three repeats, rendered to PNG by a command; its pixels.
test::PngPixels Render(const std::string& command, const test::ScratchDir& dir) {
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return test::DecodePng(dir.Read("plot.png"));
}

std::size_t PixelsOf(const test::PngPixels& image, std::uint32_t colour, std::size_t top, std::size_t bottom,
                     std::size_t left = 0) {
  std::size_t count = 0;
  for (std::size_t y = top; y < std::min(bottom, image.height); ++y)
    for (std::size_t x = left; x < image.width; ++x)
      if (image.At(x, y) == colour) ++count;
  return count;
}

// Pixels near a colour below `top` and right of `left`, for the edges of
// letters and lines that renderers blend.
std::size_t PixelsNear(const test::PngPixels& image, std::uint32_t colour, std::size_t top, std::size_t left) {
  const auto channel = [](std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
  std::size_t count = 0;
  for (std::size_t y = top; y < image.height; ++y)
    for (std::size_t x = left; x < image.width; ++x) {
      int distance = 0;
      for (const int shift : {0, 8, 16}) distance += std::abs(channel(image.At(x, y), shift) - channel(colour, shift));
      if (distance < 40) ++count;
    }
  return count;
}

void ExpectTheColours(const test::PngPixels& image, const std::string& renderer) {
  ASSERT_EQ(image.width, 1000u) << renderer;
  constexpr std::size_t kBarTop = 55, kBarBottom = 80, kLettersLeft = 440, kTrianglesRight = 300;
  for (const std::uint32_t colour : kUnitColours) {
    // The bar under the record's title, its units in their colours.
    EXPECT_GT(PixelsOf(image, colour, kBarTop, kBarBottom), 100u) << renderer << std::hex << " bar " << colour;
    // The letters beside the triangles, each unit's line in its colour.
    EXPECT_GT(PixelsNear(image, colour, kBarBottom, kLettersLeft), 20u)
        << renderer << std::hex << " letters " << colour;
  }
  EXPECT_GT(PixelsNear(image, kPathColour, kBarBottom, 0), 300u) << renderer << " path";
  // The shading's darkest grey, inside the triangles.
  std::size_t shaded = 0;
  for (std::size_t y = kBarBottom; y < image.height; ++y)
    for (std::size_t x = 0; x < kTrianglesRight; ++x) shaded += image.At(x, y) == 0xaaaaaa ? 1u : 0u;
  EXPECT_GT(shaded, 1000u) << renderer << " shading";
}

TEST(Plot, ColoursSurviveRsvgConvert) {
  test::ScratchDir dir;
  Plot(dir, "--all", kThreeRepeats);
  ASSERT_EQ(std::system("command -v rsvg-convert > /dev/null"), 0)
      << "rsvg-convert is missing: scripts/setup installs it";
  ExpectTheColours(Render("rsvg-convert -b white -o " + dir.Quoted("plot.png") + " " + dir.Quoted("plot.svg"), dir),
                   "rsvg-convert");
}

TEST(Plot, ColoursSurviveImageMagicksOwnRenderer) {
  if (std::system("command -v convert > /dev/null") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  test::ScratchDir dir;
  Plot(dir, "--all", kThreeRepeats);
  ExpectTheColours(Render("convert MSVG:" + dir.Quoted("plot.svg") + " PNG32:" + dir.Quoted("plot.png"), dir),
                   "ImageMagick");
}

TEST(PngImage, GreyPixelsComeBackFromTheFile) {
  std::vector<std::uint8_t> pixels;
  for (std::size_t k = 0; k < 7 * 5; ++k) pixels.push_back(static_cast<std::uint8_t>(k * 37 % 256));
  const test::PngPixels image = test::DecodePng(GreyPng(7, 5, pixels));
  ASSERT_EQ(image.width, 7u);
  ASSERT_EQ(image.height, 5u);
  for (std::size_t k = 0; k < pixels.size(); ++k)
    EXPECT_EQ(image.At(k % 7, k / 7), pixels[k] * 0x010101u) << k;
  EXPECT_EQ(Base64("Man"), "TWFu");
  EXPECT_EQ(Base64("Ma"), "TWE=");
  EXPECT_EQ(Base64("M"), "TQ==");
}

}  // namespace
}  // namespace mirel
