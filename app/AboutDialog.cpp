#include "AboutDialog.h"

#include <vector>

#include "Utf8.h"
#include "framework/WinApp.h"
#include "resource.h"

std::string ProgramVersion() {
  std::wstring path(32768, L'\0');  // the longest path Windows has
  path.resize(::GetModuleFileNameW(AfxGetInstanceHandle(), path.data(), static_cast<DWORD>(path.size())));
  std::vector<BYTE> data(::GetFileVersionInfoSizeW(path.c_str(), nullptr));
  void* value = nullptr;
  UINT length = 0;
  if (data.empty() || !::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
      !::VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\ProductVersion", &value, &length) || length == 0) {
    return {};
  }
  return Utf8FromWide(static_cast<const wchar_t*>(value));
}

CAboutDialog::CAboutDialog() : CDialog(IDD_ABOUT) {}

BOOL CAboutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_ABOUT_VERSION).SetWindowText(AnsiFromUtf8(AfxFormatString2(IDS_VERSION, ProgramVersion())));
  GetDlgItem(IDC_ABOUT_LICENSE).SetWindowText(AnsiFromUtf8(AfxLoadString(IDS_LICENSE)));
  // The licence is read from its top, not selected whole as a first control with the focus would be.
  GotoDlgCtrl(GetDlgItem(IDOK));
  return FALSE;
}
