/*
 * Builds an SVG picture piece by piece and writes it out at the end. Each AddRecord appends its
 * elements to m_body and moves m_height, the bottom of what is drawn so far, down the page;
 * AddRepeat does the same for one region. Since every position is worked out from m_height,
 * records appear in the order they were added. Write comes last, because the height in the SVG's
 * opening tag depends on all of them.
 */
#include "SvgPlot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "RepeatFigures.h"
#include "SvgElements.h"

namespace mirel::cli {
namespace {

constexpr double kWidth = 1000;
constexpr double kMargin = 20;
constexpr double kTriangle = 280;
constexpr double kLetterWidth = 6.6;  // of 11-pixel monospace
constexpr double kLineHeight = 14;
constexpr std::size_t kShadeBins = 140;
constexpr std::size_t kSampledCells = 600;  // per side of the triangle

constexpr std::array<const char*, 6> kUnitColours{"#4e79a7", "#f28e2b", "#59a14f", "#e15759", "#76b7b2", "#b07aa1"};

// Colours repeat after the sixth unit. The bar and the letters both index by the unit's place in
// its region, so a unit has the same colour in both.
const char* UnitColour(std::size_t unitIndex) { return kUnitColours[unitIndex % kUnitColours.size()]; }

std::string Fill(const char* colour) { return std::string("fill=\"") + colour + "\""; }

// Share of residue pairs with a positive score in each bin of the triangle,
// from at most kSampledCells rows and columns, so that long regions cost no
// more than short ones.
std::vector<double> PairingShares(std::string_view letters, const PositivePairs& positive, std::size_t bins) {
  const std::size_t n = letters.size();
  // The division rounds down: 1199 letters keep stride 1, while 1200 get stride 2 and so 600 rows.
  const std::size_t stride = std::max<std::size_t>(1, n / kSampledCells);
  std::vector<double> shares(bins * bins, 0);
  std::vector<double> total(bins * bins, 0);
  for (std::size_t i = 0; i < n; i += stride) {
    // Since i is below n, the row stays below bins: with 280 letters and 140 bins, letter 279
    // falls in row 139.
    const std::size_t row = i * bins / n;
    for (std::size_t j = i + 1; j < n; j += stride) {
      // j is above i, so the column is never below the row and only the upper half of the square
      // is filled.
      const std::size_t cell = row * bins + j * bins / n;
      total[cell] += 1;
      if (positive.Pair(letters[i], letters[j])) shares[cell] += 1;
    }
  }
  // A bin that no sampled pair fell into gets 0, which avoids dividing 0 by 0.
  for (std::size_t k = 0; k < shares.size(); ++k) shares[k] = total[k] > 0 ? shares[k] / total[k] : 0;
  return shares;
}

}  // namespace

PositivePairs::PositivePairs(const AnalysisSettings& settings) {
  // The case in which letters are handed to PairScore. Lookups are free of case, as Index keeps
  // only the low five bits: "a" and "A" both give 0.
  const char first = settings.IsNucleotide() ? 'a' : 'A';
  for (std::size_t a = 0; a < kLetters; ++a)
    for (std::size_t b = 0; b < kLetters; ++b)
      m_positive[a * kLetters + b] = PairScore(settings, static_cast<char>(first + static_cast<char>(a)),
                                               static_cast<char>(first + static_cast<char>(b))) > 0;
}

void SvgPlot::AddRecord(const RecordResult& result) {
  // Counts the record even when it is not drawn, because Write reports how many went past the
  // limit.
  if (m_records++ >= kMaxRecords) return;
  const RecordAnalysis& analysis = result.analysis;
  double y = m_height + 24;
  std::string title = result.record.name + "  (" + std::to_string(analysis.length) + " positions";
  if (analysis.outcome == RunOutcome::Completed)
    title += ", " + std::to_string(analysis.repeats.size()) + (analysis.repeats.size() == 1 ? " region)" : " regions)");
  else
    title += ", not analysed)";
  m_body += svg::Text(kMargin, y, "class=\"title\"", title);
  y += 14;

  // The record as a bar, with the units of every region in their colours.
  const double barWidth = kWidth - 2 * kMargin;
  // A record of length 0 gets scale 0 instead of a division by zero.
  const double perPosition = analysis.length > 0 ? barWidth / static_cast<double>(analysis.length) : 0;
  m_body += svg::Rect(kMargin, y, barWidth, 12, "fill=\"#e6e6e6\"");
  for (const FoundRepeat& repeat : analysis.repeats) {
    for (std::size_t k = 0; k < repeat.units.size(); ++k) {
      const PeriodicUnit& unit = repeat.units[k];
      // Unit positions count from 1. In a record of 1000 positions each takes 0.96 pixels, so a
      // unit starting at 101 is drawn from 20 + 100 * 0.96 = 116.
      const double x = kMargin + (unit.start - 1) * perPosition;
      // The least width of 0.5 keeps short units visible in very long records.
      m_body += svg::Rect(x, y, std::max(unit.Length() * perPosition, 0.5), 12, Fill(UnitColour(k)));
    }
  }
  m_body += svg::Text(kMargin, y + 26, "class=\"small\"", "1");
  m_body += svg::Text(kWidth - kMargin, y + 26, "class=\"small\" text-anchor=\"end\"",
                         std::to_string(analysis.length));
  // AddRepeat starts from m_height, so it must be moved below the bar before the regions are
  // drawn.
  m_height = y + 36;

  const std::size_t drawn = std::min(analysis.repeats.size(), kMaxRegionsPerRecord);
  for (std::size_t r = 0; r < drawn; ++r) AddRepeat(analysis.repeats[r]);
  if (drawn < analysis.repeats.size()) {
    m_body += svg::Text(kMargin, m_height + 14, "class=\"small\"",
                           std::to_string(analysis.repeats.size() - drawn) + " more regions not drawn");
    m_height += 22;
  }
  m_height += 12;
}

void SvgPlot::AddRepeat(const FoundRepeat& repeat) {
  const double top = m_height + 20;
  const double left = kMargin;
  const std::string_view letters = repeat.letters;
  const std::string heading = "Region " + std::to_string(FirstPosition(repeat)) + "-" +
                              std::to_string(LastPosition(repeat)) + ", score " + std::to_string(repeat.score) + ", " +
                              std::to_string(repeat.units.size()) + " units";
  m_body += svg::Text(left, top - 6, "class=\"small\"", heading);

  // The triangle: region position p is row p and column p, drawn from p * scale.
  const auto m = static_cast<double>(letters.size() + 1);
  // There is one row and column more than letters, for position 0 before the first letter; 279
  // letters give a scale of 1 pixel.
  const double scale = kTriangle / m;
  m_body += "<polygon points=\"" + svg::Number(left) + "," + svg::Number(top) + " " +
               svg::Number(left + kTriangle) + "," + svg::Number(top) + " " + svg::Number(left + kTriangle) + "," +
               svg::Number(top + kTriangle) + "\" fill=\"#fafafa\" stroke=\"#999\"/>\n";
  if (!letters.empty()) {
    // No more bins than letters, so that no bin is left without a letter.
    const std::size_t bins = std::min(kShadeBins, letters.size());
    const std::vector<double> shares = PairingShares(letters, m_positivePairs, bins);
    // The bins share the width of the letters alone, without position 0, which is why the squares
    // below are shifted by one scale. With 279 letters, 140 bins are about 1.99 pixels wide each.
    const double bin = kTriangle * static_cast<double>(letters.size()) / m / static_cast<double>(bins);
    for (std::size_t i = 0; i < bins; ++i)
      for (std::size_t j = i; j < bins; ++j) {
        const double share = shares[i * bins + j];
        // Weak bins are left out, so the opacities drawn run from 0.15 to 0.5.
        if (share < 0.3) continue;
        m_body += svg::Rect(left + scale + static_cast<double>(j) * bin, top + scale + static_cast<double>(i) * bin,
                               bin, bin, "fill=\"#777\" fill-opacity=\"" + svg::Number(share * 0.5) + "\"");
      }
  }
  // Unit boundaries: after each unit's last letter, across the rows and
  // columns of the triangle, in region positions.
  for (const PeriodicUnit& unit : repeat.units) {
    // The last position before the unit and the unit's own last one. region.start counts from 0
    // and unit positions from 1: with region.start 100, unit 101-120 has the edges 0 and 20.
    for (const std::int32_t edge : {unit.start - 1 - repeat.region.start, unit.end - repeat.region.start}) {
      // Adding 1 puts the line on the far side of the edge's cell, so edge 20 is drawn at 21 *
      // scale.
      const double at = (edge + 1) * scale;
      // One line runs from the diagonal to the right side and the next from the top down to the
      // diagonal, so both stay inside the triangle.
      m_body += svg::Line(left + at, top + at, left + kTriangle, top + at, "class=\"boundary\"");
      m_body += svg::Line(left + at, top, left + at, top + at, "class=\"boundary\"");
    }
  }
  std::string points;
  // The added 0.5 leads the path through the middle of each cell.
  for (const TraceCell& cell : repeat.path)
    points += svg::Number(left + (cell.column + 0.5) * scale) + "," + svg::Number(top + (cell.row + 0.5) * scale) + " ";
  m_body += "<polyline class=\"path\" points=\"" + points + "\"/>\n";
  // A polyline of a single point shows nothing, so a dot marks such a path.
  if (repeat.path.size() == 1) {
    const TraceCell cell = repeat.path.front();
    m_body += "<circle class=\"path\" cx=\"" + svg::Number(left + (cell.column + 0.5) * scale) + "\" cy=\"" +
                 svg::Number(top + (cell.row + 0.5) * scale) + "\" r=\"2\"/>\n";
  }

  // The units' letters, one unit a line, as many as fit beside the triangle.
  const double textLeft = left + kTriangle + 30;
  // With textLeft at 330 this is 550 / 6.6, or 83 letters; the 100 pixels taken off leave room for
  // the position column.
  const auto lettersPerLine = static_cast<std::size_t>((kWidth - kMargin - textLeft - 100) / kLetterWidth);
  const auto linesThatFit = static_cast<std::size_t>(kTriangle / kLineHeight);
  // The triangle's height holds 20 lines. When there are more units the last line goes to the
  // count: 21 units show 19 and "2 more units".
  const std::size_t shown = repeat.units.size() > linesThatFit ? linesThatFit - 1 : repeat.units.size();
  for (std::size_t k = 0; k < shown; ++k) {
    const PeriodicUnit& unit = repeat.units[k];
    const double y = top + 11 + static_cast<double>(k) * kLineHeight;
    m_body += svg::Text(textLeft, y, "class=\"small\"",
                           std::to_string(unit.start) + "-" + std::to_string(unit.end));
    std::string_view unitLetters = repeat.UnitLetters(unit);
    std::string shownLetters(unitLetters.substr(0, lettersPerLine));
    if (unitLetters.size() > lettersPerLine) shownLetters += "...";
    m_body += svg::Text(textLeft + 90, y, "class=\"letters\" " + Fill(UnitColour(k)), shownLetters);
  }
  if (shown < repeat.units.size())
    m_body += svg::Text(textLeft, top + 11 + static_cast<double>(shown) * kLineHeight, "class=\"small\"",
                           std::to_string(repeat.units.size() - shown) + " more units");
  // The triangle sets the height, as the unit lines are limited to fit beside it.
  m_height = top + kTriangle + 16;
}

void SvgPlot::Write(std::ostream& out) const {
  // At least 40 high, so that a picture without records still has a visible area; 24 more make
  // room for the line on undrawn records.
  const double height = std::max(m_height, 40.0) + (m_records > kMaxRecords ? 24 : 0);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << svg::Number(kWidth) << "\" height=\""
      << svg::Number(height) << "\" viewBox=\"0 0 " << svg::Number(kWidth) << " " << svg::Number(height) << "\">\n"
      << "<style>text{font-family:sans-serif}.title{font-size:15px;font-weight:bold;fill:#222}"
         ".small{font-size:11px;fill:#222}.letters{font-family:monospace;font-size:11px}"
         ".boundary{stroke:#2b5c9e;stroke-width:0.9;stroke-dasharray:4 2}"
         ".path{fill:none;stroke:#d62728;stroke-width:1.5}circle.path{fill:#d62728}</style>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << m_body;
  if (m_records > kMaxRecords)
    out << svg::Text(kMargin, height - 10, "class=\"small\"",
                     std::to_string(m_records - kMaxRecords) + " more records not drawn");
  out << "</svg>\n";
}

}  // namespace mirel::cli
