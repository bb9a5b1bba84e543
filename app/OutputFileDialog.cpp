/*
 * A Save dialog that offers no name, asks before replacing a file and turns down the input file
 * with a message.
 */
#include "OutputFileDialog.h"

#include "framework/File.h"
#include "Utf8.h"
#include "framework/WinApp.h"
#include "resource.h"

COutputFileDialog::COutputFileDialog(const char* lpszDefExt, const char* lpszFilter, std::string inputPathName)
    : CFileDialog(FALSE, lpszDefExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, lpszFilter),
      m_strInputPathName(std::move(inputPathName)) {}

bool COutputFileDialog::RefuseFileName(const std::string& pathName, HWND hDialog) {
  if (!AfxIsSameFile(pathName, m_strInputPathName)) return false;
  // Shown as wide text, so that characters outside the ANSI code page survive in the path.
  const std::wstring text = WideFromUtf8(AfxFormatString2(IDP_SAVE_OVER_INPUT, pathName));
  ::MessageBoxW(hDialog, text.c_str(), WideFromUtf8(AfxGetApp()->m_strAppName).c_str(), MB_OK | MB_ICONEXCLAMATION);
  return true;
}
