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
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

// Started as a shell starts a foreground job: default signal actions, none
// blocked, whatever the test runner was started with; SIGINT ignored on
// request, as a shell starts a background job.
pid_t StartMirel(const std::vector<std::string>& arguments, bool ignoreInterrupt) {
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
    dup2(devNull, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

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

}  // namespace
}  // namespace mirel
