/*
 * Writes one record's reports per call, with a flag kept between calls that puts an empty line
 * before every block except the first of the whole output.
 */
#include "ReportFormat.h"

#include "mirel/Analysis.h"

namespace mirel::cli {

void ReportFormat::Record(std::ostream& out, const RecordResult& result) {
  const RecordAnalysis& analysis = result.analysis;
  // Leaving before head() runs keeps m_first untouched, so a skipped record adds no empty line.
  if (analysis.outcome != RunOutcome::Completed) return;
  const auto head = [&] {
    if (!m_first) out << '\n';
    m_first = false;
    if (result.inRecordFile) out << '>' << result.record.name << '\n';
  };
  if (analysis.repeats.empty()) {
    head();
    out << "No region reaches --min-score " << m_minScore << ".\n";
    return;
  }
  std::string report;
  for (const FoundRepeat& repeat : analysis.repeats) {
    head();
    BuildUnitReport(m_settings, repeat, report, m_maxPeriod);
    out << report << '\n';
  }
}

}  // namespace mirel::cli
