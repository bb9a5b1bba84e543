/*
 * Passes single bytes through a 64 KB buffer so that the file is read and written in blocks.
 */
#include "Archive.h"

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

CArchive::CArchive(CFile& file, Mode mode) : m_file(file), m_mode(mode), m_buffer(kBufferSize) {}

CArchive& CArchive::operator>>(char& ch) {
  if (m_nCur == m_nEnd) {
    m_nEnd = m_file.Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_nCur = 0;
    if (m_nEnd == 0) throw CArchiveException{CArchiveException::endOfFile};
  }
  ch = m_buffer[m_nCur++];
  return *this;
}

CArchive& CArchive::operator<<(char ch) {
  if (m_nCur == m_buffer.size()) Flush();
  m_buffer[m_nCur++] = ch;
  return *this;
}

void CArchive::Flush() {
  // The destructor writes nothing, so a storing caller must call this at the end or lose the last
  // partial block.
  if (IsStoring() && m_nCur > 0) {
    m_file.Write(m_buffer.data(), static_cast<UINT>(m_nCur));
    m_nCur = 0;
  }
}
