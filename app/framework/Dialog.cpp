#include "Dialog.h"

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

BOOL CDialog::OnInitDialog() {
  AddDialogListItems(m_hWnd, m_nIDTemplate);
  UpdateData(FALSE);
  return TRUE;  // the dialog manager gives the focus to the first control
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
