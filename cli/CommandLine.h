#pragma once

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "MaskedFasta.h"
#include "RepeatFilter.h"
#include "mirel/Analysis.h"

namespace mirel::cli {

enum class OutputFormatKind { Report, Tsv, Json, Bed, Gff3, Trf, MaskedFasta };

// A file that the run writes its results to, and how.
struct OutputRequest {
  std::string path = "-";  // "-": standard output
  OutputFormatKind format = OutputFormatKind::Report;
  bool compressed = false;  // gzip
};

struct CommandLine {
  AnalysisSettings settings;
  std::vector<std::string> inputPaths{"-"};  // "-": standard input
  RunLimits limits;
  RecordOptions record;
  RepeatFilter filter;  // of the repeats reported, in every output
  std::vector<OutputRequest> outputs{OutputRequest{}};  // all from one analysis
  bool unitRows = false;           // tsv: one row per unit
  MaskKind mask = MaskKind::Soft;  // of the masked records
  std::string plotPath;            // empty: no picture
  unsigned threads = 1;
  bool forceProgress = false;  // draw the bar even when standard error is not a terminal
};

// Exit codes of the mirel command; when several apply the highest wins, so a
// record short of memory outweighs a refused one.
enum ExitCode : int { kExitReported = 0, kExitRefused = 1, kExitUsage = 2, kExitOutOfMemory = 3 };

// Parses the arguments. On --help, --version or a bad option it prints what
// is due (help and version to out, the rest to errors) and returns nothing,
// with the exit code in exitCode.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode, std::ostream& out = std::cout,
                                            std::ostream& errors = std::cerr);

}  // namespace mirel::cli
