#include "MirelView.h"

#include <memory>
#include <new>

#include "LineEnds.h"
#include "ProcessDialog.h"
#include "SetDialog.h"
#include "framework/DataExchange.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/WinApp.h"
#include "mirel/Analysis.h"
#include "resource.h"

const CRuntimeClass CMirelView::classCMirelView = DynamicCreation<CMirelView>("CMirelView");

namespace {
// Panes take any amount of text, not only the control's default of 32K characters.
constexpr LONG kPaneTextLimit = 0x7FFFFFFE;

void CopyNumbers(const mirel::AnalysisSettings& settings, CSetDialog& dialog) {
  dialog.m_nGranularity = settings.m_nGranularity;
  dialog.m_nMatch = settings.m_nMatch;
  dialog.m_nMismatch = settings.m_nMismatch;
  dialog.m_nIndel = settings.m_nIndel;
}
}  // namespace

CMirelView::CMirelView() : CFormView(IDD_MIREL_FORM) {}

const MessageMap* CMirelView::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapCommand(IDC_INPUT_DATA, &CMirelView::OnInputData),
      MapCommand(IDC_START, &CMirelView::OnStart),
      MapCommand(IDC_NEW_DATA, &CMirelView::OnNewData),
      MapCommand(IDC_SET_PARAMETERS, &CMirelView::OnSetParameters),
      MapCommand(ID_HELP_FINDER, &CMirelView::OnHelpFinder),
      MapCommand(ID_EDIT_COPY, &CMirelView::OnEditCopy),
      MapCommand(ID_EDIT_CUT, &CMirelView::OnEditCut),
      MapCommand(ID_EDIT_PASTE, &CMirelView::OnEditPaste),
      MapCommand(ID_EDIT_SELECT_ALL, &CMirelView::OnEditSelectAll),
  };
  static const MessageMap map{CFormView::GetMessageMap(), entries};
  return &map;
}

void CMirelView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT, m_strInput);
  DDX_Text(pDX, IDC_OUTPUT, m_strOutput);
  // The pane hands its lines back ending in carriage return and line feed.
  if (pDX->m_bSaveAndValidate) m_strOutput = SingleLineFeeds(m_strOutput);
}

void CMirelView::OnInitialUpdate() {
  CRichEditCtrl(GetDlgItem(IDC_INPUT).m_hWnd).LimitText(kPaneTextLimit);
  CRichEditCtrl(GetDlgItem(IDC_OUTPUT).m_hWnd).LimitText(kPaneTextLimit);
  CFormView::OnInitialUpdate();
  GetParentFrame()->RecalcLayout();
  ResizeParentToFit(TRUE);
}

void CMirelView::OnNewData() {
  m_strInput.clear();
  m_strOutput.clear();
  UpdateData(FALSE);
  GetDlgItem(IDC_INPUT).SetFocus();
}

void CMirelView::OnInputData() { AfxGetApp()->OnCmdMsg(ID_FILE_OPEN, 0); }

void CMirelView::OnStart() {
  const CWindow startButton = GetDlgItem(IDC_START);
  startButton.EnableWindow(FALSE);
  const bool ranOutOfMemory = !RunAnalysis();
  // Clicks and keys made during the run went to a window that could not take
  // them; they must not act now (a second run, New Data wiping the report).
  GetParentFrame()->DiscardPendingInput();
  startButton.EnableWindow(TRUE);
  // Disabling the button took its focus.
  GotoDlgCtrl(startButton);
  if (ranOutOfMemory) AfxMessageBox(IDP_OUT_OF_MEMORY, MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
}

bool CMirelView::RunAnalysis() {
  const std::unique_ptr<CProcessDialog> pProgress(new (std::nothrow) CProcessDialog);
  if (!pProgress) return false;
  UpdateData(TRUE);
  switch (mirel::AnalysisRun(m_strInput, m_settings, m_strOutput, *pProgress, m_runLimits)) {
    case mirel::RunOutcome::Completed:
    case mirel::RunOutcome::InvalidInput:
      UpdateData(FALSE);
      return true;
    case mirel::RunOutcome::EmptySequence:
      return true;
    case mirel::RunOutcome::OutOfMemory:
      return false;
  }
  return true;
}

void CMirelView::OnSetParameters() {
  CSetDialog dialog;
  CopyNumbers(m_settings, dialog);
  dialog.m_strDataType = m_settings.m_strDataType;
  dialog.m_strMatrixName = m_settings.m_strMatrixName;
  dialog.m_strMatrixFile = m_settings.m_strMatrixFile;
  // An OK that a check refused has already stored the numbers it read up to
  // the refused one; after Cancel the settings keep their own. The texts
  // change only with an accepted OK.
  if (dialog.DoModal() != IDOK) CopyNumbers(m_settings, dialog);
  // Also after Cancel: the matrix is loaded again from its name, a file read again.
  if (!mirel::ApplySettings(m_settings, {dialog.m_nGranularity, dialog.m_nMatch, dialog.m_nMismatch, dialog.m_nIndel,
                                         dialog.m_strDataType, dialog.m_strMatrixName, dialog.m_strMatrixFile})) {
    MessageBox(AfxLoadString(IDP_MATRIX_FILE_INVALID), nullptr, MB_OK);
  }
}

std::optional<CRichEditCtrl> CMirelView::FocusedPane() const {
  const HWND hFocus = ::GetFocus();
  for (const int nID : {IDC_INPUT, IDC_OUTPUT}) {
    if (GetDlgItem(nID).m_hWnd == hFocus) return CRichEditCtrl(hFocus);
  }
  return std::nullopt;
}

void CMirelView::OnEditCopy() {
  if (const auto pane = FocusedPane()) pane->Copy();
}

void CMirelView::OnEditCut() {
  if (const auto pane = FocusedPane()) pane->Cut();
}

void CMirelView::OnEditPaste() {
  if (const auto pane = FocusedPane(); pane && ::IsClipboardFormatAvailable(CF_TEXT)) pane->Paste();
  UpdateData(TRUE);
}

void CMirelView::OnEditSelectAll() {
  if (const auto pane = FocusedPane()) pane->SetSel(0, -1);
}
