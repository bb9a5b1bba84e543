#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "FileProgress.h"
#include "mirel/Analysis.h"

namespace mirel::cli {

// Cells of a record's whole-table search: each residue paired with every
// later one at most maxPeriod away (0: no limit).
double RegionSearchCells(std::int64_t residues, std::int32_t maxPeriod);

// A duration as people say it: "about 38 minutes", "about 5 hours", "about 3 days".
std::string ApproximateDuration(double seconds);

// What standard error says of a search expected to take that long, and the
// ways out: --all, whose default period limit makes the time grow with the
// length alone, or a --max-period.
std::string LongSearchMessage(const std::string& where, std::int64_t residues, double seconds,
                              const RecordOptions& options);

// Warns, as a record's first search begins, when that search will take more
// than about a minute: its cells over the speed of the region search on this
// machine times the threads, the speed measured once a run on one thread on
// a short random sequence of the data type, with the run's settings and
// period limit.
// Records from any thread.
class LongSearchNotice {
 public:
  LongSearchNotice(const AnalysisSettings& settings, const RecordOptions& options, FileProgress& progress)
      : m_settings(settings), m_options(options), m_progress(progress) {}

  // where names the record as messages do.
  void SearchStarting(const std::string& where, std::int64_t residues, int threads);

 private:
  double CellsPerSecond();

  const AnalysisSettings& m_settings;
  const RecordOptions& m_options;
  FileProgress& m_progress;
  std::mutex m_measuring;
  std::optional<double> m_speed;  // cells a second, on one thread
};

}  // namespace mirel::cli
