#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace mirel::fuzz {

// One file of this process's own, rewritten with each input, for readers that
// take a path. It lies in shared memory where there is some, so that writing
// it costs no disk access.
class FuzzScratchFile {
 public:
  FuzzScratchFile() {
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    m_path = (folder / ("mirel-fuzz-" + std::to_string(getpid()))).string();
  }
  ~FuzzScratchFile() { std::remove(m_path.c_str()); }
  FuzzScratchFile(const FuzzScratchFile&) = delete;
  FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

  // Replaces the file's content with the bytes and returns its path.
  const std::string& Write(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(m_path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
      std::perror(m_path.c_str());
      std::abort();
    }
    return m_path;
  }

 private:
  std::string m_path;
};

}  // namespace mirel::fuzz
