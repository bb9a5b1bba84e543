#pragma once

#include <optional>
#include <string>

#include "engine/AnalysisSettings.h"
#include "engine/WorkBuffers.h"

namespace mirel::cli {

struct CommandLine {
  AnalysisSettings settings;
  std::string inputPath = "-";  // "-": standard input
  RunLimits limits;
};

// Exit codes of the mirel command.
enum ExitCode : int { kExitReported = 0, kExitRefused = 1, kExitUsage = 2, kExitOutOfMemory = 3 };

// Parses the arguments. On --help, --version or a bad option it prints what
// is due and returns nothing, with the exit code in exitCode.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace mirel::cli
