/*
 * Edits the analysis settings in a modal dialog, whose members take the control texts when OK is
 * accepted. While it is open, the handlers read the controls themselves, because the members still
 * hold the values from opening. A change of data type or matrix decides which controls are
 * enabled. The indel and granularity rule is checked when the focus leaves either edit and again
 * on OK, while the range checks run only in the exchange that OK starts.
 */
#include "SetDialog.h"

#include "framework/DataExchange.h"
#include "framework/FileDialog.h"
#include "Utf8.h"
#include "framework/WinApp.h"
#include "mirel/Settings.h"
#include "resource.h"

namespace {
constexpr const char* kDefaultMatrixFile = "matrix.txt";

// The text of a list's chosen item.
std::string ChosenItem(const CWindow& list) {
  const CComboBox comboBox(list.m_hWnd);
  return comboBox.GetLBText(comboBox.GetCurSel());
}

void DDV_InRange(CDataExchange* pDX, int value, mirel::SettingRange range) {
  DDV_MinMaxInt(pDX, value, range.low, range.high);
}
}  // namespace

CSetDialog::CSetDialog(CWnd* pParent) : CDialog(IDD_SET_PARAMETERS, pParent) {}

const MessageMap* CSetDialog::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapWmShowWindow(&CSetDialog::OnShowWindow),
      MapCbnSelChange(IDC_DATA_TYPE, &CSetDialog::OnSelchangeDataType),
      MapCbnSelChange(IDC_MATRIX, &CSetDialog::OnSelchangeMatrix),
      MapBnClicked(IDC_FILE, &CSetDialog::OnFileButton),
      MapEnKillFocus(IDC_GRANULARITY, &CSetDialog::OnKillfocusGranularity),
      MapEnKillFocus(IDC_INDEL, &CSetDialog::OnKillfocusIndel),
  };
  static const MessageMap map{CDialog::GetMessageMap(), entries};
  return &map;
}

void CSetDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_GRANULARITY, m_nGranularity);
  // Each range check must directly follow the exchange of its own value: a refusal puts the focus
  // on the control prepared last.
  DDV_InRange(pDX, m_nGranularity, mirel::kSettingLimits.granularity);
  DDX_Text(pDX, IDC_INDEL, m_nIndel);
  DDV_InRange(pDX, m_nIndel, mirel::kSettingLimits.indel);
  DDX_Text(pDX, IDC_MATCH, m_nMatch);
  DDV_InRange(pDX, m_nMatch, mirel::kSettingLimits.match);
  DDX_Text(pDX, IDC_MISMATCH, m_nMismatch);
  DDV_InRange(pDX, m_nMismatch, mirel::kSettingLimits.mismatch);
  DDX_CBString(pDX, IDC_DATA_TYPE, m_strDataType);
  DDX_CBString(pDX, IDC_MATRIX, m_strMatrixName);
  DDX_Text(pDX, IDC_MATRIX_FILE, m_strMatrixFile);
}

void CSetDialog::EnableControls(std::initializer_list<int> ids, bool bEnable) const {
  for (const int nID : ids) GetDlgItem(nID).EnableWindow(bEnable ? TRUE : FALSE);
}

bool CSetDialog::SelfDefinedMatrixChosen() const {
  return ChosenItem(GetDlgItem(IDC_MATRIX)) == mirel::kSelfDefinedMatrixName;
}

// Only disables: the controls start enabled, and the data type is the one the dialog opened with.
void CSetDialog::OnShowWindow(BOOL, UINT) {
  if (mirel::IsNucleotideTypeName(m_strDataType)) {
    EnableControls({IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}, false);
  } else {
    EnableControls({IDC_MATCH, IDC_MISMATCH, IDC_INDEL}, false);
  }
}

void CSetDialog::OnSelchangeDataType() {
  const bool nucleotide = mirel::IsNucleotideTypeName(ChosenItem(GetDlgItem(IDC_DATA_TYPE)));
  EnableControls({IDC_MATRIX}, !nucleotide);
  EnableControls({IDC_MATCH, IDC_MISMATCH, IDC_INDEL}, nucleotide);
  // The file controls need both conditions: going back to a type that is not nucleotide leaves
  // them disabled unless the self-defined matrix is still chosen.
  EnableControls({IDC_FILE, IDC_MATRIX_FILE}, !nucleotide && SelfDefinedMatrixChosen());
}

void CSetDialog::OnSelchangeMatrix() { EnableControls({IDC_FILE, IDC_MATRIX_FILE}, SelfDefinedMatrixChosen()); }

// The member takes the file only when OK is accepted. The matrix file's
// name stays in the code page, as the report shows it in the output text.
void CSetDialog::OnFileButton() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, this);
  dialog.DoModal();
  const std::string pathName = AnsiFromUtf8(dialog.GetPathName());
  GetDlgItem(IDC_MATRIX_FILE).SetWindowText(pathName.empty() ? kDefaultMatrixFile : pathName);
}

bool CSetDialog::IndelBelowGranularity() const {
  // The comparison is strict, so indel 5 with granularity 5 is refused, and so are two unreadable
  // texts, since 0 < 0 is false.
  return GetDlgItemInt(IDC_INDEL) < GetDlgItemInt(IDC_GRANULARITY);
}

void CSetDialog::CheckIndelBelowGranularity(int nIDLeft, UINT nIDPrompt) {
  // The message box takes the focus too. After tabbing from granularity to indel, it takes the
  // focus from the indel edit, whose own notification comes back here while the first message is
  // still open; the flag stops it.
  if (IndelBelowGranularity() || m_bChecking) return;
  m_bChecking = TRUE;
  MessageBox(AfxLoadString(nIDPrompt), AfxLoadString(IDS_INVALID_INPUT).c_str(), MB_OK);
  static const mirel::AnalysisSettings defaults;
  // Both edits are reset, because one default beside the other edit's old text could still break
  // the rule.
  SetDlgItemInt(IDC_GRANULARITY, defaults.m_nGranularity);
  SetDlgItemInt(IDC_INDEL, defaults.m_nIndel);
  GetDlgItem(nIDLeft).SetFocus();
  // Cleared only after SetFocus, which may itself take the focus from the other checked edit and
  // send another notification.
  m_bChecking = FALSE;
}

void CSetDialog::OnKillfocusGranularity() {
  CheckIndelBelowGranularity(IDC_GRANULARITY, IDP_GRANULARITY_NOT_ABOVE_INDEL);
}

void CSetDialog::OnKillfocusIndel() { CheckIndelBelowGranularity(IDC_INDEL, IDP_INDEL_NOT_BELOW_GRANULARITY); }

// The focus check of the field that the focus leaves gives the message, if any.
void CSetDialog::OnOK() {
  // Enter presses OK without moving the focus, so no focus check has run yet. Moving on to the
  // next control makes the edit lose the focus, which brings up the message and the defaults.
  if (IndelBelowGranularity()) {
    CDialog::OnOK();
  } else {
    NextDlgCtrl();
  }
}
