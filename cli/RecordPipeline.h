#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "FileProgress.h"
#include "SequenceInput.h"
#include "mirel/Analysis.h"

namespace mirel::cli {

struct PipelineSettings {
  const AnalysisSettings& settings;
  const RecordOptions& options;
  const RunLimits& limits;
  unsigned threads;
};

// Receives each record's analysis, in input order, on the calling thread.
using DeliverRecord = std::function<void(std::size_t index, const RecordAnalysis& analysis)>;

// Analyses the records on up to `threads` threads at once and hands each
// result to deliver as soon as it and every record before it are done, so
// output can be written while later records still run. An exception from
// deliver (or from an analysis) stops the remaining records and is rethrown
// once every thread has ended.
void AnalyseRecords(const std::vector<SequenceRecord>& records, const PipelineSettings& pipeline,
                    FileProgress& progress, const DeliverRecord& deliver);

}  // namespace mirel::cli
