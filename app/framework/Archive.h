#pragma once

#include <vector>

#include "File.h"

// Reading past the end of an archive.
struct CArchiveException {
  enum Cause { endOfFile };
  Cause m_cause;
};

// Byte-wise loading or storing of a document through a buffer over a file.
class CArchive {
 public:
  enum Mode { load, store };

  CArchive(CFile& file, Mode mode);

  bool IsStoring() const { return m_mode == store; }

  // Throws CArchiveException at the end of the file, CFileException on a read error.
  CArchive& operator>>(char& ch);
  // Throws CFileException.
  CArchive& operator<<(char ch);
  // Writes what is buffered (when storing). Throws CFileException.
  void Flush();

 private:
  CFile& m_file;
  Mode m_mode;
  std::vector<char> m_buffer;
  std::size_t m_nCur = 0;
  std::size_t m_nEnd = 0;  // bytes of m_buffer read in (when loading)
};
