/*
 * Writes a found repeat as plain text: the settings used, the region's bounds, then each periodic
 * unit with its position, length and wrapped letters. BuildUnitReport empties the output and runs
 * the two report steps in that order; the steps themselves only append, so text already in the
 * string stays in front.
 */
#include <cstdint>
#include <string>

#include "mirel/Analysis.h"

namespace mirel {
namespace {

// Both bounds are inclusive, hence the + 1: 11--15 has length 5.
std::string UnitHeader(std::size_t number, std::int32_t start, std::int32_t end) {
  return "Unit " + std::to_string(number) + "     Position: " + std::to_string(start) + "--" + std::to_string(end) +
         "     Length: " + std::to_string(end - start + 1) + "\n";
}

// A unit's first line holds up to 50 letters and each further line up to 51:
// the counter restarts at 0, not 1, after a break.
void AppendLetters(std::string_view letters, std::string& out) {
  int counter = 0;
  for (char letter : letters) {
    // The break waits for a letter that needs it, so exactly 50 letters add no newline, and 102
    // letters give lines of 50, 51 and 1.
    if (++counter > 50) {
      counter = 0;
      out += '\n';
    }
    out += letter;
  }
}

void AppendUnits(const FoundRepeat& repeat, std::string& out) {
  for (std::size_t k = 0; k < repeat.units.size(); ++k) {
    const PeriodicUnit& unit = repeat.units[k];
    if (k > 0) out += "\n\n";
    out += UnitHeader(k + 1, unit.start, unit.end);
    AppendLetters(repeat.UnitLetters(unit), out);
  }
}

}  // namespace

void AppendReportParameters(const AnalysisSettings& settings, std::string& out, std::int32_t maxPeriod) {
  // A maxPeriod of 0 or less leaves the line out; otherwise it brings its own line end.
  const std::string limit = maxPeriod > 0 ? "     MAXIMUM PERIOD: " + std::to_string(maxPeriod) + "\n" : "";
  out += "PARAMETERS\n\n";
  out += "     DATA TYPE:" + settings.m_strDataType + "\n";
  out += "     GRANULARITY FACTOR: " + std::to_string(settings.m_nGranularity) + "\n";
  if (settings.IsNucleotide()) {
    out += "     MATCH:" + std::to_string(settings.m_nMatch) + "\n";
    out += "     MISMATCH:" + std::to_string(settings.m_nMismatch) + "\n";
    out += "     INDEL:" + std::to_string(settings.m_nIndel) + "\n";
    out += limit + "\n\n\n";
  } else {
    out += "     Scoring Scheme:  " + settings.m_strMatrixName + "\n";
    if (settings.m_strMatrixName == kSelfDefinedMatrixName) out += "     Matrix File:  " + settings.m_strMatrixFile + "\n";
    out += limit;
  }
}

void AppendReportRegion(const FoundRepeat& repeat, std::string& output) {
  output += "SUBSEQUENCE\n\n";
  // region.start lies one before the first letter, so bounds of 10 and 25 print as 11 and 25.
  output += "     Start Position:  " + std::to_string(repeat.region.start + 1) + "\n";
  output += "     End Position:  " + std::to_string(repeat.region.end) + "\n\n\n";
  output += "PERIODIC UNIT\n\n";
  AppendUnits(repeat, output);
}

void BuildUnitReport(const AnalysisSettings& settings, const FoundRepeat& repeat, std::string& output,
                     std::int32_t maxPeriod) {
  output.clear();
  AppendReportParameters(settings, output, maxPeriod);
  AppendReportRegion(repeat, output);
}

}  // namespace mirel
