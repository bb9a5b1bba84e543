#pragma once

namespace mirel::cli {

// Calls onInterrupt, on a thread of its own, when the user interrupts the
// run; it gets the exit code that such a run ends with, and must end the
// process. Throws std::system_error when that cannot be arranged; nothing is
// changed then.
//
// POSIX: SIGINT, SIGTERM and SIGHUP (128 plus the signal's number), except
// one that the process was started with ignored (a background job, nohup).
// They are blocked in every thread and taken by one thread of their own with
// sigwait, so that onInterrupt runs as ordinary code. Call before any other
// thread starts: the threads started later inherit the blocked signals.
//
// Windows: Ctrl+C, Ctrl+Break, the console window closed, the user logging
// off and the system shutting down, as the console's control handler
// (STATUS_CONTROL_C_EXIT, as for a program that Ctrl+C ends).
void WatchInterrupts(void (*onInterrupt)(int exitCode));

}  // namespace mirel::cli
