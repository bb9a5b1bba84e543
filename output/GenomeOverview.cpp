/*
 * Gathers regions record by record, then lays them out as SVG from top to bottom. AddRecord
 * reduces each result to a name, a length and merged stretches, and enters its regions in one
 * ranking for the whole input, where an index leads back to the record. Draw only reads this
 * state, so it shows the records added before the call. One y position passes by reference through
 * bars, density track and region figures, and where it ends gives the figure's height.
 */
#include "GenomeOverview.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "LabelText.h"
#include "PlotColours.h"
#include "SvgElements.h"

namespace mirel {
namespace {

// Has to equal the font size that DrawBars writes on its group of rows, since FittedText cuts the
// names by this one.
constexpr double kBarFontSize = 10;
constexpr double kRowHeight = 14;
constexpr double kBarThickness = 8;
constexpr double kNameWidth = 150;   // the bars' names, cut to fit
constexpr double kLengthWidth = 80;  // the bars' lengths, ten digits or "not analysed"
constexpr double kDensityHeight = 40;
constexpr double kDensityBin = 2;  // pixels
constexpr const char* kCaptionColour = "#555555";
constexpr const char* kShadeColour = "#f0f0f0";

// Stretches as disjoint ones in order.
std::vector<std::pair<std::int64_t, std::int64_t>> Merged(std::vector<std::pair<std::int64_t, std::int64_t>> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<std::int64_t, std::int64_t>> merged;
  for (const auto& span : spans) {
    // Ends are exclusive, so stretches that only touch are joined too: 0-5 and 5-9 become 0-9. The
    // larger end is kept because a stretch may lie inside the one before it.
    if (!merged.empty() && span.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

// Pixel columns [0, width) that the stretches touch, as runs, so that a
// row costs at most a rectangle a pixel whatever the number of regions.
std::string PixelRuns(const std::vector<std::pair<std::int64_t, std::int64_t>>& spans, double perPosition, double left,
                      double y, double height, std::size_t width, const char* colour) {
  std::vector<bool> touched(width, false);
  for (const auto& [start, end] : spans) {
    // Rounding outwards marks every column a stretch reaches into: at 0.01 pixels a position, 120
    // to 350 spans 1.2 to 3.5 and marks columns 1, 2 and 3. The limit at width keeps the index
    // inside touched.
    const auto first = static_cast<std::size_t>(std::floor(static_cast<double>(start) * perPosition));
    const auto last = static_cast<std::size_t>(std::ceil(static_cast<double>(end) * perPosition));
    for (std::size_t x = first; x < std::min(std::max(last, first + 1), width); ++x) touched[x] = true;
  }
  std::string drawing;
  for (std::size_t x = 0; x < width;) {
    if (!touched[x]) {
      ++x;
      continue;
    }
    std::size_t end = x;
    while (end < width && touched[end]) ++end;
    drawing += svg::Rect(left + static_cast<double>(x), y, static_cast<double>(end - x), height, svg::Fill(colour));
    x = end;
  }
  return drawing;
}

}  // namespace

void GenomeOverview::AddRecord(const RecordResult& result) {
  const RecordAnalysis& analysis = result.analysis;
  Record record{result.record.name, analysis.length, analysis.outcome == RunOutcome::Completed, 0, {}};
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  for (const FoundRepeat& repeat : analysis.repeats) {
    if (repeat.IsEmpty()) continue;
    ++record.regions;
    spans.emplace_back(repeat.region.start, repeat.region.end);
    // The new region goes before the first one with a lower score, which keeps m_top sorted and
    // puts equal scores behind earlier ones. Among 90, 70, 70 a new 80 comes second and a new 70
    // last.
    const auto below = std::find_if(m_top.begin(), m_top.end(),
                                    [&](const TopRegion& kept) { return kept.repeat.score < repeat.score; });
    if (below == m_top.end() && m_top.size() >= kMostRegions) continue;
    // The record itself is appended only after this loop, so the present size of m_records is the
    // index it will get.
    m_top.insert(below, TopRegion{repeat, m_records.size()});
    if (m_top.size() > kMostRegions) m_top.pop_back();
  }
  record.covered = Merged(std::move(spans));
  m_records.push_back(std::move(record));
}

// Positions and regions are summed over all records, including those whose analysis did not
// complete.
std::string GenomeOverview::Summary() const {
  std::int64_t positions = 0;
  std::size_t regions = 0, notAnalysed = 0;
  for (const Record& record : m_records) {
    positions += record.length;
    regions += record.regions;
    notAnalysed += record.analysed ? 0 : 1;
  }
  std::string summary = Plural(m_records.size(), "record") + ", " + std::to_string(positions) + " positions, " +
                        Plural(regions, "region");
  if (notAnalysed > 0) summary += ", " + std::to_string(notAnalysed) + " not analysed";
  return summary;
}

Figure GenomeOverview::Draw(const PositivePairs& positive, double left, double top, double right) const {
  Figure figure;
  figure.height = 24;
  figure.svg += svg::Text(left, top + figure.height, "font-size=\"15\" font-weight=\"bold\"",
                          FittedText(Summary(), kTitleFontSize, right - left, true));
  // The longest records, in input order.
  std::vector<std::size_t> shown(m_records.size());
  std::iota(shown.begin(), shown.end(), 0);
  // The stable sort keeps input order among equal lengths, so of records tied at the cut the
  // earlier ones get a bar. Sorting the indices afterwards restores input order.
  std::stable_sort(shown.begin(), shown.end(),
                   [&](std::size_t a, std::size_t b) { return m_records[a].length > m_records[b].length; });
  if (shown.size() > kMostBars) shown.resize(kMostBars);
  std::sort(shown.begin(), shown.end());
  double y = top + figure.height;
  DrawBars(shown, left, right, y, figure.svg);
  DrawDensity(left, right, y, figure.svg);
  DrawTopRegions(positive, left, right, y, figure.svg);
  figure.height = y - top;
  return figure;
}

void GenomeOverview::DrawBars(const std::vector<std::size_t>& shown, double left, double right, double& y,
                              std::string& drawing) const {
  std::string caption = "Records to scale";
  if (shown.size() < m_records.size()) caption += ", the " + std::to_string(shown.size()) + " longest";
  caption += "; blue: the regions drawn below, grey: the others";
  y += 22;
  drawing += svg::Text(left, y, svg::Fill(kCaptionColour), caption);
  y += 6;
  const double barLeft = left + kNameWidth + 8;
  const double barRight = right - kLengthWidth - 8;
  // Starting at 1 keeps the division below defined when every shown record has length 0.
  std::int64_t longest = 1;
  for (const std::size_t k : shown) longest = std::max(longest, m_records[k].length);
  // The longest bar fills the room between names and lengths. From left 0 to right 900 that is 158
  // to 812, or 654 pixels, so 65400 positions give 0.01 pixels a position.
  const double perPosition = (barRight - barLeft) / static_cast<double>(longest);
  std::string rows = "<g font-size=\"10\">\n";
  for (const std::size_t k : shown) {
    const Record& record = m_records[k];
    rows += svg::Text(left, y + 10, "", FittedText(record.name, kBarFontSize, kNameWidth));
    const double width = std::max(static_cast<double>(record.length) * perPosition, 1.0);
    const auto pixels = static_cast<std::size_t>(std::ceil(width));
    rows += svg::Rect(barLeft, y + 3, width, kBarThickness, svg::Fill(kBarColour));
    // All regions are painted first and the ranked ones after them; SVG draws later shapes on top,
    // so this order decides which colour shows.
    rows += PixelRuns(record.covered, perPosition, barLeft, y + 3, kBarThickness, pixels, kOtherRegionColour);
    std::vector<std::pair<std::int64_t, std::int64_t>> drawn;
    for (const TopRegion& top : m_top)
      if (top.record == k) drawn.emplace_back(top.repeat.region.start, top.repeat.region.end);
    rows += PixelRuns(Merged(drawn), perPosition, barLeft, y + 3, kBarThickness, pixels, UnitColour(0));
    rows += svg::Text(right, y + 10, "text-anchor=\"end\"",
                      record.analysed ? std::to_string(record.length) : "not analysed");
    y += kRowHeight;
  }
  drawing += rows + "</g>\n";
  if (shown.size() < m_records.size()) {
    std::int64_t positions = 0;
    std::size_t regions = 0;
    std::vector<bool> isShown(m_records.size(), false);
    for (const std::size_t k : shown) isShown[k] = true;
    for (std::size_t k = 0; k < m_records.size(); ++k)
      if (!isShown[k]) {
        positions += m_records[k].length;
        regions += m_records[k].regions;
      }
    y += 14;
    drawing +=
        svg::Text(left, y, svg::Fill(kCaptionColour),
                  Plural(m_records.size() - shown.size(), "shorter record") + " (" + std::to_string(positions) +
                      " positions, " + Plural(regions, "region") + ") not drawn as bars; the track below holds them");
  }
}

void GenomeOverview::DrawDensity(double left, double right, double& y, std::string& drawing) const {
  const auto bins = static_cast<std::size_t>((right - left) / kDensityBin);
  std::int64_t total = 0;
  for (const Record& record : m_records) total += record.length;
  // At least one position a bin: 100 positions over 450 bins fill only the first 100 bins.
  const double positionsPerBin = std::max(static_cast<double>(total) / static_cast<double>(bins), 1.0);
  std::vector<double> covered(bins, 0);
  // The number of records is no valid index and marks a bin in which no record begins.
  std::vector<std::size_t> firstRecord(bins, m_records.size());
  std::int64_t offset = 0;
  for (std::size_t k = 0; k < m_records.size(); ++k) {
    // The offset is the number of positions before this record. For an empty last record it equals
    // the total and can fall past the last bin, hence the check.
    const auto startBin = static_cast<std::size_t>(static_cast<double>(offset) / positionsPerBin);
    if (startBin < bins && firstRecord[startBin] == m_records.size()) firstRecord[startBin] = k;
    for (const auto& [start, end] : m_records[k].covered) {
      // Measured in bins, a stretch adds to each bin the part it overlaps: 2.5 to 4.25 adds 0.5 to
      // bin 2, 1 to bin 3 and 0.25 to bin 4. The stretches of a record are disjoint, so no
      // position counts twice.
      const double from = static_cast<double>(offset + start) / positionsPerBin;
      const double to = static_cast<double>(offset + end) / positionsPerBin;
      for (auto bin = static_cast<std::size_t>(from); bin < bins && static_cast<double>(bin) < to; ++bin)
        covered[bin] += std::min(to, static_cast<double>(bin + 1)) - std::max(from, static_cast<double>(bin));
    }
    offset += m_records[k].length;
  }
  const double highest = *std::max_element(covered.begin(), covered.end());
  y += 26;
  drawing += svg::Text(left, y, svg::Fill(kCaptionColour),
                       "Share of positions in regions along the input, records end to end (alternately "
                       "shaded); the tallest column " +
                           std::to_string(static_cast<int>(std::lround(std::min(highest, 1.0) * 100))) + "%");
  const double top = y + 6;
  // A bin takes the shade of the first record that begins in it, else of
  // the bin before; one rectangle a run.
  std::size_t record = 0;
  std::vector<bool> shaded(bins, false);
  for (std::size_t bin = 0; bin < bins; ++bin) {
    if (firstRecord[bin] < m_records.size()) record = firstRecord[bin];
    shaded[bin] = record % 2 == 1;
  }
  for (std::size_t bin = 0; bin < bins;) {
    std::size_t end = bin;
    while (end < bins && shaded[end] == shaded[bin]) ++end;
    if (shaded[bin])
      drawing += svg::Rect(left + static_cast<double>(bin) * kDensityBin, top,
                           static_cast<double>(end - bin) * kDensityBin, kDensityHeight, svg::Fill(kShadeColour));
    bin = end;
  }
  for (std::size_t bin = 0; bin < bins; ++bin) {
    if (covered[bin] <= 0) continue;
    // Heights are relative to the tallest column: if that is 0.5, a bin at 0.25 gets 20 of the 40
    // pixels. Bins without coverage were skipped, so highest is above 0 here, and the least height
    // of 1 keeps thin coverage visible.
    const double height = std::max(covered[bin] / highest * kDensityHeight, 1.0);
    drawing += svg::Rect(left + static_cast<double>(bin) * kDensityBin, top + kDensityHeight - height, kDensityBin,
                         height, svg::Fill(UnitColour(0)));
  }
  drawing += svg::Line(left, top + kDensityHeight, right, top + kDensityHeight, "stroke=\"#999999\"");
  y = top + kDensityHeight + 12;
  drawing += "<g font-size=\"10\">\n" + svg::Text(left, y, "", "1") +
             svg::Text(right, y, "text-anchor=\"end\"", std::to_string(std::max(total, std::int64_t{1}))) + "</g>\n";
}

void GenomeOverview::DrawTopRegions(const PositivePairs& positive, double left, double right, double& y,
                                    std::string& drawing) const {
  if (m_top.empty()) return;
  // The ranking is ordered by score and must stay so, therefore pointers to its entries are sorted
  // by record and start, without copying the repeats.
  std::vector<const TopRegion*> inOrder;
  for (const TopRegion& top : m_top) inOrder.push_back(&top);
  std::sort(inOrder.begin(), inOrder.end(), [](const TopRegion* a, const TopRegion* b) {
    return a->record != b->record ? a->record < b->record : a->repeat.region.start < b->repeat.region.start;
  });
  y += 30;
  drawing += svg::Text(left, y, "font-size=\"13\" font-weight=\"bold\"",
                       "The " + Plural(inOrder.size(), "highest-scoring region") + " of the input, in input order");
  for (const TopRegion* top : inOrder) {
    const Record& record = m_records[top->record];
    const std::string length = " (" + std::to_string(record.length) + " positions)";
    y += 24;
    // The length's width is taken off the room for the name first, so a long name is cut while the
    // length stays whole.
    drawing +=
        svg::Text(left, y, "font-weight=\"bold\"",
                  FittedText(record.name, kFontSize, right - left - TextWidth(length, kFontSize, true), true) + length);
    const Figure region = DrawRegion(top->repeat, positive, left, y + 2, right);
    drawing += region.svg;
    y += 2 + region.height;
  }
}

}  // namespace mirel
