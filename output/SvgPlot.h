#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "GenomeOverview.h"
#include "OutputFormat.h"
#include "PairingImage.h"
#include "mirel/Analysis.h"

namespace mirel {

// A picture of the results, in plain SVG that browsers, librsvg and
// ImageMagick draw alike (presentation attributes only). For a few records,
// per record: its name, the record as a bar with its regions, and the figure
// of each of its highest-scoring regions (RegionFigure.h), in the order of
// their positions; regions past a limit are counted instead of drawn. For
// more, one overview of them all (GenomeOverview.h). Either way the picture
// stays small enough for every renderer to open.
class SvgPlot {
 public:
  explicit SvgPlot(const AnalysisSettings& settings);

  void AddRecord(const RecordResult& result);
  void Write(std::ostream& out) const;

  static constexpr std::size_t kMostRecordsOneByOne = 4;
  static constexpr std::size_t kMaxRegionsPerRecord = 10;

 private:
  // The record as a bar: the regions drawn, unit by unit in the units'
  // colours, and the others in grey.
  void AddBar(const RecordAnalysis& analysis, const std::vector<const FoundRepeat*>& drawn, double y);

  PositivePairs m_positivePairs;
  GenomeOverview m_overview;
  std::string m_body;  // of the records one by one, while they are few
  double m_height;  // of what is drawn so far
  std::size_t m_records = 0;
};

}  // namespace mirel
