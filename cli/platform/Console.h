#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace mirel::cli {

// Makes the process ready for the run and gives its arguments in UTF-8.
// POSIX: the arguments as they are; a write past a file size limit fails
// with its reason instead of ending the process (SIGXFSZ ignored).
// Windows: the arguments as the system holds them, in UTF-16, so that any
// name arrives whole; the console shows UTF-8 until the process ends.
std::vector<std::string> PrepareProcess(int argc, char** argv);

// Whether the stream is a terminal that the progress bar can be redrawn on
// in place (on Windows a console, its escape sequences turned on).
bool IsTerminal(std::FILE* stream);

}  // namespace mirel::cli
