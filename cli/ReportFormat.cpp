#include "ReportFormat.h"

#include "mirel/Analysis.h"

namespace mirel::cli {

void ReportFormat::Record(std::ostream& out, const RecordResult& result) {
  std::string report;
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    if (!m_first) out << '\n';
    m_first = false;
    if (result.inRecordFile) out << '>' << result.record.name << '\n';
    BuildUnitReport(m_settings, repeat, report, m_maxPeriod);
    out << report << '\n';
  }
}

}  // namespace mirel::cli
