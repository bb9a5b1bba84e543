#include "InterruptCleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace mirel::cli {
namespace {

struct TrackedFiles {
  std::mutex mutex;
  std::vector<std::string> paths;

  void Forget(const std::string& path) { paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end()); }
};

// Never destroyed, so that an interrupt during the static destructors at the
// end of main still finds it.
TrackedFiles& Tracked() {
  static TrackedFiles& tracked = *new TrackedFiles;
  return tracked;
}

[[noreturn]] void AwaitInterrupt(sigset_t signals) {
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
  // The lock is kept to the end: a thread that holds it finishes creating,
  // renaming or removing its file first, and none starts afterwards.
  Tracked().mutex.lock();
  for (const std::string& path : Tracked().paths) unlink(path.c_str());
  _exit(128 + signal);
}

}  // namespace

void StartInterruptCleanup() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&signals, signal);
  }
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &signals, &previous);
  try {
    std::thread(AwaitInterrupt, signals).detach();
  } catch (const std::system_error&) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
}

int CreateTrackedFile(std::vector<char>& pattern) {
  TrackedFiles& tracked = Tracked();
  const std::lock_guard lock(tracked.mutex);
  // Everything that can fail comes before the file exists.
  std::string path(pattern.data());
  tracked.paths.reserve(tracked.paths.size() + 1);
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return fd;
  path.assign(pattern.data());
  tracked.paths.push_back(std::move(path));
  return fd;
}

int RenameTrackedFile(const std::string& from, const std::string& to) {
  TrackedFiles& tracked = Tracked();
  const std::lock_guard lock(tracked.mutex);
  const int result = std::rename(from.c_str(), to.c_str());
  if (result == 0) tracked.Forget(from);
  return result;
}

void RemoveTrackedFile(const std::string& path) {
  TrackedFiles& tracked = Tracked();
  const std::lock_guard lock(tracked.mutex);
  std::remove(path.c_str());
  tracked.Forget(path);
}

}  // namespace mirel::cli
