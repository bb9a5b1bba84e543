#include "Wavefront.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace mirel::fast {
namespace {

constexpr std::int32_t kAllSteps = std::numeric_limits<std::int32_t>::max();

// Below this many cells a table takes less time than starting threads.
constexpr double kCellsPerThread = 8e6;

constexpr int kSpinsBeforeYield = 2000;

constexpr std::int32_t kWakesPerRun = 100;
// ... and at least this often, so that a table of minutes reports its
// progress within seconds.
constexpr std::chrono::milliseconds kLongestSleep{250};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

struct alignas(64) BandProgress {
  std::atomic<std::int32_t> steps{0};
};

class InlineSync final : public BandSync {
 public:
  bool AwaitAbove(std::int32_t) override { return true; }
  void Publish(std::int32_t) override {}
};

class WavefrontSync final : public BandSync {
 public:
  WavefrontSync(const BandProgress* above, BandProgress& own, const std::atomic<bool>& abandoned)
      : m_above(above), m_own(own), m_abandoned(abandoned) {}

  bool AwaitAbove(std::int32_t step) override {
    if (!m_above) return true;
    // The band above is usually a few hundred steps from being far enough:
    // spin a little before giving the core away.
    for (int spins = 0; m_above->steps.load(std::memory_order_acquire) < step; ++spins) {
      if (m_abandoned.load(std::memory_order_relaxed)) return false;
      if (spins < kSpinsBeforeYield) Pause();
      else std::this_thread::yield();
    }
    return true;
  }
  void Publish(std::int32_t step) override { m_own.steps.store(step, std::memory_order_release); }

 private:
  const BandProgress* m_above;
  BandProgress& m_own;
  const std::atomic<bool>& m_abandoned;
};

// Shared by the workers and the calling thread.
class Wavefront {
 public:
  Wavefront(std::int32_t bandCount, int threads) : m_bands(bandCount), m_threads(threads),
        m_progress(std::make_unique<BandProgress[]>(static_cast<std::size_t>(bandCount))),
        m_finished(static_cast<std::size_t>(bandCount), false) {}

  void Work(int worker, const std::function<void(std::int32_t, int, BandSync&)>& runBand) {
    if (!AwaitGate()) return;
    try {
      for (std::int32_t band = worker; band < m_bands; band += m_threads) {
        const std::size_t b = static_cast<std::size_t>(band);
        WavefrontSync sync(band > 0 ? &m_progress[b - 1] : nullptr, m_progress[b], m_abandoned);
        runBand(band, worker, sync);
        if (m_abandoned.load()) return;
        m_progress[b].steps.store(kAllSteps, std::memory_order_release);
        MarkFinished(b);
      }
    } catch (...) {
      Abandon(std::current_exception());
    }
  }

  // Waits for the next bands to finish and returns how many have, in order;
  // rethrows what a worker threw.
  std::int32_t AwaitFinished(std::int32_t known) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_finishedPrefix > known || m_failure; });
    if (m_failure) std::rethrow_exception(m_failure);
    return m_finishedPrefix;
  }

  // Lets the workers start once all of them exist.
  void Open() {
    std::lock_guard lock(m_mutex);
    m_gateOpen = true;
    m_changed.notify_all();
  }

  // Stops every worker at its next look at the band above.
  void Abandon(std::exception_ptr failure) {
    std::lock_guard lock(m_mutex);
    if (!m_failure) m_failure = failure;
    m_abandoned = true;
    m_gateOpen = true;
    m_changed.notify_all();
  }

 private:
  bool AwaitGate() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_gateOpen; });
    return !m_abandoned;
  }

  // Bands finish in order, since a band's last steps wait for the whole band
  // above, but their workers may get here in either order. The calling
  // thread is woken about a hundred times a run, and four times a second in
  // a long one: on a machine with as many cores as workers, each wake-up
  // holds a worker back.
  void MarkFinished(std::size_t band) {
    std::lock_guard lock(m_mutex);
    m_finished[band] = true;
    while (m_finishedPrefix < m_bands && m_finished[static_cast<std::size_t>(m_finishedPrefix)]) ++m_finishedPrefix;
    const auto now = std::chrono::steady_clock::now();
    if (m_finishedPrefix >= m_nextWake || m_finishedPrefix == m_bands || now - m_lastWake >= kLongestSleep) {
      m_nextWake = m_finishedPrefix + m_bandsPerWake;
      m_lastWake = now;
      m_changed.notify_all();
    }
  }

  const std::int32_t m_bands;
  const int m_threads;
  std::unique_ptr<BandProgress[]> m_progress;
  std::atomic<bool> m_abandoned{false};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<bool> m_finished;
  std::int32_t m_finishedPrefix = 0;
  const std::int32_t m_bandsPerWake = m_bands / kWakesPerRun + 1;
  std::int32_t m_nextWake = 0;
  std::chrono::steady_clock::time_point m_lastWake = std::chrono::steady_clock::now();
  bool m_gateOpen = false;
  std::exception_ptr m_failure;
};

void RunInline(std::int32_t bandCount, const std::function<void(std::int32_t, int, BandSync&)>& runBand,
               const std::function<void(std::int32_t)>& bandsDone) {
  InlineSync sync;
  for (std::int32_t band = 0; band < bandCount; ++band) {
    runBand(band, 0, sync);
    bandsDone(band + 1);
  }
}

}  // namespace

void RunWavefront(std::int32_t bandCount, int threads,
                  const std::function<void(std::int32_t band, int worker, BandSync& sync)>& runBand,
                  const std::function<void(std::int32_t finishedBands)>& bandsDone) {
  if (threads <= 1 || bandCount <= 1) return RunInline(bandCount, runBand, bandsDone);

  Wavefront wavefront(bandCount, threads);
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads));
  // Whatever happens, the workers are stopped and joined before returning.
  struct Joiner {
    Wavefront& wavefront;
    std::vector<std::thread>& workers;
    ~Joiner() {
      wavefront.Abandon(nullptr);
      for (std::thread& worker : workers) worker.join();
    }
  };
  bool started = true;
  {
    Joiner joiner{wavefront, workers};
    try {
      for (int worker = 0; worker < threads; ++worker)
        workers.emplace_back([&wavefront, &runBand, worker] { wavefront.Work(worker, runBand); });
    } catch (const std::system_error&) {
      // Not every thread could be had. The workers wait behind the gate, so
      // nothing has been computed yet and the bands run on this thread.
      started = false;
    }
    if (started) {
      wavefront.Open();
      for (std::int32_t finished = 0; finished < bandCount;) {
        finished = wavefront.AwaitFinished(finished);
        bandsDone(finished);
      }
    }
  }
  if (!started) RunInline(bandCount, runBand, bandsDone);
}

int WavefrontThreads(int requested, double cells) {
  if (requested > 0) return requested;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int worthwhile = static_cast<int>(cells / kCellsPerThread);
  const int threads = cores < worthwhile ? cores : worthwhile;
  return threads > 1 ? threads : 1;
}

}  // namespace mirel::fast
