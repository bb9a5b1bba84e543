#pragma once

#include <windows.h>

#include <string>

// A failed file operation and the system's error code.
struct CFileException {
  DWORD m_lOsError;

  // What the system says about the error.
  std::string GetErrorMessage() const;
};

// A file opened through Win32, for reading or for writing from empty. Its
// name is UTF-8, so that it may hold any character.
class CFile {
 public:
  enum OpenFlags { modeRead, modeCreate };

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // modeCreate creates the file or empties an existing one. False on
  // failure, with the reason in GetLastError.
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

// The full form of a path (UTF-8), relative to the current folder.
std::string AfxFullPath(const std::string& path);

// Whether two paths (UTF-8) name one existing file, however they are
// written: letter case, short names, links. False when either is missing.
bool AfxIsSameFile(const std::string& path1, const std::string& path2);
