#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "OutputFormat.h"
#include "PairingImage.h"
#include "RegionFigure.h"
#include "mirel/Analysis.h"

namespace mirel {

// The picture of many records at once, of a size that does not grow with
// the input: the longest records as bars to scale with their regions, a
// track of the share of positions in repeats along the whole input (records
// end to end), and the figures of the highest-scoring regions of the whole
// input (RegionFigure.h), in input order. Keeps of each record only its
// name, length and the stretches its regions cover.
class GenomeOverview {
 public:
  void AddRecord(const RecordResult& result);
  Figure Draw(const PositivePairs& positive, double left, double top, double right) const;

  static constexpr std::size_t kMostBars = 50;
  static constexpr std::size_t kMostRegions = 10;

 private:
  struct Record {
    std::string name;
    std::int64_t length = 0;
    bool analysed = true;
    std::size_t regions = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> covered;  // apart and in order, 0-based, end exclusive
  };
  struct TopRegion {
    FoundRepeat repeat;
    std::size_t record;  // in m_records
  };

  std::string Summary() const;
  // Each part from y down, leaving y under it.
  void DrawBars(const std::vector<std::size_t>& shown, double left, double right, double& y,
                std::string& drawing) const;
  void DrawDensity(double left, double right, double& y, std::string& drawing) const;
  void DrawTopRegions(const PositivePairs& positive, double left, double right, double& y, std::string& drawing) const;

  std::vector<Record> m_records;
  std::vector<TopRegion> m_top;  // highest scores first, the earlier on equal scores
};

}  // namespace mirel
