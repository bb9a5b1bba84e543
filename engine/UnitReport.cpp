#include "UnitReport.h"

#include <cstdint>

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

// Writes units into the report. Letters go through one counter per unit, so
// a unit's first line holds up to 50 letters and each further line up to 51.
class UnitWriter {
 public:
  UnitWriter(std::string_view regionSequence, std::int32_t regionStart, std::string& out)
      : m_sequence(regionSequence), m_nOffset(regionStart), m_out(out) {}

  void BeginUnit(std::int32_t s, std::int32_t e) {
    ++m_nUnit;
    m_out += "Unit " + std::to_string(m_nUnit) + "     Position: " + std::to_string(s + m_nOffset) + "--" +
             std::to_string(e + m_nOffset) + "     Length: " + std::to_string(e - s + 1) + "\n";
    m_nLetters = 0;
  }
  void Letter(std::int32_t position) {
    if (++m_nLetters > 50) {
      m_nLetters = 0;
      m_out += '\n';
    }
    m_out += m_sequence[static_cast<std::size_t>(position)];
  }
  void Letters(std::int32_t from, std::int32_t to) {
    for (std::int32_t p = from; p <= to; ++p) Letter(p);
  }
  void EndUnit() { m_out += "\n\n"; }

 private:
  std::string_view m_sequence;
  std::int32_t m_nOffset;
  std::string& m_out;
  std::int32_t m_nUnit = 0;
  std::int32_t m_nLetters = 0;
};

// Each unit ends where the path reaches the unit's last row; the columns the
// path has covered by then make the next unit.
void AppendUnits(std::string_view regionSequence, std::int32_t regionStart, const TracePath& path, std::string& out) {
  UnitWriter writer(regionSequence, regionStart, out);
  const auto last = static_cast<std::int64_t>(path.size()) - 1;
  std::int32_t s = path[0].row + 1;
  std::int32_t e = path[0].column;
  std::int64_t k = 0;

  // A unit that starts past its end (a path from a diagonal cell) could not
  // move the walk on, so it is written as the last unit.
  while (k < last && s <= e) {
    std::int32_t i = s;
    std::int32_t j = e + 1;
    writer.BeginUnit(s, e);
    while (i <= e && k < last) {
      const TraceCell from = path[static_cast<std::size_t>(k)];
      const TraceCell to = path[static_cast<std::size_t>(k + 1)];
      if (to.row != from.row) writer.Letter(i++);
      if (to.column != from.column) ++j;
      ++k;
    }
    if (k == last) writer.Letters(i, e);
    writer.EndUnit();
    s = e + 1;
    e = j - 1;
  }
  writer.BeginUnit(s, e);
  writer.Letters(s, e);
}

}  // namespace

void BuildUnitReport(const AnalysisSettings& settings, RepeatRegion region, std::string_view regionSequence,
                     const TracePath& path, std::string& output) {
  output.clear();
  AppendParameters(settings, output);
  output += "SUBSEQUENCE\n\n";
  output += "     Start Position:  " + std::to_string(region.start + 1) + "\n";
  output += "     End Position:  " + std::to_string(region.end) + "\n\n\n";
  output += "PERIODIC UNIT\n\n";
  AppendUnits(regionSequence, region.start, path, output);
}

}  // namespace mirel
