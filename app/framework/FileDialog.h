#pragma once

#include <windows.h>

#include <string>

class CWnd;

// The common Open or Save As dialog. A filter is written as pairs of
// "name|pattern|", ended by a further "|"; with none every file is shown.
// Names are UTF-8, so that any file can be chosen. A Save As dialog checks
// the name chosen before it closes: RefuseFileName first, then, with
// OFN_OVERWRITEPROMPT, whether an existing file is to be replaced; a name
// refused lets the user choose again.
class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK or IDCANCEL. Without a parent window the dialog belongs to the main window.
  INT_PTR DoModal();
  // The chosen path; empty after Cancel.
  std::string GetPathName() const;

 protected:
  // A Save As dialog's name, before the question about replacing: true to
  // refuse it, having told the user why in a box owned by hDialog.
  virtual bool RefuseFileName(const std::string& pathName, HWND hDialog);

 private:
  static UINT_PTR CALLBACK HookProc(HWND hChild, UINT message, WPARAM wParam, LPARAM lParam);
  bool AcceptFileName(HWND hDialog);

  BOOL m_bOpenFileDialog;
  std::wstring m_strDefExt;
  std::wstring m_strFilter;  // with zero characters in place of "|"
  std::wstring m_strFileBuffer;
  DWORD m_dwFlags;
  CWnd* m_pParentWnd;
  bool m_bChosen = false;
};
