#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mirel {

// Threads of their own that take numbered tasks in order of their number as
// the caller's thread offers them, while the caller's thread waits for them
// and meanwhile reports their progress or hands on their results. Since
// tasks are taken in order, a task may wait for one numbered below it: that
// one has been taken by a thread that is running. When no thread can be had
// (or none is asked for), the caller's thread runs the tasks itself as it
// waits for them; it may also share them with the threads (TakeTasks).
class TaskGroup {
 public:
  // task(k, thread): thread runs from 0 to the number of threads started
  // less one, and is that number on the caller's thread; each thread's tasks
  // come one after another with rising numbers.
  using Task = std::function<void(std::size_t task, int thread)>;

  // Starts up to `threads` threads; they take no task before it is offered.
  TaskGroup(int threads, Task task);
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;
  // Tasks not yet begun are dropped; those running end before it returns.
  ~TaskGroup();

  // Tasks numbered below `count` may be taken.
  void Offer(std::size_t count);

  // On the caller's thread: returns once tasks 0 to count - 1, all offered
  // already, have ended, calling drain() (when given) each time a task wakes
  // it, at least every `period` (when above zero) and once at the end.
  // Rethrows the first exception that a task threw; an exception from drain
  // stops the group.
  void Await(std::size_t count, const std::function<void()>& drain = {},
             std::chrono::milliseconds period = std::chrono::milliseconds{0});

  // On the caller's thread: runs the tasks below `count`, all offered
  // already, that no thread has taken yet, one after another.
  void TakeTasks(std::size_t count) { RunHere(count, {}); }

  // From a task on a thread of the group: the caller's thread drains soon.
  // (The caller's thread drains after each task that it runs itself.)
  void Wake();

  // Set once a task has failed or the group is ending: a task that waits
  // for another looks at it and gives up.
  const std::atomic<bool>& Stopping() const { return m_stopping; }

 private:
  static constexpr std::size_t kIdle = static_cast<std::size_t>(-1);

  void Work(int thread);
  void RunHere(std::size_t count, const std::function<void()>& drain);
  void AwaitThreads(std::size_t count, const std::function<void()>& drain, std::chrono::milliseconds period);
  // Runs task k on the calling thread, keeping its first failure.
  void Run(std::size_t k, int thread);
  bool Ended(std::size_t count) const;
  void Stop();

  Task m_task;
  std::atomic<bool> m_stopping{false};
  mutable std::mutex m_mutex;
  std::condition_variable m_taskOffered;
  std::condition_variable m_callerWanted;
  std::size_t m_offered = 0;
  std::size_t m_next = 0;
  std::vector<std::size_t> m_running;  // by thread, kIdle when between tasks
  std::size_t m_awaited = 0;           // the count that the caller awaits
  bool m_woken = false;
  std::exception_ptr m_failure;
  std::vector<std::jthread> m_threads;  // last: joined first, while the rest still stands
};

// Runs task(0) to task(count - 1), each once, on up to `threads` threads. The
// first exception a task throws stops the tasks not yet begun and is thrown
// again here once every thread has finished. With threads <= 1, or when no
// other thread can be had, the caller's thread runs them all.
void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t task)>& task);

}  // namespace mirel
