#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mirel::test {

struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the mirel command with the given arguments (shell words) and standard
// input, capturing both output streams. shellPrefix runs in the same shell
// just before the command (for instance "ulimit -f 2;").
inline CommandResult RunMirelAfter(const std::string& shellPrefix, const std::string& arguments,
                                   const std::string& input = "") {
  const auto dir = std::filesystem::temp_directory_path() / ("mirel-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteFile(dir / "in", input);
  const std::string command = shellPrefix + " '" + MIREL_EXECUTABLE + "' " + arguments + " < '" +
                              (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" +
                              (dir / "err").string() + "'";
  const int status = std::system(command.c_str());
  CommandResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
  std::filesystem::remove_all(dir);
  return result;
}

inline CommandResult RunMirel(const std::string& arguments, const std::string& input = "") {
  return RunMirelAfter("", arguments, input);
}

}  // namespace mirel::test
