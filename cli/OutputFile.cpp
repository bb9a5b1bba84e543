/*
 * Sends output to standard output, straight into an existing path that is not a regular file, or
 * into a temporary file beside the target. Only the last sets m_strTemporary, which tells Commit
 * that there is a file to rename and the destructor that there is one to remove. Every failure
 * leaves through Fail as an OutputError.
 */
#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "InterruptCleanup.h"

namespace mirel::cli {

OutputFile::OutputFile(const std::string& path, LineEnds lineEnds, bool compressed)
    : m_strPath(path), m_bStandardOutput(path == "-"), m_standardOutput(std::cout) {
  // Compressed bytes are not text: their line ends stay as they are.
  if (compressed) lineEnds = LineEnds::LineFeed;
  if (m_bStandardOutput) {
    SetLineEnds(stdout, lineEnds);
    return;
  }
  std::error_code error;
  const FileStatus existing = StatusOf(path);
  if (existing.exists && !existing.regular) {
    m_buffer = OpenForWriting(path, lineEnds, error);
    if (!m_buffer) Fail("cannot write " + path, error);
    Attach(compressed);
    return;
  }
  // Reached for a regular file or a path that does not exist yet. "out/a.tsv" gives the prefix
  // "out/.a.tsv.mirel-"; staying in the same folder keeps the later rename within one file system.
  const std::filesystem::path target = NativePath(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string hiddenName = std::string(1, '.').append(Utf8Path(target.filename())).append(".mirel-");
  const std::string prefix = Utf8Path(folder / NativePath(hiddenName));
  m_strTemporary.reserve(prefix.size() + 6);
  m_buffer = CreateTrackedFile(prefix, lineEnds, m_strTemporary, error);
  if (!m_buffer) Fail("cannot write " + path, error);
  Attach(compressed);
}

// m_gzip writes into m_buffer, so it must go first: members are destroyed in reverse order of
// declaration, which the header's order provides.
void OutputFile::Attach(bool compressed) {
  if (compressed) m_gzip = std::make_unique<GzipBuffer>(*m_buffer);
  m_file.rdbuf(m_gzip ? static_cast<std::streambuf*>(m_gzip.get()) : m_buffer.get());
}

OutputFile::~OutputFile() {
  if (!m_strTemporary.empty()) RemoveTrackedFile(m_strTemporary);
}

void OutputFile::CheckWritten() {
  if (!Stream()) Fail(m_bStandardOutput ? "cannot write the output" : "cannot write " + m_strPath, errno);
}

// A second call does nothing, so Commit can follow an explicit Close.
void OutputFile::Close() {
  if (m_closed) return;
  m_closed = true;
  if (m_bStandardOutput) {
    m_standardOutput.flush();
    if (!m_standardOutput) Fail("cannot write the output", errno);
    return;
  }
  // The order matters: the flush hands over the stream's last bytes, Finish ends the compressed
  // data into m_buffer, and close writes that out. The first failure skips the rest.
  if (m_file.flush().fail() || (m_gzip && !m_gzip->Finish()) || m_buffer->close() == nullptr)
    Fail("cannot write " + m_strPath, errno);
}

void OutputFile::Commit() {
  Close();
  if (m_strTemporary.empty()) return;  // standard output, or written in place
  // If this throws, m_strTemporary is still set and the destructor removes the file; it is cleared
  // only once the rename has succeeded.
  if (const std::error_code error = RenameTrackedFile(m_strTemporary, m_strPath)) Fail("cannot write " + m_strPath, error);
  m_strTemporary.clear();
}

void OutputFile::Fail(const std::string& what, std::error_code error) {
  throw OutputError(what + (error ? ": " + error.message() : std::string()));
}

void OutputFile::Fail(const std::string& what, int error) { Fail(what, std::error_code(error, std::generic_category())); }

}  // namespace mirel::cli
