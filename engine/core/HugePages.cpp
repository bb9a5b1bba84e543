/*
 * Turns a buffer's bounds into the whole 2 MiB pages inside it and advises the kernel about those.
 */
#include "HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace mirel {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

void AdviseHugePages(void* buffer, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(buffer);
  // The start rounds up and the end down: 4 MiB from address 3 MiB gives 4 to 6 MiB.
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  // Advice only: a refusal leaves ordinary pages, which work the same.
  if (first < end) static_cast<void>(::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE));
}

#else

void AdviseHugePages(void*, std::size_t) {}

#endif

}  // namespace mirel
