/*
 * Runs a template dialog either modally or modelessly through the same window procedure and
 * handlers. WM_INITDIALOG leads to OnInitDialog, which fills the lists and then loads the controls
 * from the members. OK saves the controls back and closes the dialog only if every check passes,
 * while Cancel closes it without saving. m_bModal, set before the window is made, decides how it
 * is placed and what closing means.
 */
#include "Dialog.h"

#include <algorithm>

#include "DialogListItems.h"
#include "WinApp.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

const MessageMap* CDialog::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapCommand(IDOK, &CDialog::OnOK),
      MapCommand(IDCANCEL, &CDialog::OnCancel),
  };
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

HWND CDialog::ParentOrMainWindow(CWnd* pParentWnd) const {
  if (pParentWnd != nullptr) return pParentWnd->m_hWnd;
  const CWnd* pMain = AfxGetApp()->m_pMainWnd;
  return pMain != nullptr ? pMain->m_hWnd : nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  m_bModal = false;
  // WM_INITDIALOG arrives before the creating call returns, and the dialog parameter passed is 0,
  // so the object has to be announced beforehand.
  SetCreating(this);
  HWND hWnd = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDTemplate),
                                   ParentOrMainWindow(pParentWnd), DialogProc, 0);
  SetCreating(nullptr);
  return hWnd != nullptr;
}

INT_PTR CDialog::DoModal() {
  m_bModal = true;
  SetCreating(this);
  const INT_PTR result = ::DialogBoxParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate),
                                           ParentOrMainWindow(m_pParentWnd), DialogProc, 0);
  SetCreating(nullptr);
  return result;
}

void CDialog::EndDialog(int nResult) {
  // The Windows EndDialog is for modal dialogs. A modeless one is only hidden, so its window and
  // bound controls remain and can be shown again.
  if (m_bModal) {
    ::EndDialog(m_hWnd, nResult);
  } else {
    ShowWindow(SW_HIDE);
  }
}

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_INITDIALOG) {
    result = OnInitDialog();
    return true;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

namespace {

// Moves the window so that its middle is the owner's, within the owner's monitor's work area.
void CenterOverOwner(HWND hWnd) {
  const HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
  if (hOwner == nullptr) return;
  RECT window{}, owner{};
  ::GetWindowRect(hWnd, &window);
  ::GetWindowRect(hOwner, &owner);
  MONITORINFO monitor{sizeof monitor, {}, {}, 0};
  ::GetMonitorInfoA(::MonitorFromWindow(hOwner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  // An owner from 100 to 900 and a width of 400 give x = (1000 - 400) / 2 = 300. The inner max
  // keeps the upper limit from falling below the lower one, which clamp requires; a dialog wider
  // than the work area then starts at its left edge.
  const LONG x = std::clamp((owner.left + owner.right - width) / 2, work.left, std::max(work.left, work.right - width));
  const LONG y = std::clamp((owner.top + owner.bottom - height) / 2, work.top, std::max(work.top, work.bottom - height));
  ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BOOL CDialog::OnInitDialog() {
  if (m_bModal) CenterOverOwner(m_hWnd);
  // The lists must be filled before the members are loaded, because DDX_CBString selects among the
  // items already there.
  AddDialogListItems(m_hWnd, m_nIDTemplate);
  UpdateData(FALSE);
  return TRUE;  // the dialog manager gives the focus to the first control
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
