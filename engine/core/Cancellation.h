#pragma once

#include <atomic>

#include "mirel/Analysis.h"

namespace mirel {

// Ends the run where it stands once its caller has set the flag (none: never).
inline void StopIfCancelled(const std::atomic<bool>* cancel) {
  if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) throw RunCancelled();
}

}  // namespace mirel
