#include "File.h"

CFile::~CFile() {
  if (m_hFile != INVALID_HANDLE_VALUE) ::CloseHandle(m_hFile);
}

BOOL CFile::Open(const std::string& fileName, OpenFlags flags) {
  const bool reading = flags == modeRead;
  m_hFile = ::CreateFileA(fileName.c_str(), reading ? GENERIC_READ : GENERIC_WRITE, reading ? FILE_SHARE_READ : 0,
                          nullptr, reading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return m_hFile != INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  DWORD read = 0;
  if (!::ReadFile(m_hFile, lpBuf, nCount, &read, nullptr)) throw CFileException{::GetLastError()};
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  DWORD written = 0;
  if (!::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr) || written != nCount) {
    throw CFileException{::GetLastError()};
  }
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(m_hFile, &size)) throw CFileException{::GetLastError()};
  return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::Close() {
  HANDLE hFile = m_hFile;
  m_hFile = INVALID_HANDLE_VALUE;
  if (hFile != INVALID_HANDLE_VALUE && !::CloseHandle(hFile)) throw CFileException{::GetLastError()};
}
