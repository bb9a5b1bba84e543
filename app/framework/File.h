#pragma once

#include <windows.h>

#include <string>

// A failed file operation and the system's error code.
struct CFileException {
  DWORD m_lOsError;
};

// A file opened through Win32, for reading or for writing from empty.
class CFile {
 public:
  enum OpenFlags { modeRead, modeCreate };

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeCreate creates the file or empties an existing one. False on failure.
  BOOL Open(const std::string& fileName, OpenFlags flags);
  // Reads up to nCount bytes; 0 at the end. Throws CFileException.
  UINT Read(void* lpBuf, UINT nCount);
  // Throws CFileException.
  void Write(const void* lpBuf, UINT nCount);
  ULONGLONG GetLength() const;
  // Throws CFileException when the system reports a failure on closing.
  void Close();

 private:
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
