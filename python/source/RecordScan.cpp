/*
 * Analyses a file's records on a producer thread and passes them to Python through a bounded
 * queue. Produce runs the pipeline, whose callback filters each result and gives it to Hand, which
 * waits while the queue is full; Next takes from the front and builds the Python objects on the
 * caller's thread. One mutex and one condition variable serve both sides, and Close ends the
 * producer through the cancel flag before joining it.
 */
#include "RecordScan.h"

#include <utility>

#include "FileProgress.h"
#include "Interruptible.h"
#include "LongSearchNotice.h"
#include "RecordMessages.h"
#include "RecordPipeline.h"
#include "RepeatFilter.h"
#include "RepeatObjects.h"

namespace mirel::python {
namespace py = pybind11;
namespace {

// Records analysed ahead of Python: enough to keep every thread busy while it
// takes one, few enough that a genome's records are not all held.
std::size_t ReadyLimit(unsigned threads) { return 2 * std::size_t{threads} + 2; }

}  // namespace

RecordScan::RecordScan(const std::string& path, cli::CommandLine line)
    : m_line(std::move(line)), m_reader(path), m_producer([this] { Produce(); }) {}

RecordScan::~RecordScan() { Close(); }

void RecordScan::Close() {
  {
    // Although the flag is atomic, it is set under the mutex: otherwise Hand could test it, miss
    // the notification and then sleep for good.
    const std::lock_guard lock(m_mutex);
    m_cancel = true;
  }
  m_changed.notify_all();
  if (!m_producer.joinable()) return;
  const py::gil_scoped_release release;
  m_producer.join();
}

void RecordScan::Produce() {
  try {
    cli::FileProgress progress(nullptr, false, 0);
    cli::LongSearchNotice notice(m_line.settings, m_line.record, progress);
    const cli::PipelineSettings pipeline{m_line.settings, m_line.record, m_line.limits, m_line.threads, notice,
                                         &m_cancel};
    cli::AnalyseRecords(m_reader, pipeline, progress,
                        [&](const SequenceRecord& record, std::size_t number, const RecordAnalysis& analysis) {
                          Hand({record, number, m_line.filter.Asks() ? Filtered(analysis, m_line.filter) : analysis,
                                cli::RecordPlace(m_reader, number, record.name), m_reader.IsRecordFile()});
                        });
  } catch (const RunCancelled&) {
  } catch (...) {
    // Stored before m_finished is set under the lock, so Next sees the failure once it sees the
    // end.
    m_failure = std::current_exception();
  }
  {
    const std::lock_guard lock(m_mutex);
    m_finished = true;
  }
  m_changed.notify_all();
}

void RecordScan::Hand(Analysed analysed) {
  std::unique_lock lock(m_mutex);
  // With 4 threads the limit is 2 * 4 + 2 = 10 records.
  m_changed.wait(lock, [&] { return m_ready.size() < ReadyLimit(m_line.threads) || m_cancel; });
  if (m_cancel) throw RunCancelled();
  m_ready.push_back(std::move(analysed));
  lock.unlock();
  m_changed.notify_all();
}

py::tuple RecordScan::Next() {
  std::unique_lock lock(m_mutex);
  AwaitInterruptibly(
      lock, m_changed, [&] { return !m_ready.empty() || m_finished; }, [&] { return m_finished; }, m_cancel);
  if (m_ready.empty()) {
    // Records already queued are given out before the failure is raised. The exchange clears it,
    // so a further call ends the iteration instead of raising it again.
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
    throw py::stop_iteration();
  }
  const Analysed analysed = std::move(m_ready.front());
  m_ready.pop_front();
  lock.unlock();
  m_changed.notify_all();
  const RecordResult result{analysed.record, analysed.number, analysed.analysis, analysed.inRecordFile};
  return py::make_tuple(analysed.record.name, RepeatsOf(result, analysed.place, *m_line.settings.Type()));
}

}  // namespace mirel::python
