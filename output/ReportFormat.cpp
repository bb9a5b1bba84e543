/*
 * Writes the analysed records as a plain text report. Begin prints the shared parameters if all
 * regions are wanted; Record then hands each result to a writer chosen by its outcome and the
 * allRegions option. The writers call Head first, whose m_first flag lasts from record to record
 * and places the empty lines between them. Settings and options are held by reference, so they
 * must outlive the object.
 */
#include "ReportFormat.h"

#include <string>
#include <vector>

#include "RepeatFigures.h"
#include "mirel/Analysis.h"

namespace mirel {

void ReportFormat::Begin(std::ostream& out) {
  if (!m_options.allRegions) return;
  // The parameters end with as many empty lines as the data type's report
  // has; here they are parted from the records by one.
  std::string parameters;
  AppendReportParameters(m_settings, parameters, m_options.maxPeriod);
  // Text of nothing but line feeds works too: npos + 1 is 0, so all of it goes.
  parameters.erase(parameters.find_last_not_of('\n') + 1);
  out << parameters << "\n     MINIMUM SCORE: " << m_options.minScore << "\n";
}

void ReportFormat::Record(std::ostream& out, const RecordResult& result) {
  if (result.analysis.outcome != RunOutcome::Completed) {
    if (m_unreported == Unreported::Explained) NotAnalysed(out, result);
    return;
  }
  if (m_options.allRegions)
    EveryRegion(out, result);
  else
    BestRegion(out, result);
}

void ReportFormat::Head(std::ostream& out, const RecordResult& result) {
  // With allRegions the parameters already stand above the first record, so that one needs the
  // empty line too.
  if (!m_first || m_options.allRegions) out << '\n';
  m_first = false;
  if (result.inRecordFile) out << '>' << result.record.name << '\n';
}

void ReportFormat::BestRegion(std::ostream& out, const RecordResult& result) {
  Head(out, result);
  if (result.analysis.repeats.empty()) {
    NoRegion(out);
    return;
  }
  std::string report;
  // The first repeat is taken as the best, so the order of repeats matters here.
  BuildUnitReport(m_settings, result.analysis.repeats.front(), report, m_options.maxPeriod);
  out << report << '\n';
}

void ReportFormat::EveryRegion(std::ostream& out, const RecordResult& result) {
  const std::vector<FoundRepeat>& repeats = result.analysis.repeats;
  Head(out, result);
  if (repeats.empty()) {
    NoRegion(out);
    return;
  }
  std::string region;
  for (std::size_t k = 0; k < repeats.size(); ++k) {
    region.clear();
    AppendReportRegion(repeats[k], region);
    // Head's empty line is enough for region 1 unless the record's name followed it.
    out << (k > 0 || result.inRecordFile ? "\n" : "") << "REGION " << k + 1 << "     Score: " << repeats[k].score;
    if (m_options.evalues) out << "     E-value: " << EValueText(repeats[k].evalue);
    out << "\n\n" << region << '\n';
  }
}

void ReportFormat::NoRegion(std::ostream& out) const {
  if (!m_filter.Asks()) {
    out << "No region reaches --min-score " << m_options.minScore << ".\n";
    return;
  }
  std::vector<std::string> requirements;
  // The filter asks for something here, so the list cannot end up empty. With one region per
  // record, the score is listed only if minBestScore differs from its default.
  if (m_options.allRegions || m_options.minBestScore != RecordOptions{}.minBestScore)
    requirements.push_back("--min-score " + std::to_string(m_options.minScore));
  for (std::string& option : m_filter.AsOptions()) requirements.push_back(std::move(option));
  out << "No region meets ";
  // Three requirements are joined as "a, b and c".
  for (std::size_t k = 0; k < requirements.size(); ++k)
    out << (k == 0 ? "" : k + 1 == requirements.size() ? " and " : ", ") << requirements[k];
  out << ".\n";
}

void ReportFormat::NotAnalysed(std::ostream& out, const RecordResult& result) {
  const RecordAnalysis& analysis = result.analysis;
  Head(out, result);
  if (analysis.outcome == RunOutcome::InvalidInput) {
    out << analysis.invalidInputMessage << "\nPosition " << analysis.invalidPosition << " holds '"
        << analysis.invalidCharacter << "'.\n";
  } else {
    out << "No residue to analyse.\n";
  }
}

}  // namespace mirel
