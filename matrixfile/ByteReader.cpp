#include "ByteReader.h"

namespace mirel {

bool ByteReader::Fill() {
  if (m_position < m_size) return true;
  if (m_ended || m_file == nullptr) return false;
  m_position = 0;
  m_size = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
  if (m_size > 0) return true;
  // A folder opened as a file on POSIX systems fails here, not when opened.
  m_failed = std::ferror(m_file) != 0;
  m_ended = true;
  return false;
}

}  // namespace mirel
