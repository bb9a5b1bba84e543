/*
 * Draws the analysed records as one SVG picture. AddRecord feeds each result to the overview and,
 * for the first four, also appends a title, a bar and region figures to m_body, while m_height
 * keeps the lower edge of what is drawn. The number of records is not known ahead, so both
 * pictures are prepared: the fifth record discards m_body, and Write picks the one that fits the
 * count. Write therefore belongs after the last AddRecord.
 */
#include "SvgPlot.h"

#include <algorithm>
#include <vector>

#include "PlotColours.h"
#include "RegionFigure.h"
#include "SvgElements.h"
#include "LabelText.h"

namespace mirel {
namespace {

constexpr double kWidth = 1000;
constexpr double kMargin = 20;
constexpr double kBarHeight = 12;
constexpr double kLegendHeight = 24;

// The regions to draw: the highest-scoring ones (the first on equal
// scores), in the order of their positions. Empty regions have nothing to show.
std::vector<const FoundRepeat*> RegionsToDraw(const std::vector<FoundRepeat>& repeats, std::size_t most) {
  // Pointers into repeats, not copies, because AddBar recognises the drawn regions by address.
  // They hold only while that vector is left unchanged.
  std::vector<const FoundRepeat*> drawn;
  for (const FoundRepeat& repeat : repeats)
    if (!repeat.IsEmpty()) drawn.push_back(&repeat);
  // The first sort chooses, the second restores the order. With most 2 and scores 50, 70, 90 by
  // position, the cut leaves 90 and 70, which are then drawn as 70, 90.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const FoundRepeat* a, const FoundRepeat* b) { return a->score > b->score; });
  if (drawn.size() > most) drawn.resize(most);
  std::sort(drawn.begin(), drawn.end(), [](const FoundRepeat* a, const FoundRepeat* b) {
    return a->region.start < b->region.start;
  });
  return drawn;
}

std::size_t CountNonEmpty(const std::vector<FoundRepeat>& repeats) {
  return static_cast<std::size_t>(
      std::count_if(repeats.begin(), repeats.end(), [](const FoundRepeat& repeat) { return !repeat.IsEmpty(); }));
}

}  // namespace

SvgPlot::SvgPlot(const AnalysisSettings& settings) : m_positivePairs(settings), m_height(kLegendHeight) {}

void SvgPlot::AddRecord(const RecordResult& result) {
  m_overview.AddRecord(result);
  // The count goes on rising past the limit, so later records return here too and m_body stays
  // empty.
  if (++m_records > kMostRecordsOneByOne) {
    m_body.clear();
    return;
  }
  const RecordAnalysis& analysis = result.analysis;
  // Counted without the limit, so that the difference from drawn tells how many regions were left
  // out.
  const std::size_t regions = CountNonEmpty(analysis.repeats);
  const std::vector<const FoundRepeat*> drawn = RegionsToDraw(analysis.repeats, kMaxRegionsPerRecord);
  // For a first record without regions the title is at 48, the bar at 62 and its labels at 88, and
  // m_height ends at 110.
  double y = m_height + 24;
  std::string about = "  (" + std::to_string(analysis.length) + " positions, ";
  about += analysis.outcome == RunOutcome::Completed ? Plural(regions, "region") + ")" : "not analysed)";
  const double nameWidth = kWidth - 2 * kMargin - TextWidth(about, kTitleFontSize, true);
  const std::string name = FittedText(result.record.name, kTitleFontSize, nameWidth, true);
  m_body += svg::Text(kMargin, y, "font-size=\"15\" font-weight=\"bold\"", name + about);
  y += 14;
  AddBar(analysis, drawn, y);
  m_body += svg::Text(kMargin, y + 26, "", "1");
  m_body += svg::Text(kWidth - kMargin, y + 26, "text-anchor=\"end\"", std::to_string(analysis.length));
  y += 36;
  if (drawn.size() < regions) {
    const std::string leftOut = Plural(regions - drawn.size(), "more region");
    m_body += svg::Text(kMargin, y + 4, "", leftOut + " with lower scores not drawn (grey in the bar)");
    y += 16;
  }
  for (const FoundRepeat* repeat : drawn) {
    const Figure figure = DrawRegion(*repeat, m_positivePairs, kMargin, y + 8, kWidth - kMargin);
    m_body += figure.svg;
    y += 8 + figure.height;
  }
  m_height = y + 12;
}

void SvgPlot::AddBar(const RecordAnalysis& analysis, const std::vector<const FoundRepeat*>& drawn, double y) {
  const double barWidth = kWidth - 2 * kMargin;
  // The check avoids a division by zero for a record without positions. With 4800 positions each
  // one takes 960 / 4800 = 0.2.
  const double perPosition = analysis.length > 0 ? barWidth / static_cast<double>(analysis.length) : 0;
  const auto x = [&](std::int32_t position) { return kMargin + position * perPosition; };
  m_body += svg::Rect(kMargin, y, barWidth, kBarHeight, svg::Fill(kBarColour));
  // Regions not drawn in full, one rectangle for those that share a pixel.
  double spanStart = -1, spanEnd = -1;
  const auto flush = [&] {
    // Nothing is pending before the first region, when both ends are still -1.
    if (spanEnd > spanStart)
      m_body += svg::Rect(spanStart, y, spanEnd - spanStart, kBarHeight, svg::Fill(kOtherRegionColour));
  };
  for (const FoundRepeat& repeat : analysis.repeats) {
    if (repeat.IsEmpty() || std::find(drawn.begin(), drawn.end(), &repeat) != drawn.end()) continue;
    const double start = x(repeat.region.start);
    const double end = std::max(x(repeat.region.end), start + 0.5);
    // A gap of at most 1 is bridged. A span grows only to the right, so the merging counts on
    // repeats in the order of their starts.
    if (start > spanEnd + 1) {
      flush();
      spanStart = start;
    }
    spanEnd = std::max(spanEnd, end);
  }
  flush();
  // The regions drawn, unit by unit while units are at least a pixel wide.
  for (const FoundRepeat* repeat : drawn) {
    const double width = x(repeat->region.end) - x(repeat->region.start);
    // Units less than 1 wide on average share a single rectangle: 25 units over 100 positions at
    // 0.2 have a width of 20, which is less than 25.
    if (width < static_cast<double>(repeat->units.size())) {
      m_body += svg::Rect(x(repeat->region.start), y, std::max(width, 0.5), kBarHeight, svg::Fill(UnitColour(0)));
      continue;
    }
    for (std::size_t k = 0; k < repeat->units.size(); ++k) {
      const PeriodicUnit& unit = repeat->units[k];
      // Unit positions count from 1, while x takes the number of positions in front, hence the -
      // 1.
      m_body += svg::Rect(x(unit.start - 1), y, std::max(unit.Length() * perPosition, 0.5), kBarHeight,
                          svg::Fill(UnitColour(k)));
    }
  }
}

void SvgPlot::Write(std::ostream& out) const {
  const bool oneByOne = m_records <= kMostRecordsOneByOne;
  const Figure overview =
      oneByOne ? Figure{} : m_overview.Draw(m_positivePairs, kMargin, kLegendHeight, kWidth - kMargin);
  // Without any record m_height is still the legend's 24, so the picture gets a least height of
  // 40.
  const double height = oneByOne ? std::max(m_height, 40.0) : kLegendHeight + overview.height + 12;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
      << svg::Number(kWidth) << "\" height=\"" << svg::Number(height) << "\" viewBox=\"0 0 " << svg::Number(kWidth)
      << " " << svg::Number(height) << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<g font-family=\"sans-serif\" font-size=\"11\" fill=\"" << kTextColour << "\" stroke=\"none\">\n"
      << svg::Text(kMargin, 16, "fill=\"#555555\"",
                   "Triangles: the self-alignment of each region, grey where residues pair with a positive score; "
                   "red: the unit alignment's path; dashed: unit boundaries.")
      << (oneByOne ? m_body : overview.svg) << "</g>\n</svg>\n";
}

}  // namespace mirel
