#include "RegionFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "AlignedUnitsFigure.h"
#include "PlotColours.h"
#include "RepeatFigures.h"
#include "SvgElements.h"
#include "LabelText.h"

namespace mirel {
namespace {

constexpr double kTriangle = 280;
constexpr double kHeadingHeight = 34;  // the heading and the ticks' labels above the triangle
constexpr double kTickLength = 4;
constexpr int kMostTicks = 6;
constexpr double kTickFontSize = 9;
constexpr double kTickLabelOffset = 2;  // from the ticks along the right edge
constexpr double kTickLabelGap = 4;     // between labels, and before the letters
constexpr double kLeastLettersGap = 56;  // room for the right edge's labels, more for long positions
constexpr double kClosestBoundaries = 3;  // pixels
constexpr double kNarrowestUnits = 6;     // pixels, on average

// A step of 1, 2 or 5 times a power of ten that gives at most `most` ticks,
// at least `closest` pixels apart.
std::int64_t TickStep(std::int64_t span, int most, double pixelsPerPosition, double closest) {
  for (std::int64_t power = 1;; power *= 10)
    for (const std::int64_t step : {power, 2 * power, 5 * power})
      if (span / step < most && static_cast<double>(step) * pixelsPerPosition >= closest) return step;
}

// The widest label of the ticks, those of the region's last position.
double TickLabelWidth(const FoundRepeat& repeat) {
  return TextWidth(std::to_string(LastPosition(repeat)), kTickFontSize);
}

// A consensus longer than this is shown by its first letters.
constexpr std::size_t kLongestShownConsensus = 24;

// The description the tables give: period, copies, consensus and identity.
// The consensus is cut shorter where the heading would not fit `width`.
std::string Heading(const FoundRepeat& repeat, double width) {
  const std::string before = "Region " + std::to_string(FirstPosition(repeat)) + "-" +
                             std::to_string(LastPosition(repeat)) + ", score " + std::to_string(repeat.score) +
                             ": period " + std::to_string(repeat.period) + ", " + Decimals(repeat.Copies(), 1) +
                             " copies of ";
  const std::string after = ", " + Decimals(repeat.identity, 1) + "% identity; " +
                            std::to_string(repeat.units.size()) + (repeat.units.size() == 1 ? " unit" : " units");
  const std::string consensus = repeat.consensus.size() <= kLongestShownConsensus
                                    ? repeat.consensus
                                    : repeat.consensus.substr(0, kLongestShownConsensus) + "...";
  const double room = width - TextWidth(before + after, kFontSize);
  if (TextWidth(consensus, kFontSize) <= room) return before + consensus + after;
  return before + FittedText(repeat.consensus, kFontSize, std::max(room, 0.0)) + after;
}

class Triangle {
 public:
  Triangle(const FoundRepeat& repeat, double left, double top)
      : m_repeat(repeat),
        m_left(left),
        m_top(top),
        m_scale(kTriangle / static_cast<double>(repeat.letters.size() + 1)) {}

  // Region position p (0 the place before the first letter) as row and column.
  double X(double p) const { return m_left + p * m_scale; }
  double Y(double p) const { return m_top + p * m_scale; }

  void Shading(const PositivePairs& positive, std::string& svg) const {
    svg += "<polygon points=\"" + Corners() + "\" fill=\"#fafafa\"/>\n";
    if (m_repeat.letters.empty()) return;
    const double side = kTriangle - m_scale;
    const auto pixels = static_cast<std::size_t>(std::max(1.0, std::round(side)));
    svg += svg::Image(X(1), Y(1), side, side, PairingImage(m_repeat.letters, positive, pixels));
  }

  void Outline(std::string& svg) const {
    svg += "<polygon points=\"" + Corners() + "\" fill=\"none\" stroke=\"#999999\" stroke-width=\"1\"/>\n";
  }

