// Tasks shared among threads: each runs once, a failure comes back to the
// caller, and one thread means the caller's alone. A group's tasks are taken
// in order, as offered, and its progress is drained on the caller's thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "mirel/TaskGroup.h"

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

// Zero threads asks for none: the caller's thread runs the tasks as it awaits.
constexpr int kThreadCounts[] = {0, 1, 2, 4};

TEST(TaskGroup, ATaskMayWaitForOneNumberedBelowIt) {
  for (const int threads : kThreadCounts) {
    constexpr std::size_t kTasks = 300;
    std::vector<std::atomic<bool>> done(kTasks);
    TaskGroup group(threads, [&](std::size_t k, int) {
      while (k > 0 && !done[k - 1].load() && !group.Stopping().load()) std::this_thread::yield();
      done[k] = true;
    });
    group.Offer(kTasks);
    group.Await(kTasks);
    EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const std::atomic<bool>& d) { return d.load(); }))
        << threads << " threads";
  }
}

TEST(TaskGroup, TasksRunOnceOfferedEachThreadsInRisingOrder) {
  for (const int threads : kThreadCounts) {
    std::mutex mutex;
    std::vector<int> runs(8);
    std::vector<std::vector<std::size_t>> byThread(static_cast<std::size_t>(std::max(threads, 1)));
    TaskGroup group(threads, [&](std::size_t k, int thread) {
      const std::lock_guard lock(mutex);
      ++runs[k];
      byThread.at(static_cast<std::size_t>(thread)).push_back(k);
    });
    group.Offer(3);
    group.Await(3);
    {
      const std::lock_guard lock(mutex);
      EXPECT_EQ(runs, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0})) << threads << " threads";
    }
    group.Offer(8);
    group.Await(8);
    const std::lock_guard lock(mutex);
    EXPECT_EQ(runs, std::vector<int>(8, 1)) << threads << " threads";
    for (const std::vector<std::size_t>& tasks : byThread)
      EXPECT_TRUE(std::is_sorted(tasks.begin(), tasks.end())) << threads << " threads";
  }
}

// Per-thread state (a floor that a thread's bands raise) relies on each
// number standing for one thread.
TEST(TaskGroup, TheCallerTakingTasksHasANumberOfItsOwn) {
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<std::vector<std::thread::id>> idsByNumber(3);
  TaskGroup group(2, [&](std::size_t, int thread) {
    const std::lock_guard lock(mutex);
    idsByNumber.at(static_cast<std::size_t>(thread)).push_back(std::this_thread::get_id());
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  });
  group.Offer(300);
  group.TakeTasks(300);
  group.Await(300);
  for (std::size_t number = 0; number < idsByNumber.size(); ++number) {
    const std::vector<std::thread::id>& ids = idsByNumber[number];
    EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [&](std::thread::id id) { return id == ids.front(); }))
        << "thread number " << number;
    EXPECT_EQ(!ids.empty() && ids.front() == caller, number == 2) << "thread number " << number;
  }
}

TEST(TaskGroup, DrainsOnTheCallersThreadAndOnceMoreAtTheEnd) {
  const std::thread::id caller = std::this_thread::get_id();
  for (const int threads : kThreadCounts) {
    constexpr std::size_t kTasks = 50;
    std::atomic<std::size_t> ended{0};
    std::vector<std::size_t> seen;  // tasks ended at each drain
    bool elsewhere = false;
    TaskGroup group(threads, [&](std::size_t, int) {
      ++ended;
      group.Wake();
    });
    group.Offer(kTasks);
    group.Await(kTasks, [&] {
      elsewhere |= std::this_thread::get_id() != caller;
      seen.push_back(ended.load());
    });
    EXPECT_FALSE(elsewhere) << threads << " threads";
    ASSERT_FALSE(seen.empty()) << threads << " threads";
    EXPECT_EQ(seen.back(), kTasks) << threads << " threads";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << threads << " threads";
  }
}

// Without threads, progress is reported task by task, as the tasks end.
TEST(TaskGroup, WithoutThreadsDrainsAfterEachTask) {
  int drains = 0;
  std::vector<int> drainsBefore;
  TaskGroup group(0, [&](std::size_t, int) {
    drainsBefore.push_back(drains);
    group.Wake();
  });
  group.Offer(5);
  group.Await(5, [&] { ++drains; });
  EXPECT_EQ(drainsBefore, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(drains, 6);
}

TEST(TaskGroup, DrainsEveryPeriodWithoutAWake) {
  std::atomic<int> drains{0};
  TaskGroup group(1, [](std::size_t, int) { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
  group.Offer(1);
  group.Await(1, [&] { ++drains; }, std::chrono::milliseconds(20));
  // Once at the end, and on the way more than once even on a busy machine.
  EXPECT_GE(drains, 3);
}

TEST(TaskGroup, AFailureStopsTheTasksThatWait) {
  struct Case {
    const char* what;
    bool taskFails;
  };
  for (const Case& c : {Case{"a task", true}, Case{"the drain", false}}) {
    std::atomic<int> begun{0};
    {
      TaskGroup group(2, [&](std::size_t k, int) {
        ++begun;
        if (k == 1 && c.taskFails) throw std::runtime_error("task 1");
        while (!group.Stopping().load()) std::this_thread::yield();  // waits for a task that never ends
      });
      group.Offer(100);
      EXPECT_THROW(group.Await(
                       100,
                       [&] {
                         if (!c.taskFails) throw std::runtime_error("drain");
                       },
                       std::chrono::milliseconds(10)),
                   std::runtime_error)
          << c.what;
    }  // ends once its threads have
    EXPECT_LT(begun, 100) << c.what;
  }
}

}  // namespace
}  // namespace mirel
