/*
 * Wraps the POSIX file calls and turns their errno into error codes. A path goes to the system as
 * it stands, and the line-end arguments are ignored, since both kinds of line end are a line feed
 * here. New files come from mkstemp and are then reopened by name as a stream buffer.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "Files.h"

namespace mirel::cli {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Permissions that a newly created file gets (0666 less the umask), read
// without changing the umask.
mode_t NewFileMode() {
  // umask tells the old mask only by setting another, so the second call puts it back. A mask of
  // 022 gives 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

FileStatus StatusFrom(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return {true, false, 0, {}};
  return {true, true, static_cast<std::uint64_t>(status.st_size),
          {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
}

}  // namespace

std::filesystem::path NativePath(const std::string& path) { return path; }

std::string Utf8Path(const std::filesystem::path& path) { return path.string(); }

FileStatus StatusOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? StatusFrom(status) : FileStatus{};
}

FileStatus StatusOf(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 ? StatusFrom(status) : FileStatus{};
}

int OpenForReading(const std::string& path) { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::error_code ReadingError(const std::string& path) {
  const int fd = OpenForReading(path);
  if (fd < 0) return LastError();
  // A folder opens, and refuses to be read.
  char byte = 0;
  // Reading 0 bytes from an empty file is no error. The reason is taken before close can overwrite
  // errno.
  const std::error_code error = read(fd, &byte, 1) < 0 ? LastError() : std::error_code();
  close(fd);
  return error;
}

int DuplicateStandardInput() { return dup(STDIN_FILENO); }

void CloseDescriptor(int descriptor) { close(descriptor); }

std::unique_ptr<std::filebuf> OpenForWriting(const std::string& path, LineEnds, std::error_code& error) {
  auto file = std::make_unique<std::filebuf>();
  if (file->open(path, std::ios::binary | std::ios::out)) return file;
  error = LastError();
  return nullptr;
}

std::unique_ptr<std::filebuf> CreateUniqueFile(const std::string& prefix, LineEnds, std::string& path,
                                               std::error_code& error) {
  // Everything that can fail for want of memory comes before the file exists.
  const std::string templateName = prefix + "XXXXXX";
  std::vector<char> pattern(templateName.begin(), templateName.end());
  pattern.push_back('\0');
  // With this room the assign after mkstemp does not allocate, so it cannot throw and leave a file
  // behind.
  path.reserve(templateName.size());
  auto file = std::make_unique<std::filebuf>();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = LastError();
    return nullptr;
  }
  path.assign(pattern.data());
  // mkstemp creates the file for its owner alone (0600); this widens it to the usual permissions.
  if (fchmod(fd, NewFileMode()) != 0) {
    error = LastError();
    close(fd);
    RemoveFile(path);
    return nullptr;
  }
  close(fd);
  // The standard buffer opens by name and cannot take over fd, so the descriptor is closed first.
  if (!file->open(path, std::ios::binary | std::ios::out | std::ios::trunc)) {
    error = LastError();
    RemoveFile(path);
    return nullptr;
  }
  return file;
}

std::error_code RenameReplacing(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

void SetLineEnds(std::FILE*, LineEnds) {}

}  // namespace mirel::cli
