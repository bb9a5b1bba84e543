#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"

namespace mirel::cli {

// A file that a run writes, with the option that names it; "-" is standard
// output.
struct OutputTarget {
  std::string option;
  std::string path;
};

// Every output of a run: standard output or each -o, and --plot. An output added
// to the command goes here, so that the check below covers it.
std::vector<OutputTarget> OutputTargets(const CommandLine& line);

// Refuses, before anything is read or written, an output that is the same
// file as an input or as another output, however the paths are spelled:
// files are compared by their identity (platform/Files.h), so links and
// other spellings of a path are caught; standard input and output count
// where they are regular files. Throws OutputError naming both files.
void RequireOutputsApart(const std::vector<OutputTarget>& outputs, const std::vector<std::string>& inputPaths);

}  // namespace mirel::cli
