#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "FileProgress.h"
#include "LongSearchNotice.h"
#include "SequenceReader.h"
#include "mirel/Analysis.h"

namespace mirel::cli {

struct PipelineSettings {
  const AnalysisSettings& settings;
  const RecordOptions& options;
  const RunLimits& limits;
  unsigned threads;
  LongSearchNotice& notice;  // warns of each record whose search takes long
  // Set from any thread: the records running end Cancelled, and no further
  // record is read.
  const std::atomic<bool>* cancel = nullptr;
};

// Receives each record and its analysis, in input order, on the calling
// thread; number counts the input's records from 1.
using DeliverRecord = std::function<void(const SequenceRecord& record, std::size_t number, const RecordAnalysis&)>;

// Records of at least this many residues get every thread, and run alone.
inline constexpr std::int64_t kLargeRecord = std::int64_t{1} << 20;

// Reads the records as the analyses go on and analyses them on up to
// `threads` threads at once, one thread each, so that no more than about
// one record a thread is held; a large record, or the input's last while no
// other runs, gets every thread and runs alone. Each result goes to deliver
// as soon as it and every record before it are done, so output is written
// while later records still run. An exception from reading, from deliver or
// from an analysis stops the remaining records and is rethrown once every
// thread has ended.
void AnalyseRecords(SequenceReader& reader, const PipelineSettings& pipeline, FileProgress& progress,
                    const DeliverRecord& deliver);

}  // namespace mirel::cli
