#include "Wavefront.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "mirel/TaskGroup.h"

namespace mirel::fast {
namespace {

constexpr std::int32_t kAllSteps = std::numeric_limits<std::int32_t>::max();

// Below this many cells a table takes less time than starting threads.
constexpr double kCellsPerThread = 8e6;

// A band waits for the band above by spinning, then by giving its core to
// another thread now and then, and at last by sleeping: on a machine with
// fewer free cores than threads, the band above may be waiting for this very
// core, and a thread that only yields keeps it from the core all the same.
constexpr int kSpinsBeforeYield = 2000;
constexpr int kYieldsBeforeSleep = 100;
constexpr std::chrono::microseconds kSleep{50};

// The calling thread is woken about this many times a run, and at least this
// often, so that a table of minutes reports its progress within seconds: on a
// machine with as many cores as threads, each wake-up holds a band back.
constexpr std::int32_t kWakesPerRun = 100;
constexpr std::chrono::milliseconds kLongestSleep{250};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

struct alignas(64) BandProgress {
  std::atomic<std::int32_t> steps{0};
};

class WavefrontSync final : public BandSync {
 public:
  WavefrontSync(const BandProgress* above, BandProgress& own, const std::atomic<bool>& abandoned)
      : m_above(above), m_own(own), m_abandoned(abandoned) {}

  bool AwaitAbove(std::int32_t step) override {
    if (!m_above) return true;
    // The band above is usually a few hundred steps from being far enough:
    // spin a little before giving the core away.
    for (int waits = 0; m_above->steps.load(std::memory_order_acquire) < step; ++waits) {
      if (m_abandoned.load(std::memory_order_relaxed)) return false;
      if (waits < kSpinsBeforeYield) Pause();
      else if (waits < kSpinsBeforeYield + kYieldsBeforeSleep) std::this_thread::yield();
      else std::this_thread::sleep_for(kSleep);
    }
    return true;
  }
  void Publish(std::int32_t step) override { m_own.steps.store(step, std::memory_order_release); }

 private:
  const BandProgress* m_above;
  BandProgress& m_own;
  const std::atomic<bool>& m_abandoned;
};

// How many bands, from the first, have all finished. Bands finish in order,
// since a band's last steps wait for the whole band above, but their threads
// may get here in either order.
class FinishedBands {
 public:
  explicit FinishedBands(std::int32_t bandCount)
      : m_bands(bandCount), m_bandsPerWake(bandCount / kWakesPerRun + 1),
        m_finished(static_cast<std::size_t>(bandCount), false) {}

  // True when the calling thread is to be woken.
  bool Mark(std::int32_t band) {
    const std::lock_guard lock(m_mutex);
    m_finished[static_cast<std::size_t>(band)] = true;
    while (m_prefix < m_bands && m_finished[static_cast<std::size_t>(m_prefix)]) ++m_prefix;
    if (m_prefix < m_nextWake && m_prefix < m_bands) return false;
    m_nextWake = m_prefix + m_bandsPerWake;
    return true;
  }

  std::int32_t Prefix() const {
    const std::lock_guard lock(m_mutex);
    return m_prefix;
  }

 private:
  const std::int32_t m_bands;
  const std::int32_t m_bandsPerWake;
  mutable std::mutex m_mutex;
  std::vector<bool> m_finished;
  std::int32_t m_prefix = 0;
  std::int32_t m_nextWake = 0;
};

}  // namespace

void RunWavefront(std::int32_t bandCount, int threads,
                  const std::function<void(std::int32_t band, int worker, BandSync& sync)>& runBand,
                  const std::function<void(std::int32_t finishedBands)>& bandsDone) {
  const auto progress = std::make_unique<BandProgress[]>(static_cast<std::size_t>(bandCount));
  FinishedBands finished(bandCount);
  TaskGroup group(threads <= 1 || bandCount <= 1 ? 0 : threads, [&](std::size_t task, int worker) {
    const auto band = static_cast<std::int32_t>(task);
    WavefrontSync sync(band > 0 ? &progress[task - 1] : nullptr, progress[task], group.Stopping());
    runBand(band, worker, sync);
    if (group.Stopping().load()) return;  // the band was abandoned halfway
    progress[task].steps.store(kAllSteps, std::memory_order_release);
    if (finished.Mark(band)) group.Wake();
  });
  std::int32_t reported = 0;
  group.Offer(static_cast<std::size_t>(bandCount));
  group.Await(
      static_cast<std::size_t>(bandCount),
      [&] {
        const std::int32_t done = finished.Prefix();
        if (done > reported) bandsDone(reported = done);
      },
      kLongestSleep);
}

int WavefrontThreads(int requested, double cells) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // A band waits for the band above: with more threads than cores, the one
  // it waits for may not be running.
  if (requested > 0) return cores > 0 && cores < requested ? cores : requested;
  const int worthwhile = static_cast<int>(cells / kCellsPerThread);
  const int threads = cores < worthwhile ? cores : worthwhile;
  return threads > 1 ? threads : 1;
}

}  // namespace mirel::fast
