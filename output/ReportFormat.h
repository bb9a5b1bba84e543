#pragma once

#include "OutputFormat.h"

namespace mirel {

// The desktop program's report. For the best region of each record: its
// report, unchanged, followed by one line feed; reports are parted by an
// empty line, and in a FASTA or FASTQ file each is headed by ">" and the
// record's name. For every repeat (allRegions): the parameters once, with
// the minimum score, then per record its name and each region headed by its
// number and score, followed by the region's part of the report. A record
// with no region that reaches the minimum score gets one line that says so.
class ReportFormat final : public OutputFormat {
 public:
  ReportFormat(const AnalysisSettings& settings, const RecordOptions& options)
      : m_settings(settings), m_options(options) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  void BestRegion(std::ostream& out, const RecordResult& result);
  void EveryRegion(std::ostream& out, const RecordResult& result);
  // The line feed between two records, and the record's name.
  void Head(std::ostream& out, const RecordResult& result);

  const AnalysisSettings& m_settings;
  const RecordOptions& m_options;
  bool m_first = true;
};

}  // namespace mirel
