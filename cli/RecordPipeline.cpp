#include "RecordPipeline.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "RecordMessages.h"
#include "mirel/TaskGroup.h"

namespace mirel::cli {
namespace {

struct Job {
  SequenceRecord record;
  std::size_t number = 0;
  std::string place;  // as messages name the record
  std::int64_t residues = 0;
  int engineThreads = 1;
  std::optional<RecordAnalysis> analysis;
  std::exception_ptr failure;
};

void Analyse(Job& job, const PipelineSettings& pipeline, FileProgress& progress) {
  try {
    EngineOptions engine;
    engine.threads = job.engineThreads;
    engine.cancel = pipeline.cancel;
    RecordProgress sink(progress, job.residues,
                        [&] { pipeline.notice.SearchStarting(job.place, job.residues, job.engineThreads); });
    job.analysis = AnalyseRecord(job.record.text, pipeline.settings, pipeline.options, sink, pipeline.limits, engine);
    sink.Done();
  } catch (...) {
    job.failure = std::current_exception();
  }
}

}  // namespace

void AnalyseRecords(SequenceReader& reader, const PipelineSettings& pipeline, FileProgress& progress,
                    const DeliverRecord& deliver) {
  const auto threads = static_cast<std::size_t>(std::max(1u, pipeline.threads));
  // No more records than threads are held at once: record k, the group's
  // task k, has slot k mod threads.
  std::vector<Job> slots(threads);
  const auto slot = [&](std::size_t k) -> Job& { return slots[k % threads]; };
  TaskGroup workers(static_cast<int>(threads), [&](std::size_t k, int) { Analyse(slot(k), pipeline, progress); });

  std::optional<SequenceRecord> next = reader.Next();
  std::size_t read = 0;       // records read, and so tasks made
  std::size_t delivered = 0;  // records delivered; those from here to read run
  for (;;) {
    // Records start while threads are free. One that gets every thread
    // starts once the records before it are done, and none starts after it
    // until it is.
    const bool cancelled = pipeline.cancel != nullptr && pipeline.cancel->load();
    while (next && !cancelled && read - delivered < threads &&
           (read == delivered || slot(read - 1).engineThreads == 1)) {
      std::optional<SequenceRecord> after = reader.Next();
      // Record positions, as the analysis counts them and the bar shows them.
      const std::int64_t residues = UnskippedCharacterCount(next->text);
      const bool alone = residues >= kLargeRecord || (!after && read == delivered);
      progress.RecordRead(residues, reader.BytesRead());
      Job& job = slot(read);
      job.record = std::move(*next);
      job.number = read + 1;
      job.place = RecordPlace(reader, job.number, job.record.name);
      job.residues = residues;
      job.engineThreads = alone ? static_cast<int>(threads) : 1;
      ++read;
      next = std::move(after);
      if (read - delivered == 1 || !alone) workers.Offer(read);
    }
    if (read == delivered) return;
    workers.Offer(delivered + 1);  // a record that runs alone, once the records before it are done
    workers.Await(delivered + 1);
    Job& front = slot(delivered);
    if (front.failure) std::rethrow_exception(front.failure);
    deliver(front.record, front.number, *front.analysis);
    front = Job{};  // gives back the record and its analysis while later ones run
    ++delivered;
  }
}

}  // namespace mirel::cli
