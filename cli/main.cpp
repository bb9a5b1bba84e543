#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "FileProgress.h"
#include "OutputFile.h"
#include "OutputFormat.h"
#include "RecordMessages.h"
#include "RecordPipeline.h"
#include "SequenceInput.h"
#include "SvgPlot.h"

namespace {

using namespace mirel;
using namespace mirel::cli;

std::int64_t TotalResidues(const SequenceInput& input) {
  std::int64_t total = 0;
  for (const SequenceRecord& record : input.records) total += FileProgress::CountResidues(record.text);
  return total;
}

// Analyses every record and writes the output (and the picture); returns the
// exit code of the records. Throws OutputError when an output cannot be
// written whole.
int Run(const CommandLine& line, const SequenceInput& input) {
  OutputFile output(line.outputPath);
  std::optional<OutputFile> plotFile;
  std::optional<SvgPlot> plot;
  if (!line.plotPath.empty()) {
    plotFile.emplace(line.plotPath);
    plot.emplace(line.settings);
  }
  const std::unique_ptr<OutputFormat> format = MakeOutputFormat(line, input.recordFile);
  const bool terminal = isatty(STDERR_FILENO) != 0;
  FileProgress progress(terminal || line.forceProgress ? stderr : nullptr, terminal, input.records.size(),
                        TotalResidues(input));

  int exitCode = kExitReported;
  format->Begin(output.Stream());
  AnalyseRecords(input.records, {line.settings, line.record, line.limits, line.threads}, progress,
                 [&](std::size_t k, const RecordAnalysis& analysis) {
                   const RecordResult result{input.records[k], k + 1, analysis};
                   const std::string message = RecordMessage(input, result);
                   if (!message.empty()) progress.WriteMessage(message);
                   exitCode = std::max(exitCode, RecordExitCode(analysis));
                   format->Record(output.Stream(), result);
                   output.CheckWritten();
                   if (plot) plot->AddRecord(result);
                 });
  progress.Finish();
  format->End(output.Stream());
  if (plot) {
    plot->Write(plotFile->Stream());
    plotFile->Commit();
  }
  output.Commit();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit a write then fails with its reason instead of
  // ending the process before it can clean up.
  std::signal(SIGXFSZ, SIG_IGN);

  int exitCode = kExitReported;
  const auto line = ParseCommandLine(argc, argv, exitCode);
  if (!line) return exitCode;

  try {
    const SequenceInput input = ReadSequenceInput(line->inputPath);
    return Run(*line, input);
  } catch (const InputError& error) {
    std::cerr << "mirel: " << error.what() << '\n';
    return kExitUsage;
  } catch (const OutputError& error) {
    std::cerr << "mirel: " << error.what() << '\n';
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    std::cerr << "Out of memory.\n";
    return kExitOutOfMemory;
  }
}
