#pragma once

#include <string>
#include <vector>

namespace mirel::cli {

// An interrupted run (SIGINT, SIGTERM, SIGHUP) removes the temporary files
// of its unfinished outputs and ends with 128 plus the signal's number.
//
// The signals are blocked in every thread and taken by one thread of their
// own with sigwait, so the removal runs as ordinary code, at a moment when no
// other thread is between creating, renaming or removing a tracked file.

// Call before any other thread starts: the threads started later inherit the
// blocked signals. A signal that the process was started with ignored (a
// background job, nohup) stays ignored. Throws std::system_error when the
// thread cannot be started; the signals are then as they were.
void StartInterruptCleanup();

// mkstemp on the pattern (its last six characters XXXXXX), the file tracked
// at once; returns the descriptor, or -1 with errno set.
int CreateTrackedFile(std::vector<char>& pattern);
// rename(2) of a tracked file; once it has succeeded the file is no longer
// tracked. Returns 0 or -1 with errno set.
int RenameTrackedFile(const std::string& from, const std::string& to);
// Removes a tracked file and stops tracking it.
void RemoveTrackedFile(const std::string& path);

}  // namespace mirel::cli
