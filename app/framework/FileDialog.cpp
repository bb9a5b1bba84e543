#include "FileDialog.h"

#include <commdlg.h>

#include <algorithm>

#include "Utf8.h"
#include "WinApp.h"
#include "Wnd.h"

namespace {
constexpr std::size_t kPathBufferSize = 4096;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_dwFlags(dwFlags), m_pParentWnd(pParentWnd) {
  if (lpszDefExt != nullptr) m_strDefExt = WideFromUtf8(lpszDefExt);
  if (lpszFilter != nullptr) {
    m_strFilter = WideFromUtf8(lpszFilter);
    std::replace(m_strFilter.begin(), m_strFilter.end(), L'|', L'\0');
  }
  m_strFileBuffer.assign(kPathBufferSize, L'\0');
  if (lpszFileName != nullptr) {
    const std::wstring fileName = WideFromUtf8(lpszFileName);
    std::copy_n(fileName.begin(), std::min(fileName.size(), kPathBufferSize - 1), m_strFileBuffer.begin());
  }
}

INT_PTR CFileDialog::DoModal() {
  // Without a parent the dialog belongs to the window the user works in: the
  // main window, or a modal dialog open above it, which must stay disabled.
  const CWnd* pMain = AfxGetApp()->m_pMainWnd;
  const HWND hOwner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd
                      : pMain != nullptr      ? ::GetLastActivePopup(pMain->m_hWnd)
                                              : nullptr;
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = hOwner != nullptr && ::IsWindowVisible(hOwner) ? hOwner : nullptr;
  ofn.lpstrFilter = m_strFilter.empty() ? nullptr : m_strFilter.c_str();
  ofn.lpstrFile = m_strFileBuffer.data();
  ofn.nMaxFile = static_cast<DWORD>(m_strFileBuffer.size());
  ofn.lpstrDefExt = m_strDefExt.empty() ? nullptr : m_strDefExt.c_str();
  ofn.Flags = m_dwFlags | OFN_EXPLORER;
  m_bChosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
  return m_bChosen ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetPathName() const {
  return m_bChosen ? Utf8FromWide(m_strFileBuffer.c_str()) : std::string();
}
