/*
 * Shows the common Open or Save As dialog over one buffer, which carries the suggested name in and
 * the chosen path out. For Save As, HookProc catches the OK and asks AcceptFileName, whose answer
 * closes the dialog or keeps it open. GetPathName gives the path only after DoModal has ended with
 * a choice.
 */
#include "FileDialog.h"

#include <commdlg.h>

#include <algorithm>

#include "FrameworkIds.h"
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
    // The system wants zero-separated strings ended by an empty one: "Text|*.txt||" becomes
    // "Text", "*.txt" and an empty string.
    std::replace(m_strFilter.begin(), m_strFilter.end(), L'|', L'\0');
  }
  m_strFileBuffer.assign(kPathBufferSize, L'\0');
  if (lpszFileName != nullptr) {
    const std::wstring fileName = WideFromUtf8(lpszFileName);
    // Copies at most 4095 characters, so that the buffer's last zero stays as terminator.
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
  // The prompt flag is taken out of ofn alone; m_dwFlags keeps it, and AcceptFileName reads it
  // there.
  if (!m_bOpenFileDialog) {
    // The dialog's own question about replacing would come before the name is checked.
    ofn.Flags = (ofn.Flags & ~static_cast<DWORD>(OFN_OVERWRITEPROMPT)) | OFN_ENABLEHOOK;
    ofn.lpfnHook = HookProc;
    ofn.lCustData = reinterpret_cast<LPARAM>(this);
  }
  m_bChosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
  return m_bChosen ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetPathName() const {
  return m_bChosen ? Utf8FromWide(m_strFileBuffer.c_str()) : std::string();
}

bool CFileDialog::RefuseFileName(const std::string&, HWND) { return false; }

bool CFileDialog::AcceptFileName(HWND hDialog) {
  // On CDN_FILEOK the dialog has already put the chosen path into the buffer, though DoModal has
  // not returned and m_bChosen is not yet set.
  const std::string pathName = Utf8FromWide(m_strFileBuffer.c_str());
  if (RefuseFileName(pathName, hDialog)) return false;
  if ((m_dwFlags & OFN_OVERWRITEPROMPT) == 0 ||
      ::GetFileAttributesW(m_strFileBuffer.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  wchar_t caption[256] = {};
  ::GetWindowTextW(hDialog, caption, 256);
  const std::wstring question = WideFromUtf8(AfxFormatString2(AFX_IDP_REPLACE_FILE, pathName));
  return ::MessageBoxW(hDialog, question.c_str(), caption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// An Explorer-style hook's window is a child of the dialog.
UINT_PTR CALLBACK CFileDialog::HookProc(HWND hChild, UINT message, WPARAM, LPARAM lParam) {
  // The static hook has no object of its own, so the pointer passed in lCustData is stored with
  // the child window for the later CDN_FILEOK.
  if (message == WM_INITDIALOG) {
    const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(lParam);
    ::SetWindowLongPtrW(hChild, GWLP_USERDATA, ofn->lCustData);
    return FALSE;
  }
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != CDN_FILEOK) return FALSE;
  auto* self = reinterpret_cast<CFileDialog*>(::GetWindowLongPtrW(hChild, GWLP_USERDATA));
  // A nonzero DWLP_MSGRESULT keeps the dialog open; returning TRUE makes the system look at that
  // value.
  const bool accepted = self == nullptr || self->AcceptFileName(::GetParent(hChild));
  ::SetWindowLongPtrW(hChild, DWLP_MSGRESULT, accepted ? 0 : 1);
  return TRUE;
}
