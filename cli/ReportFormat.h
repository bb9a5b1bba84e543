#pragma once

#include "OutputFormat.h"

namespace mirel::cli {

// The desktop program's report of each region, unchanged, followed by one
// line feed; reports are parted by an empty line. In a FASTA or FASTQ file
// each report is headed by ">" and the record's name. A record with no
// region that reaches the minimum score gets one line that says so.
class ReportFormat final : public OutputFormat {
 public:
  ReportFormat(const AnalysisSettings& settings, const RecordOptions& options)
      : m_settings(settings), m_maxPeriod(options.maxPeriod), m_minScore(options.minScore) {}
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  const AnalysisSettings& m_settings;
  std::int32_t m_maxPeriod;
  std::int32_t m_minScore;
  bool m_first = true;
};

}  // namespace mirel::cli
