/*
 * Reports a run's stage and percentage in a modeless window, and passes the user's wish to stop
 * back through an atomic flag that the caller owns.
 */
#include "ProcessDialog.h"

#include "framework/DataExchange.h"
#include "resource.h"

BOOL CProcessDialog::Create() { return CDialog::Create(IDD_PROCESS, nullptr); }

void CProcessDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STAGE, m_editStage);
  DDX_Control(pDX, IDC_PROGRESS, m_ctlProgress);
}

void CProcessDialog::SetStageText(const std::string& text) {
  if (m_hWnd == nullptr) {
    Create();
    // The range can't be set earlier: Create binds m_ctlProgress to its control through
    // OnInitDialog and DoDataExchange.
    m_ctlProgress.SetRange(0, 100);
  }
  m_editStage.SetWindowText(text);
  ShowWindow(SW_SHOW);
  UpdateWindow();
  EnableWindow(TRUE);
}

void CProcessDialog::SetPercent(std::int32_t value) { m_ctlProgress.SetPos(value); }

void CProcessDialog::OnCancel() {
  m_cancel = true;
  GetDlgItem(IDCANCEL).EnableWindow(FALSE);
}
