#include "ReportFormat.h"

#include "mirel/Analysis.h"

namespace mirel::cli {

void ReportFormat::Record(std::ostream& out, const RecordResult& result) {
  std::string report;
  for (const FoundRepeat& repeat : result.analysis.repeats) {
    if (!m_bFirst) out << '\n';
    m_bFirst = false;
    if (m_bRecordFile) out << '>' << result.record.name << '\n';
    BuildUnitReport(m_settings, repeat, report);
    out << report << '\n';
  }
}

}  // namespace mirel::cli
