#pragma once

#include <memory>

#include "CommandLine.h"
#include "OutputFormat.h"

namespace mirel::cli {

// An output format that the command line asks for, with its options.
std::unique_ptr<OutputFormat> MakeOutputFormat(const CommandLine& line, OutputFormatKind format);

}  // namespace mirel::cli
