#include "AvailableMemory.h"

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#include <mutex>
#elif defined(__linux__)
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string_view>
#endif

namespace mirel {

#if defined(_WIN32)

std::optional<std::uint64_t> AvailableMemoryBytes() {
  // One caller at a time: under Wine, records analysed on two threads at once
  // were refused as out of memory because the two calls reported 0 bytes
  // available.
  static std::mutex calling;
  const std::lock_guard lock(calling);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
  return std::min<std::uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

#elif defined(__linux__)

// Reads into a buffer on the stack: the probe itself must need no memory, or
// a refusal of it would pass for "unknown" and let the request through.
std::optional<std::uint64_t> AvailableMemoryBytes() {
  char text[8192];
  const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::size_t size = 0;
  for (ssize_t got; size < sizeof(text) && (got = ::read(fd, text + size, sizeof(text) - size)) > 0;)
    size += static_cast<std::size_t>(got);
  ::close(fd);

  // The line reads "MemAvailable:   123456 kB".
  const std::string_view meminfo(text, size);
  constexpr std::string_view key = "\nMemAvailable:";
  const std::size_t at = meminfo.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const char* number = text + at + key.size();
  const char* const end = text + size;
  while (number < end && *number == ' ') ++number;
  std::uint64_t kibibytes = 0;
  if (std::from_chars(number, end, kibibytes).ec != std::errc()) return std::nullopt;
  return kibibytes * 1024;
}

#else

std::optional<std::uint64_t> AvailableMemoryBytes() { return std::nullopt; }

#endif

}  // namespace mirel
