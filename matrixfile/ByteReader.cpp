#include "ByteReader.h"

namespace mirel {

bool ByteReader::Fill() {
  if (m_nPosition < m_nSize) return true;
  if (m_bEnded) return false;
  m_nPosition = 0;
  m_nSize = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
  if (m_nSize > 0) return true;
  // A folder opened as a file on POSIX systems fails here, not when opened.
  m_bFailed = std::ferror(m_file) != 0;
  m_bEnded = true;
  return false;
}

}  // namespace mirel
