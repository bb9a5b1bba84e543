#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

// The file system as the command uses it. Paths are UTF-8 everywhere; on
// Windows they reach the system through its wide functions, so that a name
// may hold any character.
namespace mirel::cli {

// How the lines of an output end: a line feed, or as the system's text files
// end them (a carriage return and a line feed on Windows).
enum class LineEnds { LineFeed, System };

std::filesystem::path NativePath(const std::string& path);
std::string Utf8Path(const std::filesystem::path& path);

// What tells one file from another whatever path names it, links and other
// spellings included: the device and the inode on POSIX, the volume's serial
// number and the file's index on Windows.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
  bool exists = false;
  bool regular = false;   // a regular file, not a folder, device or pipe
  std::uint64_t size = 0;  // of a regular file
  FileIdentity identity;   // of a regular file
};
// Links are followed; a path that cannot be looked at does not exist.
FileStatus StatusOf(const std::string& path);
FileStatus StatusOf(int descriptor);

// Why the file at path cannot be opened and read, or no error when it can.
std::error_code ReadingError(const std::string& path);

// A descriptor that reads the file byte for byte, or -1 with errno set.
int OpenForReading(const std::string& path);
int DuplicateStandardInput();
void CloseDescriptor(int descriptor);

// Opens what path names (a device, a pipe) for writing as it is. Null, with
// the reason in error, when it cannot.
std::unique_ptr<std::filebuf> OpenForWriting(const std::string& path, LineEnds lineEnds, std::error_code& error);
// Creates a new file named prefix and six characters of its own, with the
// permissions that a new file gets, and opens it for writing; its name goes
// to path. Null, with the reason in error and no file left, when it cannot.
// An open file can be removed (RemoveFile) on every system.
std::unique_ptr<std::filebuf> CreateUniqueFile(const std::string& prefix, LineEnds lineEnds, std::string& path,
                                               std::error_code& error);
// Renames from to to, in one step, replacing what to names.
std::error_code RenameReplacing(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);

// Standard output's line ends from now on.
void SetLineEnds(std::FILE* stream, LineEnds lineEnds);

}  // namespace mirel::cli
