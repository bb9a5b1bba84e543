#pragma once

#include <string>
#include <string_view>

#include "AnalysisSettings.h"
#include "ProgressSink.h"
#include "WorkBuffers.h"

namespace mirel {

enum class RunOutcome { Completed, InvalidInput, EmptySequence, OutOfMemory };

// One whole analysis of the input text: normalisation, the region search, the
// unit alignment and the report.
//  - Completed: output holds the report.
//  - InvalidInput: output holds the invalid-input message; no progress sent.
//  - EmptySequence: no residue; output untouched, no progress sent.
//  - OutOfMemory: a buffer could not be obtained; output untouched, every
//    buffer released.
// Progress goes to sink: stage 1's text then percentages, then stage 2's
// percentage 0, its text and its percentages; 100 is never sent.
RunOutcome AnalysisRun(std::string_view input, const AnalysisSettings& settings, std::string& output,
                       ProgressSink& sink, const RunLimits& limits = {});

}  // namespace mirel
