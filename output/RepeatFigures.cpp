/*
 * Turns a repeat's figures and name into the text that the formats print, with std::to_chars and
 * integer arithmetic so that no locale changes the decimal point.
 */
#include "RepeatFigures.h"

#include <charconv>
#include <iterator>

#include <cmath>

#include "PercentEncoding.h"

namespace mirel {

// Needs at least one unit. Units 11 to 20 and 21 to 31 cover 21 letters, which gives 10.5.
double MeanUnitLength(const FoundRepeat& repeat) {
  // The units are contiguous, so the letters they cover run from the first
  // unit's start to the last unit's end.
  const std::int32_t covered = repeat.units.back().end - repeat.units.front().start + 1;
  return static_cast<double>(covered) / static_cast<double>(repeat.units.size());
}

std::string RepeatIdentifier(std::string_view recordName, std::size_t number) {
  return PercentEncode(recordName, kGff3AttributePunctuation) + "_repeat" + std::to_string(number);
}

std::string EValueText(double evalue) {
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), evalue, std::chars_format::general, 3);
  return std::string(text, written.ptr);
}

double RoundedEValue(double evalue) {
  const std::string text = EValueText(evalue);
  double rounded = 0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return rounded;
}

std::string Decimals(double value, int places) {
  long long scale = 1;
  for (int k = 0; k < places; ++k) scale *= 10;
  // Rounds once, on the scaled integer, so that a carry reaches the whole part: 1.999 with two
  // places becomes 200 and then "2.00".
  const auto scaled = static_cast<long long>(std::llround(value * static_cast<double>(scale)));
  std::string fraction = std::to_string(scaled % scale);
  // Puts back the zeros that the remainder loses: 3.07 scales to 307, whose remainder 7 becomes
  // "07".
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return std::to_string(scaled / scale) + '.' + fraction;
}

}  // namespace mirel
