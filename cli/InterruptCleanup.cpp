#include "InterruptCleanup.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Interrupts.h"

namespace mirel::cli {
namespace {

struct TrackedFiles {
  std::mutex mutex;
  std::vector<std::string> paths;
  std::function<void()> action;

  void Forget(const std::string& path) { paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end()); }
};

// Never destroyed, so that an interrupt during the static destructors at the
// end of main still finds it.
TrackedFiles& Tracked() {
  static TrackedFiles& tracked = *new TrackedFiles;
  return tracked;
}

void RemoveTrackedFilesAndExit(int exitCode) {
  // The lock is kept to the end: a thread that holds it finishes creating,
  // renaming or removing its file first, and none starts afterwards.
  Tracked().mutex.lock();
  if (Tracked().action) Tracked().action();
  for (const std::string& path : Tracked().paths) RemoveFile(path);
  std::_Exit(exitCode);
}

}  // namespace

void StartInterruptCleanup() { WatchInterrupts(RemoveTrackedFilesAndExit); }

InterruptAction::InterruptAction(std::function<void()> action) {
  const std::lock_guard lock(Tracked().mutex);
  Tracked().action = std::move(action);
}

InterruptAction::~InterruptAction() {
  const std::lock_guard lock(Tracked().mutex);
  Tracked().action = nullptr;
}

std::unique_ptr<std::filebuf> CreateTrackedFile(const std::string& prefix, LineEnds lineEnds, std::string& path,
                                                std::error_code& error) {
  TrackedFiles& tracked = Tracked();
  const std::lock_guard lock(tracked.mutex);
  // Everything that can fail comes before the file exists; its name is the
  // prefix and six characters.
  std::string trackedPath;
  trackedPath.reserve(prefix.size() + 6);
  tracked.paths.reserve(tracked.paths.size() + 1);
  auto file = CreateUniqueFile(prefix, lineEnds, path, error);
  if (!file) return file;
  trackedPath.assign(path);
  tracked.paths.push_back(std::move(trackedPath));
  return file;
}

std::error_code RenameTrackedFile(const std::string& from, const std::string& to) {
  TrackedFiles& tracked = Tracked();
  const std::lock_guard lock(tracked.mutex);
  const std::error_code error = RenameReplacing(from, to);
  if (!error) tracked.Forget(from);
  return error;
}

void RemoveTrackedFile(const std::string& path) {
  TrackedFiles& tracked = Tracked();
  const std::lock_guard lock(tracked.mutex);
  RemoveFile(path);
  tracked.Forget(path);
}

}  // namespace mirel::cli
