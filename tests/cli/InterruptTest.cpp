// Real signals sent to a running mirel command: the run ends at once with
// 128 plus the signal's number and leaves its output files as they were.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "ScratchDir.h"
#include "StartedMirel.h"
#include "TerminalScreen.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

using test::StartMirel;

std::size_t TemporaryFiles(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".mirel-") != std::string::npos) ++count;
  return count;
}

// Waits until the run has created its two temporary files (the output and
// the picture), so that a signal reaches it in the middle of its work.
bool AwaitTemporaryFiles(const std::filesystem::path& folder, pid_t pid) {
  for (int k = 0; k < 6000; ++k) {
    if (TemporaryFiles(folder) == 2) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

struct SignalCase {
  std::vector<int> sent;  // in this order, without a pause
  bool ignoreInterrupt;
  int exitCode;
};

TEST(Interrupt, RemovesTheTemporaryFilesAndKeepsTheOldOutput) {
  // The single best region of 400,000 residues takes seconds on one thread,
  // far longer than the signal takes to arrive.
  const test::ScratchDir dir;
  dir.Write("long.fa", ">long\n" + test::RandomResidues(400000, 7) + "\n");
  const std::vector<std::string> arguments{
      "--threads", "1", "--format", "tsv", "-o", (dir.Path() / "out.tsv").string(), "--plot",
      (dir.Path() / "plot.svg").string(), (dir.Path() / "long.fa").string()};

  for (const SignalCase& signalCase : {SignalCase{{SIGINT}, false, 130}, SignalCase{{SIGTERM}, false, 143},
                                       SignalCase{{SIGHUP}, false, 129},
                                       // An ignored SIGINT stays ignored; the SIGTERM after it ends the run.
                                       SignalCase{{SIGINT, SIGTERM}, true, 143}}) {
    SCOPED_TRACE(strsignal(signalCase.sent.front()) + std::string(signalCase.ignoreInterrupt ? ", ignored" : ""));
    dir.Write("out.tsv", "older results\n");
    const pid_t pid = StartMirel(arguments, signalCase.ignoreInterrupt);
    ASSERT_GT(pid, 0);
    const bool running = AwaitTemporaryFiles(dir.Path(), pid);
    for (const int signal : signalCase.sent) kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(running) << "the run ended before its temporary files appeared";

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), signalCase.exitCode);
    EXPECT_EQ(TemporaryFiles(dir.Path()), 0u);
    EXPECT_EQ(dir.Read("out.tsv"), "older results\n");
    EXPECT_FALSE(dir.Exists("plot.svg"));
    EXPECT_EQ(dir.FileCount(), 2u);
  }
}

// On a terminal the interrupt takes the bar off the screen: nothing of it is
// left on the line where the shell's prompt comes next.
TEST(Interrupt, TakesTheBarOffTheTerminal) {
  const test::ScratchDir dir;
  dir.Write("long.fa", ">long\n" + test::RandomResidues(400000, 7) + "\n");
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const int screen = open(ptsname(terminal), O_RDWR | O_NOCTTY);
  ASSERT_GE(screen, 0);
  const pid_t pid = StartMirel({"--threads", "1", (dir.Path() / "long.fa").string()}, false, screen);
  close(screen);
  ASSERT_GT(pid, 0);

  // Once the bar is on the screen, Ctrl+C.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  std::string shown;
  char buffer[4096];
  const std::string bar = " records  ";
  while (shown.find(bar) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // What the run wrote last, now that it has ended (read gives an error once
  // no process holds the terminal's other side).
  for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(got));
  close(terminal);

  ASSERT_NE(shown.find(bar), std::string::npos) << "no bar was drawn";
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::vector<std::string> lines = test::ShownLines(shown);
  EXPECT_TRUE(lines.empty() || lines.back().find(bar) == std::string::npos) << lines.back();
}

}  // namespace
}  // namespace mirel
