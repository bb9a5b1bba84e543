#pragma once

#include <cstdint>
#include <optional>

namespace mirel {

// Bytes of memory that this process can still be given without the system
// running short: physical memory that is free or can be freed, and on a
// 32-bit process no more than its free address space. Nothing when the
// platform does not say.
std::optional<std::uint64_t> AvailableMemoryBytes();

}  // namespace mirel
