#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "InterruptCleanup.h"

namespace mirel::cli {
namespace {

// Permissions that a newly created file gets (0666 less the umask), read
// without changing the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : m_strPath(path), m_bStandardOutput(path == "-"), m_standardOutput(std::cout) {
  if (m_bStandardOutput) return;
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    m_file.open(path, std::ios::binary | std::ios::out);
    if (!m_file) Fail("cannot write " + path, errno);
    return;
  }
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string hiddenName = std::string(1, '.').append(target.filename().string()).append(".mirel-XXXXXX");
  const std::string pattern = (folder / hiddenName).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  m_strTemporary.reserve(pattern.size());
  const int fd = CreateTrackedFile(name);
  if (fd < 0) Fail("cannot write " + path, errno);
  m_strTemporary = name.data();
  const bool ready = fchmod(fd, NewFileMode()) == 0;
  int error = errno;
  close(fd);
  if (ready) {
    m_file.open(m_strTemporary, std::ios::binary | std::ios::trunc);
    error = errno;
  }
  // A constructor that throws gets no destructor, so the file goes here.
  if (!ready || !m_file) {
    RemoveTrackedFile(m_strTemporary);
    Fail("cannot write " + path, error);
  }
}

OutputFile::~OutputFile() {
  if (!m_strTemporary.empty()) RemoveTrackedFile(m_strTemporary);
}

void OutputFile::CheckWritten() {
  if (!Stream()) Fail(m_bStandardOutput ? "cannot write the output" : "cannot write " + m_strPath, errno);
}

void OutputFile::Commit() {
  if (m_bStandardOutput) {
    m_standardOutput.flush();
    if (!m_standardOutput) Fail("cannot write the output", errno);
    return;
  }
  m_file.close();
  if (m_file.fail()) Fail("cannot write " + m_strPath, errno);
  if (m_strTemporary.empty()) return;  // written in place
  if (RenameTrackedFile(m_strTemporary, m_strPath) != 0) Fail("cannot write " + m_strPath, errno);
  m_strTemporary.clear();
}

void OutputFile::Fail(const std::string& what, int error) {
  throw OutputError(what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
}

}  // namespace mirel::cli
