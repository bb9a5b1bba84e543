#pragma once

#include <string>

#include "FuzzCheck.h"
#include "engine/AvailableMemory.h"

namespace mirel::fuzz {

// The engine refuses a stage when the system reports too little memory
// available, which on a machine shared with other work can happen for a
// moment even for the short cases of a fuzzer. A case whose memory was
// refused (checkCase gives false) is therefore checked once more; refused
// again, it is a finding.
template <class CheckCase>
void RetryRefusedMemory(const CheckCase& checkCase) {
  if (checkCase() || checkCase()) return;
  const auto available = AvailableMemoryBytes();
  FuzzCheck(false, "memory refused twice for a short case; the system reports " +
                       (available ? std::to_string(*available) + " bytes" : std::string("nothing")) + " available");
}

}  // namespace mirel::fuzz
