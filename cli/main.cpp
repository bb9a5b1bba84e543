#include <algorithm>
#include <iostream>
#include <optional>
#include <system_error>

#include "CommandLine.h"
#include "FileProgress.h"
#include "InterruptCleanup.h"
#include "OutputFile.h"
#include "FormatChoice.h"
#include "OutputTargets.h"
#include "RecordMessages.h"
#include "RecordPipeline.h"
#include "SequenceReader.h"
#include "SvgPlot.h"
#include "TerminalText.h"
#include "platform/Console.h"
#include "platform/Files.h"

namespace {

using namespace mirel;
using namespace mirel::cli;

// The inputs' size in all; 0 when one of them is not a regular file.
std::uint64_t InputBytes(const std::vector<std::string>& paths) {
  std::uint64_t total = 0;
  for (const std::string& path : paths) {
    const FileStatus status = path == "-" ? FileStatus{} : StatusOf(path);
    if (!status.regular) return 0;
    total += status.size;
  }
  return total;
}

// An output file and the format it is written in.
struct FormattedOutput {
  // The report is text for people, its lines ended as the system's text
  // files end them; the other formats are the same bytes everywhere.
  FormattedOutput(const CommandLine& line, const OutputRequest& request)
      : file(request.path, request.format == OutputFormatKind::Report ? LineEnds::System : LineEnds::LineFeed,
             request.compressed),
        format(MakeOutputFormat(line, request.format)) {}

  OutputFile file;
  std::unique_ptr<OutputFormat> format;
};

// Analyses every record of every input and writes the outputs (and the
// picture); returns the exit code of the records. Throws InputError when an
// input cannot be read and OutputError when an output cannot be written
// whole or is an input; the first input is opened before any output.
int Run(const CommandLine& line) {
  RequireOutputsApart(OutputTargets(line), line.inputPaths);
  auto reader = std::make_unique<SequenceReader>(line.inputPaths.front());
  std::vector<std::unique_ptr<FormattedOutput>> outputs;
  for (const OutputRequest& request : line.outputs) outputs.push_back(std::make_unique<FormattedOutput>(line, request));
  std::optional<OutputFile> plotFile;
  std::optional<SvgPlot> plot;
  if (!line.plotPath.empty()) {
    plotFile.emplace(line.plotPath);
    plot.emplace(line.settings);
  }
  const bool terminal = IsTerminal(stderr);
  // Output to the terminal that shows the bar takes the bar off first.
  const bool sharesTerminal = terminal && IsTerminal(stdout) &&
                              std::any_of(line.outputs.begin(), line.outputs.end(),
                                          [](const OutputRequest& output) { return output.path == "-"; });
  FileProgress progress(terminal || line.forceProgress ? stderr : nullptr, terminal, InputBytes(line.inputPaths));
  const InterruptAction takeBarOff([&progress] { progress.Withdraw(); });
  LongSearchNotice notice(line.settings, line.record, progress);

  int exitCode = kExitReported;
  for (const auto& output : outputs) output->format->Begin(output->file.Stream());
  for (std::size_t file = 0; file < line.inputPaths.size(); ++file) {
    if (file > 0) reader = std::make_unique<SequenceReader>(line.inputPaths[file]);
    AnalyseRecords(*reader, {line.settings, line.record, line.limits, line.threads, notice}, progress,
                   [&](const SequenceRecord& record, std::size_t number, const RecordAnalysis& analysis) {
                     std::optional<RecordAnalysis> kept;
                     if (line.filter.Asks()) kept = Filtered(analysis, line.filter);
                     const RecordResult result{record, number, kept ? *kept : analysis, reader->IsRecordFile()};
                     const std::string message = RecordMessage(*reader, result, *line.settings.Type());
                     if (!message.empty()) progress.WriteMessage(message);
                     exitCode = std::max(exitCode, RecordExitCode(analysis));
                     const auto write = [&] {
                       for (const auto& output : outputs) {
                         output->format->Record(output->file.Stream(), result);
                         output->file.CheckWritten();
                       }
                     };
                     if (sharesTerminal)
                       progress.WriteBesideBar([&] {
                         write();
                         std::cout.flush();
                       });
                     else
                       write();
                     if (plot) plot->AddRecord(result);
                   });
    progress.FileDone(reader->Size());
  }
  progress.InputDone();
  progress.Finish();
  for (const auto& output : outputs) output->format->End(output->file.Stream());
  if (plot) plot->Write(plotFile->Stream());
  // Every file is whole before any takes its place.
  for (const auto& output : outputs) output->file.Close();
  if (plotFile) {
    plotFile->Close();
    plotFile->Commit();
  }
  for (const auto& output : outputs) output->file.Commit();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments = PrepareProcess(argc, argv);
  std::vector<char*> argumentPointers;
  for (std::string& argument : arguments) argumentPointers.push_back(argument.data());

  int exitCode = kExitReported;
  const auto line = ParseCommandLine(static_cast<int>(argumentPointers.size()), argumentPointers.data(), exitCode);
  if (!line) return exitCode;

  try {
    StartInterruptCleanup();
    return Run(*line);
  } catch (const InputError& error) {
    std::cerr << "mirel: " << TerminalText(error.what()) << '\n';
    return kExitUsage;
  } catch (const OutputError& error) {
    std::cerr << "mirel: " << TerminalText(error.what()) << '\n';
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    std::cerr << "Out of memory.\n";
    return kExitOutOfMemory;
  } catch (const std::system_error& error) {
    // A thread could not be started: the system is short of resources.
    std::cerr << "mirel: " << error.what() << '\n';
    return kExitOutOfMemory;
  }
}
