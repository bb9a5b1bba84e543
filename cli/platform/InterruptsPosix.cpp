/*
 * Blocks the watched signals in the calling thread, then starts a detached thread that waits for
 * the first of them and passes on its exit code.
 */
#include <pthread.h>

#include <csignal>
#include <system_error>
#include <thread>

#include "Interrupts.h"

namespace mirel::cli {
namespace {

void AwaitInterrupt(sigset_t signals, void (*onInterrupt)(int exitCode)) {
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
  // SIGINT, number 2, gives 130.
  onInterrupt(128 + signal);
}

}  // namespace

void WatchInterrupts(void (*onInterrupt)(int exitCode)) {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&signals, signal);
  }
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &signals, &previous);
  try {
    std::thread(AwaitInterrupt, signals, onInterrupt).detach();
  } catch (const std::system_error&) {
    // Without the waiting thread the blocked signals would not be taken, so the caller's mask
    // comes back.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
}

}  // namespace mirel::cli
