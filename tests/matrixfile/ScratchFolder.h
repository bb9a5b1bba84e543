#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace mirel::test {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A folder of the running test's own under the temporary folder, removed
// with everything in it when the test ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() / ("mirel-" + std::string(test->test_suite_name()) + "-" +
                                                       test->name() + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return (m_path / name).string(); }

  // Writes bytes unchanged to the file name and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_path / name, std::ios::binary | std::ios::trunc) << bytes;
    return Path(name);
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace mirel::test
