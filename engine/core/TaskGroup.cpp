#include "TaskGroup.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace mirel {

void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t task)>& task) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex firstFailure;
  std::exception_ptr failure;
  const auto work = [&] {
    while (!failed.load(std::memory_order_relaxed)) {
      const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
      if (k >= count) return;
      try {
        task(k);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(firstFailure);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
    }
  };
  {
    const std::size_t helpers = std::min(count, static_cast<std::size_t>(std::max(threads, 1))) - (count > 0);
    std::vector<std::jthread> started;
    started.reserve(helpers);
    try {
      for (std::size_t k = 0; k < helpers; ++k) started.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer threads than asked for: those started and the caller's share the tasks.
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace mirel
