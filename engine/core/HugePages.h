#pragma once

#include <cstddef>

namespace mirel {

// Asks the system to back the whole 2 MiB pages inside a buffer with huge
// pages, where it offers them on request (Linux's transparent huge pages in
// their madvise mode, the default of many distributions). A table of
// hundreds of megabytes written once otherwise takes a page fault every
// 4 KiB: they took three quarters of the unit alignment's time. Elsewhere,
// and where the system declines, the buffer stays as it is.
void AdviseHugePages(void* buffer, std::size_t bytes);

}  // namespace mirel
