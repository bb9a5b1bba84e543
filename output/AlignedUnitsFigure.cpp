#include "AlignedUnitsFigure.h"

#include <algorithm>
#include <vector>

#include "PlotColours.h"
#include "SvgElements.h"
#include "LabelText.h"

namespace mirel {
namespace {

constexpr int kLetterWidth = 7;  // 11-pixel monospace letters are 6.6 wide
constexpr double kLineHeight = 14;
constexpr double kLeastLabelWidth = 84;  // the units' positions, and more for long ones
constexpr double kLabelGap = 6;
constexpr std::size_t kMostLines = 20;  // beside the triangle

// Each shown unit's letters over the shown columns, '-' where it has none.
std::vector<std::string> UnitRows(const FoundRepeat& repeat, const UnitColumns& columns, std::size_t units,
                                  std::size_t shownColumns) {
  std::vector<std::string> rows;
  std::size_t letter = 0;
  for (std::size_t k = 0; k < units; ++k) {
    std::string row(shownColumns, kNoConsensusLetter);
    for (const char c : repeat.UnitLetters(repeat.units[k])) {
      const auto column = static_cast<std::size_t>(columns.ofLetter[letter++]);
      if (column < shownColumns) row[column] = c;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// One line of letters, each centred on its column; those that differ from
// the column's consensus letter, and the gaps, in groups of their own.
std::string LetterLine(const std::string& letters, const std::string& consensus, double left, double y,
                       const char* colour) {
  std::string agreeing, differing, gaps;
  for (std::size_t c = 0; c < letters.size(); ++c) {
    const char letter = letters[c];
    if (letter == ' ') continue;
    std::string& group = letter == kNoConsensusLetter ? gaps : letter == consensus[c] ? agreeing : differing;
    group += "<text x=\"" + std::to_string(static_cast<int>(c) * kLetterWidth) + "\">" + letter + "</text>";
  }
  std::string svg = "<g transform=\"translate(" + svg::Number(left + kLetterWidth / 2.0) + "," + svg::Number(y) +
                    ")\" font-family=\"monospace\" text-anchor=\"middle\" fill=\"" + colour + "\">" + agreeing;
  if (!differing.empty()) svg += "<g fill=\"#000000\" font-weight=\"bold\">" + differing + "</g>";
  if (!gaps.empty()) svg += std::string("<g fill=\"") + kGapColour + "\">" + gaps + "</g>";
  return svg + "</g>\n";
}

}  // namespace

Figure DrawAlignedUnits(const FoundRepeat& repeat, double left, double top, double width) {
  Figure figure;
  const UnitColumns columns = LayOutUnits(repeat);
  if (columns.ofLetter.empty()) return figure;
  const std::size_t lines = std::min(kMostLines, repeat.units.size() + 1);
  const std::size_t shownUnits = repeat.units.size() + 1 > kMostLines ? kMostLines - 2 : repeat.units.size();
  std::vector<std::string> labels;
  double labelWidth = kLeastLabelWidth;
  for (std::size_t k = 0; k < shownUnits; ++k) {
    labels.push_back(std::to_string(repeat.units[k].start) + "-" + std::to_string(repeat.units[k].end));
    labelWidth = std::max(labelWidth, TextWidth(labels.back(), kFontSize) + kLabelGap);
  }
  const double lettersLeft = left + labelWidth;
  // Columns beyond those that fit leave room for their count.
  const auto fitting = static_cast<std::size_t>(std::max(15.0, (width - labelWidth) / kLetterWidth));
  std::size_t shownColumns = columns.letters.size();
  std::string moreColumns;
  if (shownColumns > fitting) {
    shownColumns = fitting - 14;
    moreColumns = std::to_string(columns.letters.size() - shownColumns) + " more columns";
    while (shownColumns > 1 && static_cast<double>(fitting - shownColumns) * kLetterWidth <
                                   TextWidth(moreColumns, kFontSize) + 4) {
      --shownColumns;
      moreColumns = std::to_string(columns.letters.size() - shownColumns) + " more columns";
    }
  }

  double y = top + 11;
  const std::string consensus = columns.letters.substr(0, shownColumns);
  std::string shownConsensus = consensus;
  std::replace(shownConsensus.begin(), shownConsensus.end(), kNoConsensusLetter, ' ');
  // Each column's most common letter: the units' letters as the path pairs
  // them, which the heading's consensus lays out as copies instead.
  figure.svg += svg::Text(left, y, "", "columns");
  figure.svg += LetterLine(shownConsensus, shownConsensus, lettersLeft, y, kTextColour);
  if (!moreColumns.empty())
    figure.svg += svg::Text(lettersLeft + static_cast<double>(shownColumns) * kLetterWidth + 4, y, "", moreColumns);

  const std::vector<std::string> rows = UnitRows(repeat, columns, shownUnits, shownColumns);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    y += kLineHeight;
    figure.svg += svg::Text(left, y, "", labels[k]);
    figure.svg += LetterLine(rows[k], consensus, lettersLeft, y, UnitColour(k));
  }
  if (shownUnits < repeat.units.size()) {
    y += kLineHeight;
    figure.svg += svg::Text(left, y, "", std::to_string(repeat.units.size() - shownUnits) + " more units");
  }
  figure.height = static_cast<double>(lines) * kLineHeight + 4;
  return figure;
}

}  // namespace mirel
