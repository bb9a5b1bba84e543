#pragma once

#include <cstddef>
#include <functional>

namespace mirel {

// Runs task(0) to task(count - 1), each once and in no set order, on up to
// `threads` threads, the caller's among them. The first exception a task
// throws stops the tasks not yet begun and is thrown again here once every
// thread has finished. With threads <= 1, or when no other thread can be
// had, the caller's thread runs them all.
void RunTasks(std::size_t count, int threads, const std::function<void(std::size_t task)>& task);

}  // namespace mirel