  // Record positions along the top edge (the columns) and the right edge (the rows).
  void Ticks(std::string& svg) const {
    const std::int64_t first = FirstPosition(m_repeat);
    const std::int64_t last = LastPosition(m_repeat);
    if (last < first) return;
    const std::int64_t step =
        TickStep(last - first + 1, kMostTicks, m_scale, TickLabelWidth(m_repeat) + kTickLabelGap);
    const double right = m_left + kTriangle;
    std::string marks;
    std::string labels;
    for (std::int64_t position = (first + step - 1) / step * step; position <= last; position += step) {
      const double at = static_cast<double>(position - m_repeat.region.start) + 0.5;  // the letter's cell's middle
      const std::string label = std::to_string(position);
      marks += svg::Line(X(at), m_top - kTickLength, X(at), m_top, "");
      marks += svg::Line(right, Y(at), right + kTickLength, Y(at), "");
      labels += svg::Text(X(at), m_top - kTickLength - 2, "text-anchor=\"middle\"", label);
      labels += svg::Text(right + kTickLength + kTickLabelOffset, Y(at) + 3, "", label);
    }
    svg += "<g stroke=\"#555555\" stroke-width=\"1\">\n" + marks + "</g>\n";
    svg += "<g font-size=\"9\" fill=\"#555555\">\n" + labels + "</g>\n";
  }

  // After each unit's last letter, across the rows and columns of the
  // triangle; boundaries closer than a few pixels to the last drawn are left
  // out, and all of them where units are too narrow to tell apart.
  void Boundaries(std::string& svg) const {
    if (kTriangle < kNarrowestUnits * static_cast<double>(m_repeat.units.size())) return;
    std::vector<std::int32_t> edges;
    for (const PeriodicUnit& unit : m_repeat.units) {
      edges.push_back(unit.start - 1 - m_repeat.region.start);
      edges.push_back(unit.end - m_repeat.region.start);
    }
    std::sort(edges.begin(), edges.end());
    double drawn = -kClosestBoundaries;
    svg += std::string("<g stroke=\"") + kBoundaryColour + "\" stroke-width=\"0.9\" stroke-dasharray=\"4 2\">\n";
    for (const std::int32_t edge : edges) {
      const double at = (edge + 1) * m_scale;
      if (at - drawn < kClosestBoundaries || at >= kTriangle) continue;
      drawn = at;
      svg += svg::Line(m_left + at, m_top + at, m_left + kTriangle, m_top + at, "");
      svg += svg::Line(m_left + at, m_top, m_left + at, m_top + at, "");
    }
    svg += "</g>\n";
  }

  // The path through the cells' centres, a point a pixel at most.
  void Path(std::string& svg) const {
    std::string points;
    double lastX = -1, lastY = -1;
    const TracePath& path = m_repeat.path;
    for (std::size_t k = 0; k < path.size(); ++k) {
      const double x = X(path[k].column + 0.5);
      const double y = Y(path[k].row + 0.5);
      if (k + 1 < path.size() && k > 0 && std::abs(x - lastX) + std::abs(y - lastY) < 1) continue;
      points += svg::Number(x) + "," + svg::Number(y) + " ";
      lastX = x;
      lastY = y;
    }
    svg += svg::Polyline(points, std::string("fill=\"none\" stroke=\"") + kPathColour + "\" stroke-width=\"1.5\"");
    if (path.size() == 1)
      svg += "<circle cx=\"" + svg::Number(lastX) + "\" cy=\"" + svg::Number(lastY) + "\" r=\"2\" fill=\"" +
             kPathColour + "\"/>\n";
  }

 private:
  std::string Corners() const {
    const std::string right = svg::Number(m_left + kTriangle);
    return svg::Number(m_left) + "," + svg::Number(m_top) + " " + right + "," + svg::Number(m_top) + " " + right +
           "," + svg::Number(m_top + kTriangle);
  }

  const FoundRepeat& m_repeat;
  double m_left;
  double m_top;
  double m_scale;
};

}  // namespace

Figure DrawRegion(const FoundRepeat& repeat, const PositivePairs& positive, double left, double top, double right) {
  Figure figure;
  figure.svg += svg::Text(left, top + 12, "", Heading(repeat, right - left));
  const double triangleTop = top + kHeadingHeight;
  const Triangle triangle(repeat, left, triangleTop);
  triangle.Shading(positive, figure.svg);
  triangle.Boundaries(figure.svg);
  triangle.Path(figure.svg);
  triangle.Outline(figure.svg);
  triangle.Ticks(figure.svg);
  const double lettersGap =
      std::max(kLeastLettersGap, kTickLength + kTickLabelOffset + TickLabelWidth(repeat) + kTickLabelGap);
  const double lettersLeft = left + kTriangle + lettersGap;
  const Figure letters = DrawAlignedUnits(repeat, lettersLeft, triangleTop, right - lettersLeft);
  figure.svg += letters.svg;
  figure.height = kHeadingHeight + std::max(kTriangle, letters.height) + 16;
  return figure;
}

}  // namespace mirel
