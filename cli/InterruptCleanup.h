#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Files.h"

namespace mirel::cli {

// An interrupted run (see platform/Interrupts.h) removes the temporary files
// of its unfinished outputs and ends with the interrupt's exit code. The
// removal runs as ordinary code on a thread of its own, at a moment when no
// other thread is between creating, renaming or removing a tracked file.

// Call before any other thread starts. Throws std::system_error when the
// interrupts cannot be watched.
void StartInterruptCleanup();

// While it lives, an interrupted run calls action before it removes the
// files, such as to take the progress bar off the terminal.
class InterruptAction {
 public:
  explicit InterruptAction(std::function<void()> action);
  InterruptAction(const InterruptAction&) = delete;
  InterruptAction& operator=(const InterruptAction&) = delete;
  ~InterruptAction();
};

// CreateUniqueFile (platform/Files.h), the file tracked at once.
std::unique_ptr<std::filebuf> CreateTrackedFile(const std::string& prefix, LineEnds lineEnds, std::string& path,
                                                std::error_code& error);
// Renames a tracked file over to; once that has succeeded the file is no
// longer tracked.
std::error_code RenameTrackedFile(const std::string& from, const std::string& to);
// Removes a tracked file and stops tracking it.
void RemoveTrackedFile(const std::string& path);

}  // namespace mirel::cli
