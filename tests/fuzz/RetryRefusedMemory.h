#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "FuzzCheck.h"
#include "engine/core/AvailableMemory.h"

namespace mirel::fuzz {

// The engine refuses a stage when the system reports too little memory
// available, which on a machine shared with other work happens for a while
// even for the short cases of a fuzzer. A case whose memory was refused
// (checkCase gives false) is checked once more when the system has memory
// again; refused then too, it is a finding.
template <class CheckCase>
void RetryRefusedMemory(const CheckCase& checkCase) {
  if (checkCase()) return;
  const auto describe = [](std::optional<std::uint64_t> bytes) {
    return bytes ? std::to_string(*bytes) + " bytes" : std::string("nothing");
  };
  std::fprintf(stderr, "memory refused; the system reports %s available\n", describe(AvailableMemoryBytes()).c_str());
  // Well within the per-input time limit of scripts/fuzz.
  constexpr std::uint64_t kEnough = std::uint64_t{1} << 30;
  for (int wait = 0; wait < 50; ++wait) {
    const auto available = AvailableMemoryBytes();
    if (!available || *available >= kEnough) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (checkCase()) return;
  FuzzCheck(false, "memory refused twice for a short case; the system reports " + describe(AvailableMemoryBytes()) +
                       " available");
}

}  // namespace mirel::fuzz
