/*
 * Hands out numbered tasks in rising order to worker threads while the caller waits and may do
 * side work through drain. Offer raises the bound below which workers may take numbers; Await
 * returns once the numbers below its count have ended, or rethrows the first failure. The next
 * number, the running numbers and the failure are shared under m_mutex, which is not held while a
 * task or drain runs. With no worker started, Await runs the tasks itself.
 */
#include "mirel/TaskGroup.h"

#include <algorithm>
#include <system_error>

namespace mirel {

TaskGroup::TaskGroup(int threads, Task task)
    : m_task(std::move(task)), m_running(static_cast<std::size_t>(std::max(threads, 0)), kIdle) {
  // m_running has a slot for each thread asked for; the slot of a thread that did not start stays
  // kIdle, so it never holds up Ended.
  m_threads.reserve(m_running.size());
  try {
    for (int thread = 0; thread < threads; ++thread) m_threads.emplace_back([this, thread] { Work(thread); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for: those started take every task.
  }
}

TaskGroup::~TaskGroup() { Stop(); }

void TaskGroup::Offer(std::size_t count) {
  {
    const std::lock_guard lock(m_mutex);
    m_offered = std::max(m_offered, count);
  }
  m_taskOffered.notify_all();
}

void TaskGroup::Await(std::size_t count, const std::function<void()>& drain, std::chrono::milliseconds period) {
  if (m_threads.empty()) RunHere(count, drain);
  else AwaitThreads(count, drain, period);
  {
    const std::lock_guard lock(m_mutex);
    if (m_failure) std::rethrow_exception(m_failure);
  }
  // Picks up what tasks left after the loop's last drain, since the wait returns without draining
  // once the tasks have ended.
  if (drain) drain();
}

void TaskGroup::RunHere(std::size_t count, const std::function<void()>& drain) {
  const auto callersThread = static_cast<int>(m_threads.size());
  for (;;) {
    std::size_t k = 0;
    {
      const std::lock_guard lock(m_mutex);
      if (m_failure || m_next >= count) return;
      k = m_next++;
    }
    Run(k, callersThread);
    if (drain) drain();
  }
}

void TaskGroup::AwaitThreads(std::size_t count, const std::function<void()>& drain,
                             std::chrono::milliseconds period) {
  std::unique_lock lock(m_mutex);
  m_awaited = count;
  const auto wanted = [&] { return m_woken || m_failure || Ended(count); };
  for (;;) {
    if (period.count() > 0) m_callerWanted.wait_for(lock, period, wanted);
    else m_callerWanted.wait(lock, wanted);
    if (m_failure || Ended(count)) return;
    // Cleared under the lock before drain runs, so a Wake that arrives during drain is kept for
    // the next wait.
    m_woken = false;
    lock.unlock();
    if (drain) drain();
    lock.lock();
  }
}

void TaskGroup::Wake() {
  {
    const std::lock_guard lock(m_mutex);
    m_woken = true;
  }
  m_callerWanted.notify_one();
}

void TaskGroup::Work(int thread) {
  const auto slot = static_cast<std::size_t>(thread);
  for (;;) {
    std::size_t k = 0;
    {
      std::unique_lock lock(m_mutex);
      m_taskOffered.wait(lock, [&] { return m_stopping || m_next < m_offered; });
      if (m_stopping) return;
      k = m_next++;
      m_running[slot] = k;
    }
    Run(k, thread);
    bool callerWaits = false;
    {
      const std::lock_guard lock(m_mutex);
      m_running[slot] = kIdle;
      callerWaits = Ended(m_awaited);
    }
    // The caller is woken only when what it awaits is done: a wake-up that
    // finds nothing to do would take a core from the tasks.
    if (callerWaits) m_callerWanted.notify_one();
  }
}

void TaskGroup::Run(std::size_t k, int thread) {
  try {
    m_task(k, thread);
  } catch (...) {
    {
      const std::lock_guard lock(m_mutex);
      if (!m_failure) m_failure = std::current_exception();
      m_stopping = true;
    }
    m_taskOffered.notify_all();
    m_callerWanted.notify_one();
  }
}

// Numbers are taken in order, so m_next >= count means that those below count are all taken; the
// slots tell whether a worker still runs one. With count 4 and m_next 6, slots {5, 3} have not
// ended, while {5, kIdle} have.
bool TaskGroup::Ended(std::size_t count) const {
  return m_next >= count &&
         std::all_of(m_running.begin(), m_running.end(), [&](std::size_t k) { return k == kIdle || k >= count; });
}

void TaskGroup::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_taskOffered.notify_all();
}

// Counting the caller, 3 tasks on 8 threads start 2 others; 0 tasks start none.
void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t task)>& task) {
  // The caller's thread is one of them.
  const std::size_t others = std::min(count, static_cast<std::size_t>(std::max(threads, 1))) - (count > 0);
  TaskGroup group(static_cast<int>(others), [&](std::size_t k, int) { task(k); });
  group.Offer(count);
  group.TakeTasks(count);
  group.Await(count);
}

}  // namespace mirel
