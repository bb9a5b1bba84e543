#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace mirel::python {

// Waits on changed until ready() holds, with the interpreter lock released
// and lock held as a condition variable holds it, running the signal handlers
// (Ctrl+C's KeyboardInterrupt) a few times a second. When a handler raises,
// the wait sets cancel, goes on until stopped() holds (the work has seen the
// flag and ended), and throws the handler's exception. Called with the lock
// of the interpreter held, from its main thread for the handlers to run.
void AwaitInterruptibly(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                        const std::function<bool()>& ready, const std::function<bool()>& stopped,
                        std::atomic<bool>& cancel);

// Runs work on a thread of its own, waiting for it as AwaitInterruptibly
// does; rethrows what work throws.
void RunInterruptibly(const std::function<void()>& work, std::atomic<bool>& cancel);

}  // namespace mirel::python
