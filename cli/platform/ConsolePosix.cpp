/*
 * Ignores SIGXFSZ, copies the arguments unchanged and leaves the terminal question to isatty.
 */
#include <unistd.h>

#include <csignal>

#include "Console.h"

namespace mirel::cli {

std::vector<std::string> PrepareProcess(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);
  return {argv, argv + argc};
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

}  // namespace mirel::cli
