#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "CommandLine.h"
#include "TerminalProgress.h"
#include "engine/AnalysisRun.h"

namespace {

using namespace mirel;
using namespace mirel::cli;

bool ReadInput(const std::string& path, std::string& text) {
  if (path == "-") {
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    text = buffer.str();
    return !std::cin.bad();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

std::unique_ptr<ProgressSink> MakeProgress() {
  if (isatty(STDERR_FILENO)) return std::make_unique<TerminalProgress>(stderr);
  return std::make_unique<SilentProgress>();
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = kExitReported;
  const auto line = ParseCommandLine(argc, argv, exitCode);
  if (!line) return exitCode;

  std::string input;
  if (!ReadInput(line->inputPath, input)) {
    std::cerr << "mirel: cannot read " << line->inputPath << ": " << std::strerror(errno) << '\n';
    return kExitUsage;
  }

  std::string output;
  RunOutcome outcome;
  {
    const auto progress = MakeProgress();
    outcome = AnalysisRun(input, line->settings, output, *progress, line->limits);
  }
  switch (outcome) {
    case RunOutcome::Completed:
      std::cout << output << '\n';
      std::cout.flush();
      if (!std::cout) {
        std::cerr << "mirel: cannot write the report: " << std::strerror(errno) << '\n';
        return kExitUsage;
      }
      return kExitReported;
    case RunOutcome::InvalidInput:
      std::cerr << output << '\n';
      return kExitRefused;
    case RunOutcome::EmptySequence:
      std::cerr << "mirel: the input holds no residue\n";
      return kExitRefused;
    case RunOutcome::OutOfMemory:
      std::cerr << "Out of memory.\n";
      return kExitOutOfMemory;
  }
  return kExitRefused;
}
