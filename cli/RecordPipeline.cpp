#include "RecordPipeline.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace mirel::cli {
namespace {

struct Slot {
  std::optional<RecordAnalysis> analysis;
  std::exception_ptr failure;
  bool IsFilled() const { return analysis.has_value() || failure != nullptr; }
};

class SharedWork {
 public:
  SharedWork(const std::vector<SequenceRecord>& records, const PipelineSettings& pipeline,
             const EngineOptions& engine, FileProgress& progress)
      : m_records(records), m_pipeline(pipeline), m_engine(engine), m_progress(progress), m_slots(records.size()) {}

  void Work() {
    for (;;) {
      const std::size_t k = m_next++;
      if (k >= m_records.size() || m_stop) return;
      Slot slot;
      try {
        RecordProgress sink(m_progress, FileProgress::CountResidues(m_records[k].text));
        slot.analysis = AnalyseRecord(m_records[k].text, m_pipeline.settings, m_pipeline.options, sink,
                                      m_pipeline.limits, m_engine);
        sink.Done();
      } catch (...) {
        slot.failure = std::current_exception();
      }
      {
        const std::lock_guard lock(m_mutex);
        m_slots[k] = std::move(slot);
      }
      m_filled.notify_all();
    }
  }

  // Waits for record k, and takes its result out so that its memory goes as
  // soon as it has been delivered.
  RecordAnalysis Take(std::size_t k) {
    std::unique_lock lock(m_mutex);
    m_filled.wait(lock, [&] { return m_slots[k].IsFilled(); });
    Slot slot = std::move(m_slots[k]);
    lock.unlock();
    if (slot.failure) std::rethrow_exception(slot.failure);
    return std::move(*slot.analysis);
  }

  void Stop() { m_stop = true; }

 private:
  const std::vector<SequenceRecord>& m_records;
  const PipelineSettings& m_pipeline;
  const EngineOptions& m_engine;
  FileProgress& m_progress;
  std::atomic<std::size_t> m_next{0};
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::condition_variable m_filled;
  std::vector<Slot> m_slots;
};

}  // namespace

void AnalyseRecords(const std::vector<SequenceRecord>& records, const PipelineSettings& pipeline,
                    FileProgress& progress, const DeliverRecord& deliver) {
  const std::size_t count = std::min<std::size_t>(std::max(1u, pipeline.threads), records.size());
  // The threads go to records when there are several to share them, and to
  // the stages of the one record otherwise.
  EngineOptions engine;
  engine.threads = count > 1 ? 1 : static_cast<int>(std::max(1u, pipeline.threads));
  SharedWork work(records, pipeline, engine, progress);
  std::vector<std::jthread> threads;
  try {
    for (std::size_t t = 0; t < count; ++t) threads.emplace_back([&work] { work.Work(); });
    for (std::size_t k = 0; k < records.size(); ++k) deliver(k, work.Take(k));
  } catch (...) {
    work.Stop();
    threads.clear();  // joins: no thread outlives the work it shares
    throw;
  }
}

}  // namespace mirel::cli
