#include "RecordPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "RecordMessages.h"

namespace mirel::cli {
namespace {

struct Job {
  SequenceRecord record;
  std::size_t number;
  std::string place;  // as messages name the record
  int engineThreads;
  bool handed = false;
  std::optional<RecordAnalysis> analysis;
  std::exception_ptr failure;
  bool done = false;
};

// Threads that analyse the jobs handed to them, one job a thread.
class Workers {
 public:
  Workers(unsigned count, const PipelineSettings& pipeline, FileProgress& progress)
      : m_pipeline(pipeline), m_progress(progress) {
    for (unsigned t = 0; t < count; ++t) m_threads.emplace_back([this] { Work(); });
  }
  ~Workers() {
    {
      const std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_changed.notify_all();
  }

  void Hand(Job& job) {
    {
      const std::lock_guard lock(m_mutex);
      job.handed = true;
      m_waiting.push_back(&job);
    }
    m_changed.notify_all();
  }

  void AwaitDone(const Job& job) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return job.done; });
  }

 private:
  void Work() {
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty()) return;
        job = m_waiting.front();
        m_waiting.pop_front();
      }
      Analyse(*job);
      {
        const std::lock_guard lock(m_mutex);
        job->done = true;
      }
      m_changed.notify_all();
    }
  }

  void Analyse(Job& job) {
    try {
      EngineOptions engine;
      engine.threads = job.engineThreads;
      engine.cancel = m_pipeline.cancel;
      const std::int64_t residues = FileProgress::CountResidues(job.record.text);
      RecordProgress sink(m_progress, residues,
                          [&] { m_pipeline.notice.SearchStarting(job.place, residues, job.engineThreads); });
      job.analysis = AnalyseRecord(job.record.text, m_pipeline.settings, m_pipeline.options, sink,
                                   m_pipeline.limits, engine);
      sink.Done();
    } catch (...) {
      job.failure = std::current_exception();
    }
  }

  const PipelineSettings& m_pipeline;
  FileProgress& m_progress;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Job*> m_waiting;
  bool m_stopping = false;
  std::vector<std::jthread> m_threads;  // last: joined first, while the rest still stands
};

}  // namespace

void AnalyseRecords(SequenceReader& reader, const PipelineSettings& pipeline, FileProgress& progress,
                    const DeliverRecord& deliver) {
  const auto threads = static_cast<int>(std::max(1u, pipeline.threads));
  Workers workers(static_cast<unsigned>(threads), pipeline, progress);
  std::deque<std::unique_ptr<Job>> running;  // in input order
  // Whatever happens, no job goes while a worker holds it.
  struct Drain {
    Workers& workers;
    std::deque<std::unique_ptr<Job>>& running;
    ~Drain() {
      for (const auto& job : running)
        if (job->handed) workers.AwaitDone(*job);
    }
  } drain{workers, running};

  std::optional<SequenceRecord> next = reader.Next();
  std::size_t number = 0;
  for (;;) {
    // Records start while threads are free. One that gets every thread
    // starts once the records before it are done, and none starts after it
    // until it is.
    const bool cancelled = pipeline.cancel != nullptr && pipeline.cancel->load();
    while (next && !cancelled && static_cast<int>(running.size()) < threads &&
           (running.empty() || running.back()->engineThreads == 1)) {
      std::optional<SequenceRecord> after = reader.Next();
      const std::int64_t residues = FileProgress::CountResidues(next->text);
      const bool alone = residues >= kLargeRecord || (!after && running.empty());
      progress.RecordRead(residues, reader.BytesRead());
      auto job = std::make_unique<Job>();
      job->record = std::move(*next);
      job->number = ++number;
      job->place = RecordPlace(reader, job->number, job->record.name);
      job->engineThreads = alone ? threads : 1;
      running.push_back(std::move(job));
      next = std::move(after);
      if (running.size() == 1 || !alone) workers.Hand(*running.back());
    }
    if (running.empty()) return;
    Job& front = *running.front();
    if (!front.handed) workers.Hand(front);
    workers.AwaitDone(front);
    if (front.failure) std::rethrow_exception(front.failure);
    deliver(front.record, front.number, *front.analysis);
    running.pop_front();
  }
}

}  // namespace mirel::cli
