// Tasks shared among threads: each runs once, a failure comes back to the
// caller, and one thread means the caller's alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/TaskGroup.h"

namespace mirel {
namespace {

TEST(TaskGroup, EachTaskRunsOnce) {
  struct Case {
    std::size_t count;
    int threads;
  };
  for (const Case& c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{100, 1}, Case{100, 3}, Case{1000, 0}}) {
    std::vector<std::atomic<int>> runs(c.count);
    RunTasks(c.count, c.threads, [&](std::size_t k) { ++runs[k]; });
    for (std::size_t k = 0; k < c.count; ++k)
      EXPECT_EQ(runs[k], 1) << "task " << k << " of " << c.count << " on " << c.threads << " threads";
  }
}

TEST(TaskGroup, OneThreadIsTheCallers) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> elsewhere{0};
  RunTasks(50, 1, [&](std::size_t) { elsewhere += std::this_thread::get_id() != caller; });
  EXPECT_EQ(elsewhere, 0);
}

TEST(TaskGroup, AFailureReachesTheCallerAndStopsTheRest) {
  for (const int threads : {1, 2, 4}) {
    std::atomic<int> begun{0};
    EXPECT_THROW(RunTasks(200, threads,
                          [&](std::size_t k) {
                            ++begun;
                            if (k == 5) throw std::runtime_error("task 5");
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }),
                 std::runtime_error)
        << threads << " threads";
    // Each thread finishes at most the task it holds once one has failed.
    EXPECT_LT(begun, 200) << threads << " threads";
  }
}

}  // namespace
}  // namespace mirel
