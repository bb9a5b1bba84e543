#pragma once

#include "OutputFormat.h"

namespace mirel::cli {

// The desktop program's report of each region, unchanged, followed by one
// line feed; reports are parted by an empty line. In a FASTA or FASTQ file
// each report is headed by ">" and the record's name.
class ReportFormat final : public OutputFormat {
 public:
  ReportFormat(const AnalysisSettings& settings, std::int32_t maxPeriod)
      : m_settings(settings), m_maxPeriod(maxPeriod) {}
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  const AnalysisSettings& m_settings;
  std::int32_t m_maxPeriod;
  bool m_first = true;
};

}  // namespace mirel::cli
