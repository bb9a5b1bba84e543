/*
 * Lets a Python thread wait for C++ work while signals such as Ctrl+C still get through.
 * RunInterruptibly starts the worker, and AwaitInterruptibly polls for its end and passes an
 * interrupt on through cancel. The work must look at that flag, or the wait lasts until it ends by
 * itself.
 */
#include "Interruptible.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <exception>
#include <optional>
#include <thread>

namespace mirel::python {
namespace py = pybind11;

// Often enough that Ctrl+C answers at once, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kSignalPoll{50};

void AwaitInterruptibly(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                        const std::function<bool()>& ready, const std::function<bool()>& stopped,
                        std::atomic<bool>& cancel) {
  std::optional<py::error_already_set> raised;
  {
    const py::gil_scoped_release release;
    for (;;) {
      if (changed.wait_for(lock, kSignalPoll, raised ? stopped : ready)) break;
      if (raised) continue;
      // Unlocked before the interpreter lock is taken: a thread that holds the interpreter lock
      // and waits for this mutex would otherwise deadlock with this one.
      lock.unlock();
      {
        const py::gil_scoped_acquire acquire;
        if (PyErr_CheckSignals() != 0) raised.emplace();
      }
      lock.lock();
      if (raised) {
        cancel = true;
        changed.notify_all();
      }
    }
  }
  // Thrown only here, where the interpreter lock is held again, because error_already_set needs
  // it.
  if (raised) throw std::move(*raised);
}

void RunInterruptibly(const std::function<void()>& work, std::atomic<bool>& cancel) {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
  std::exception_ptr failure;
  // Declared last, so that when the wait throws, its destructor joins the thread before the mutex
  // and the other locals it uses are destroyed.
  std::jthread worker([&] {
    try {
      work();
    } catch (...) {
      // An exception that left the thread's function would end the process, so it is kept and
      // rethrown after the join.
      failure = std::current_exception();
    }
    {
      const std::lock_guard hold(mutex);
      done = true;
    }
    changed.notify_all();
  });
  {
    std::unique_lock lock(mutex);
    const auto finished = [&] { return done; };
    AwaitInterruptibly(lock, changed, finished, finished, cancel);
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace mirel::python
