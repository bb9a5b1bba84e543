#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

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
// says.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path, LineEnds lineEnds = LineEnds::LineFeed);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  std::ostream& Stream() { return m_bStandardOutput ? m_standardOutput : m_file; }
  // Throws OutputError as soon as a write has failed, so that a run stops
  // with the reason rather than at the end.
  void CheckWritten();
  // Throws OutputError when anything written did not reach its place.
  void Commit();

 private:
  [[noreturn]] void Fail(const std::string& what, std::error_code error);
  [[noreturn]] void Fail(const std::string& what, int error);

  std::string m_strPath;
  std::string m_strTemporary;
  bool m_bStandardOutput;
  std::ostream& m_standardOutput;
  std::unique_ptr<std::filebuf> m_buffer;
  std::ostream m_file{nullptr};
};

}  // namespace mirel::cli
