#pragma once

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "CommandRunner.h"

namespace mirel::test {

// A folder of its own for a test's files, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() : m_path(std::filesystem::temp_directory_path() / ("mirel-scratch-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchDir() { std::filesystem::remove_all(m_path); }

  const std::filesystem::path& Path() const { return m_path; }

  // Writes a file and returns its path quoted as a shell word.
  std::string Write(const std::string& name, const std::string& bytes) const {
    WriteFile(m_path / name, bytes);
    return Quoted(name);
  }
  // Writes the bytes gzip-compressed.
  std::string WriteGzip(const std::string& name, const std::string& bytes) const {
    gzFile file = gzopen((m_path / name).c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
    return Quoted(name);
  }
  std::string Quoted(const std::string& name) const {
    return std::string(1, '\'').append((m_path / name).string()).append(1, '\'');
  }
  std::string Read(const std::string& name) const { return ReadFile(m_path / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_path), {}));
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace mirel::test
