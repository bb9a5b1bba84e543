/*
 * Splits the input text into records, analyses them one after another and builds the output text.
 * AnalyseInput leads: RecordOptionsOf turns the kind of run into options, and the analyses are
 * gathered in the order of the records, so index k means the same record in both vectors. A run
 * that is cancelled or out of memory returns at once, with no output and perhaps fewer analyses
 * than records. Otherwise SingleReport or RecordsReport fills the output.
 */
#include "InputAnalysis.h"

#include <sstream>

#include "ReportFormat.h"
#include "TextRecords.h"


mirel::RecordOptions RecordOptionsOf(RunKind kind) {
  mirel::RecordOptions options;
  if (kind == RunKind::EveryRepeat) {
    options.allRegions = true;
    options.unscorable = mirel::UnscorableTreatment::Split;
    options.maxPeriod = mirel::kDefaultMaxPeriod;
    options.evalues = true;
  }
  return options;
}

namespace {

// The report of one sequence as Start has always given it.
void SingleReport(const mirel::AnalysisSettings& settings, mirel::RecordAnalysis& analysis, std::string& output) {
  // The message is swapped out of the analysis, not copied. With an outcome other than these two,
  // such as EmptySequence, output stays empty.
  if (analysis.outcome == mirel::RunOutcome::InvalidInput) output.swap(analysis.invalidInputMessage);
  if (analysis.outcome == mirel::RunOutcome::Completed) mirel::BuildUnitReport(settings, analysis.repeats.front(), output);
}

// The command's report of every record, with why a record was not analysed.
std::string RecordsReport(const mirel::AnalysisSettings& settings, const mirel::RecordOptions& options,
                          const InputAnalysis& run) {
  mirel::ReportFormat format(settings, options, mirel::ReportFormat::Unreported::Explained);
  std::ostringstream out;
  format.Begin(out);
  // Reads an analysis for every record, so this may run only after a loop that no record ended
  // early. Records are numbered from 1.
  for (std::size_t k = 0; k < run.records.size(); ++k)
    format.Record(out, {run.records[k], k + 1, run.analyses[k], run.inRecordFile});
  format.End(out);
  return std::move(out).str();
}

bool EndsTheRun(mirel::RunOutcome outcome) {
  return outcome == mirel::RunOutcome::OutOfMemory || outcome == mirel::RunOutcome::Cancelled;
}

}  // namespace

InputAnalysis AnalyseInput(std::string_view text, const std::string& plainTextName,
                           const mirel::AnalysisSettings& settings, RunKind kind, mirel::ProgressSink& sink,
                           const mirel::RunLimits& limits, const std::atomic<bool>& cancel) {
  mirel::TextRecords split = mirel::SplitText(text, "the input", plainTextName);
  InputAnalysis run;
  run.kind = kind;
  run.inRecordFile = split.inRecordFile;
  run.records = std::move(split.records);
  const mirel::RecordOptions options = RecordOptionsOf(kind);
  mirel::EngineOptions engine;
  engine.cancel = &cancel;
  for (const mirel::SequenceRecord& record : run.records) {
    run.analyses.push_back(mirel::AnalyseRecord(record.text, settings, options, sink, limits, engine));
    // Tested after the analysis is stored, so the record that ended the run is the last in
    // analyses.
    if (EndsTheRun(run.analyses.back().outcome)) {
      run.outcome = run.analyses.back().outcome;
      return run;
    }
  }
  if (kind == RunKind::BestRepeat && run.records.size() == 1) {
    run.outcome = run.analyses.front().outcome;
    SingleReport(settings, run.analyses.front(), run.output);
  } else {
    run.output = RecordsReport(settings, options, run);
  }
  return run;
}
