#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "OutputFormat.h"
#include "engine/ScoringScheme.h"

namespace mirel::cli {

// A picture of the results, in plain SVG. Per record: its name, the record
// as a bar with every region's units coloured, and per region the triangle
// of the region's self-alignment (shaded where residues pair with a positive
// score) with the unit alignment's path and the unit boundaries, beside the
// units' letters, one unit a line, in the units' colours. Past a limit,
// records and regions are counted instead of drawn, so that a browser still
// opens the file.
class SvgPlot {
 public:
  explicit SvgPlot(const AnalysisSettings& settings) : m_scoring(ResolveScoring(settings)) {}

  void AddRecord(const RecordResult& result);
  void Write(std::ostream& out) const;

  static constexpr std::size_t kMaxRecords = 100;
  static constexpr std::size_t kMaxRegionsPerRecord = 10;

 private:
  void AddRepeat(const FoundRepeat& repeat);

  ScoringScheme m_scoring;
  std::string m_strBody;
  double m_nHeight = 0;
  std::size_t m_nRecords = 0;
};

}  // namespace mirel::cli
