#pragma once

#include <pybind11/pybind11.h>

#include "CommandLine.h"

namespace mirel::python {

// The command line that the keyword options stand for: each name is the
// command's long option with "_" for "-" (all=True for --all), checked by the
// command's own parser. Raises TypeError for a name that is not an analysis
// option and ValueError with the command's words for a value it refuses or a
// matrix file it cannot use.
cli::CommandLine CommandLineOf(const pybind11::kwargs& options);

}  // namespace mirel::python
