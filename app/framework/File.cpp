/*
 * Wraps a Win32 file handle and helps with UTF-8 paths. Open reports failure by its result, while
 * reading, writing, measuring and closing throw CFileException with the system's code. A file is
 * opened, used and closed in that order; the destructor closes what is still open but cannot
 * report an error.
 */
#include "File.h"

#include "Utf8.h"
#include "WinApp.h"

std::string CFileException::GetErrorMessage() const { return AfxSystemErrorText(m_lOsError); }

CFile::~CFile() {
  if (m_hFile != INVALID_HANDLE_VALUE) ::CloseHandle(m_hFile);
}

BOOL CFile::Open(const std::string& fileName, OpenFlags flags) {
  const bool reading = flags == modeRead;
  // A reader admits other readers but no writer; a writer shares the file with nobody until it is
  // closed.
  m_hFile = ::CreateFileW(WideFromUtf8(fileName).c_str(), reading ? GENERIC_READ : GENERIC_WRITE,
                          reading ? FILE_SHARE_READ : 0, nullptr, reading ? OPEN_EXISTING : CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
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
  // Cleared before closing, so that after a throw the destructor does not close the same handle
  // again.
  m_hFile = INVALID_HANDLE_VALUE;
  if (hFile != INVALID_HANDLE_VALUE && !::CloseHandle(hFile)) throw CFileException{::GetLastError()};
}

std::string AfxFullPath(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  // With no buffer the call returns the size including the final zero, with one the length without
  // it: for "C:\a" first 5, then 4. A length that does not fit the buffer returns the path
  // unchanged.
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size > 0 ? ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr) : 0;
  if (length == 0 || length >= size) return path;  // no path to complete
  full.resize(length);
  return Utf8FromWide(full);
}

namespace {

// The volume and number that tell a file apart from every other, or nothing.
bool GetFileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  // Asking only for attributes and sharing everything lets this succeed on a file that is open
  // elsewhere.
  HANDLE hFile = ::CreateFileW(WideFromUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);  // a folder, too
  if (hFile == INVALID_HANDLE_VALUE) return false;
  const bool known = ::GetFileInformationByHandle(hFile, &info) != FALSE;
  ::CloseHandle(hFile);
  return known;
}

}  // namespace

bool AfxIsSameFile(const std::string& path1, const std::string& path2) {
  BY_HANDLE_FILE_INFORMATION info1{}, info2{};
  return GetFileIdentity(path1, info1) && GetFileIdentity(path2, info2) &&
         info1.dwVolumeSerialNumber == info2.dwVolumeSerialNumber && info1.nFileIndexHigh == info2.nFileIndexHigh &&
         info1.nFileIndexLow == info2.nFileIndexLow;
}
