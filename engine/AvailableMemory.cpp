/*
 * Asks the operating system how much memory is still available, with one implementation compiled
 * per platform; the answer is empty, not zero, where no figure can be had.
 */
#include "AvailableMemory.h"

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#elif defined(__linux__)
#include <fstream>
#include <string>
#endif

namespace mirel {

#if defined(_WIN32)

std::optional<std::uint64_t> AvailableMemoryBytes() {
  MEMORYSTATUSEX status{};
  // Windows requires the size to be filled in beforehand; the call fails without it.
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
  return std::min<std::uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

#elif defined(__linux__)

std::optional<std::uint64_t> AvailableMemoryBytes() {
  // The line reads "MemAvailable:   123456 kB".
  std::ifstream meminfo("/proc/meminfo");
  const std::string key = "MemAvailable:";
  for (std::string line; std::getline(meminfo, line);) {
    // The number parser skips the blanks and stops at the unit: 123456 kB gives 126418944 bytes.
    if (line.compare(0, key.size(), key) == 0) return std::stoull(line.substr(key.size())) * 1024;
  }
  return std::nullopt;
}

#else

std::optional<std::uint64_t> AvailableMemoryBytes() { return std::nullopt; }

#endif

}  // namespace mirel
