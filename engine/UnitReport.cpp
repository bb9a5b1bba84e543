/*
 * Writes the text report of one repeat: parameters, region bounds and the letters of each periodic
 * unit. The units are not passed in but walked afresh from the path. Path and units use region
 * positions, which serve directly as indexes into the region sequence, while the positions printed
 * have the region's start added.
 */
#include "UnitReport.h"

#include <cstdint>
#include <vector>

#include "UnitWalk.h"

namespace mirel {
namespace {

void AppendParameters(const AnalysisSettings& settings, std::string& out) {
  out += "PARAMETERS\n\n";
  out += "     DATA TYPE:" + settings.m_strDataType + "\n";
  out += "     GRANULARITY FACTOR: " + std::to_string(settings.m_nGranularity) + "\n";
  if (IsNucleotideType(settings.m_strDataType)) {
    out += "     MATCH:" + std::to_string(settings.m_nMatch) + "\n";
    out += "     MISMATCH:" + std::to_string(settings.m_nMismatch) + "\n";
    out += "     INDEL:" + std::to_string(settings.m_nIndel) + "\n";
    out += "\n\n\n";
  } else {
    out += "     Scoring Scheme:  " + settings.m_strMatrixName + "\n";
    if (settings.m_strMatrixName == "SELF DEFINED") out += "     Matrix File:  " + settings.m_strMatrixFile + "\n";
  }
}

std::string UnitHeader(std::size_t number, std::int32_t start, std::int32_t end) {
  // Both ends are inclusive: 11 to 20 has length 10, and an empty unit, whose end is start - 1,
  // has length 0.
  return "Unit " + std::to_string(number) + "     Position: " + std::to_string(start) + "--" + std::to_string(end) +
         "     Length: " + std::to_string(end - start + 1) + "\n";
}

// A unit's first line holds up to 50 letters and each further line up to 51:
// the counter restarts at 0, not 1, after a break.
void AppendLetters(std::string_view letters, std::string& out) {
  int counter = 0;
  for (char letter : letters) {
    // The letter that triggers the break is written after it without being counted, so 120 letters
    // give lines of 50, 51 and 19.
    if (++counter > 50) {
      counter = 0;
      out += '\n';
    }
    out += letter;
  }
}

void AppendUnits(std::string_view regionSequence, std::int32_t regionStart, const TracePath& path, std::string& out) {
  const std::vector<PeriodicUnit> units = WalkUnits(path);
  for (std::size_t k = 0; k < units.size(); ++k) {
    const PeriodicUnit& u = units[k];
    // The separator goes in front of every unit but the first, so nothing trails the last one.
    if (k > 0) out += "\n\n";
    // With a region start of 100, a unit from 1 to 10 is shown as 101--110.
    out += UnitHeader(k + 1, u.start + regionStart, u.end + regionStart);
    // An empty unit gets its header line only.
    if (u.end >= u.start)
      AppendLetters(regionSequence.substr(static_cast<std::size_t>(u.start), static_cast<std::size_t>(u.end - u.start + 1)), out);
  }
}

}  // namespace

void BuildUnitReport(const AnalysisSettings& settings, RepeatRegion region, std::string_view regionSequence,
                     const TracePath& path, std::string& output) {
  output.clear();
  AppendParameters(settings, output);
  output += "SUBSEQUENCE\n\n";
  // The region excludes its start position, hence the 1 added; an empty region shows start 1 and
  // end 0.
  output += "     Start Position:  " + std::to_string(region.start + 1) + "\n";
  output += "     End Position:  " + std::to_string(region.end) + "\n\n\n";
  output += "PERIODIC UNIT\n\n";
  AppendUnits(regionSequence, region.start, path, output);
}

}  // namespace mirel
