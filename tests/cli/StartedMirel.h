#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace mirel::test {

// Starts the mirel command as a shell starts a foreground job: default
// signal actions, none blocked, whatever the test runner was started with;
// SIGINT ignored on request, as a shell starts a background job. Standard
// output goes to /dev/null, standard error to errorDescriptor (or /dev/null
// for -1).
inline pid_t StartMirel(const std::vector<std::string>& arguments, bool ignoreInterrupt, int errorDescriptor = -1) {
  std::vector<char*> argv{const_cast<char*>(MIREL_EXECUTABLE)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    if (ignoreInterrupt) std::signal(SIGINT, SIG_IGN);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDOUT_FILENO);
    dup2(errorDescriptor >= 0 ? errorDescriptor : devNull, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Reads what a child writes to a descriptor, line by line, waiting at most
// until a deadline for each.
class LineReader {
 public:
  explicit LineReader(int descriptor) : m_descriptor(descriptor) {}

  // The next line without its line feed; nothing at the end of the output or
  // once the deadline has passed.
  std::optional<std::string> Next(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      const std::size_t end = m_pending.find('\n');
      if (end != std::string::npos) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        return line;
      }
      if (!Read(deadline)) return std::nullopt;
    }
  }
  // Everything until the end of the output or the deadline.
  std::string Rest(std::chrono::steady_clock::time_point deadline) {
    while (Read(deadline)) {
    }
    return std::move(m_pending);
  }

 private:
  bool Read(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{m_descriptor, POLLIN, 0};
    if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(m_descriptor, buffer, sizeof buffer);
    if (got <= 0) return false;
    m_pending.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int m_descriptor;
  std::string m_pending;
};

}  // namespace mirel::test
