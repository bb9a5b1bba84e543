#pragma once

#include <string_view>

#include "mirel/Analysis.h"

namespace mirel {

// AnalyseRecord, with the E-values (and floorEValue) left out when
// withEValues is false: for the searches that fit the E-values' tails.
RecordAnalysis AnalyseRecordScores(std::string_view text, const AnalysisSettings& settings,
                                   const RecordOptions& options, ProgressSink& sink, const RunLimits& limits,
                                   const EngineOptions& engine, bool withEValues);

}  // namespace mirel
