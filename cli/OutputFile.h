#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "GzipBuffer.h"
#include "platform/Files.h"

namespace mirel::cli {

// Writing the output failed; the message names the file and the reason.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An output that appears whole or not at all. A file is written under a
// temporary name beside it and renamed over the path by Commit; if Commit is
// never reached, or fails, the temporary file is removed and whatever the
// path held before is left as it was; an interrupted run removes it too (see
// InterruptCleanup.h). "-" is standard output, and a path that
// is not a regular file (a device, a pipe) is written as it is: both are
// written as they go, since neither can be replaced. Lines end as lineEnds
// says. A compressed file is written gzip-compressed (its lines as written).
class OutputFile {
 public:
  explicit OutputFile(const std::string& path, LineEnds lineEnds = LineEnds::LineFeed, bool compressed = false);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  std::ostream& Stream() { return m_bStandardOutput ? m_standardOutput : m_file; }
  // Throws OutputError as soon as a write has failed, so that a run stops
  // with the reason rather than at the end.
  void CheckWritten();
  // Writes out what is held and closes the file; throws OutputError when
  // anything written did not reach it. Several outputs are all closed before
  // any is committed, so that a failure leaves none of them.
  void Close();
  // Closes the file if need be and puts it in its place; throws OutputError
  // when that fails.
  void Commit();

 private:
  void Attach(bool compressed);
  [[noreturn]] void Fail(const std::string& what, std::error_code error);
  [[noreturn]] void Fail(const std::string& what, int error);

  std::string m_strPath;
  std::string m_strTemporary;
  bool m_bStandardOutput;
  std::ostream& m_standardOutput;
  std::unique_ptr<std::filebuf> m_buffer;
  std::unique_ptr<GzipBuffer> m_gzip;
  bool m_closed = false;
  std::ostream m_file{nullptr};
};

}  // namespace mirel::cli
