/*
 * Switches the console's output to UTF-8 for the life of the process, takes the arguments from the
 * wide command line and turns escape sequences on where a stream is a console.
 */
#include <windows.h>
#include <io.h>
#include <shellapi.h>

#include <cstdlib>
#include <memory>

#include "Console.h"
#include "Utf8.h"

namespace mirel::cli {
namespace {

UINT consoleCodePage = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(consoleCodePage); }

}  // namespace

std::vector<std::string> PrepareProcess(int argc, char** argv) {
  consoleCodePage = ::GetConsoleOutputCP();
  // 0 is the failure value, as when no console is attached; the exit handler is registered only
  // after an actual switch.
  if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
    std::atexit(RestoreConsoleCodePage);

  int count = 0;
  const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                                  &::LocalFree);
  if (!arguments) return {argv, argv + argc};
  std::vector<std::string> utf8;
  for (int k = 0; k < count; ++k) utf8.push_back(Utf8FromWide(arguments.get()[k]));
  return utf8;
}

bool IsTerminal(std::FILE* stream) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  // Fails for a file or a pipe, which are thus no terminal.
  if (!::GetConsoleMode(handle, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

}  // namespace mirel::cli
