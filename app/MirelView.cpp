/*
 * Runs the form: moves text between panes and strings, starts runs and serves the menu commands.
 * Both kinds of run go through RunAndShow, which handles the button, messages and a delayed close,
 * and RunAnalysis, which has a worker thread do the analysis while the progress window is used.
 * The worker reads the input text, settings and limits through references without a lock, so they
 * must not change during a run; the atomic m_cancel is the way to stop it. The Edit commands find
 * their pane through FocusedPane.
 */
#include "MirelView.h"

#include <windowsx.h>

#include <memory>
#include <new>
#include <system_error>

#include "ApplySettings.h"
#include "LineEnds.h"
#include "MirelDoc.h"
#include "ProcessDialog.h"
#include "SetDialog.h"
#include "framework/DataExchange.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/StatusBar.h"
#include "framework/WinApp.h"
#include "framework/WorkerThread.h"
#include "mirel/Analysis.h"
#include "resource.h"

const CRuntimeClass CMirelView::classCMirelView = DynamicCreation<CMirelView>("CMirelView");

namespace {
// Panes take any amount of text, not only the control's default of 32K characters.
constexpr LONG kPaneTextLimit = 0x7FFFFFFE;
constexpr int kReportFontPoints = 9;
// Counted from 0, so Edit has to stay the second menu of the bar.
constexpr int kEditMenuPosition = 1;  // on the menu bar

// Leaves the texts alone, so that OnSetParameters can use it both to fill the dialog and to put
// the numbers back after Cancel.
void CopyNumbers(const mirel::AnalysisSettings& settings, CSetDialog& dialog) {
  dialog.m_nGranularity = settings.m_nGranularity;
  dialog.m_nMatch = settings.m_nMatch;
  dialog.m_nMismatch = settings.m_nMismatch;
  dialog.m_nIndel = settings.m_nIndel;
}

// The progress calls of a run on the worker thread, made on the windows' thread in their order.
class WindowThreadProgress final : public mirel::ProgressSink {
 public:
  // Holds references only: the thread and the sink must outlive it, as they do in RunAnalysis,
  // where both are made first.
  WindowThreadProgress(const CWorkerThread& thread, mirel::ProgressSink& sink) : m_thread(thread), m_sink(sink) {}
  void SetStageText(const std::string& text) override {
    m_thread.CallOnWindowThread([&] { m_sink.SetStageText(text); });
  }
  void SetPercent(std::int32_t value) override {
    m_thread.CallOnWindowThread([&] { m_sink.SetPercent(value); });
  }

 private:
  const CWorkerThread& m_thread;
  mirel::ProgressSink& m_sink;
};

bool HasSelection(const CRichEditCtrl& pane) {
  DWORD start = 0, end = 0;
  // EM_GETSEL writes both ends through the pointers; equal ends mean a bare caret with nothing
  // selected.
  pane.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

}  // namespace

CMirelView::CMirelView() : CFormView(IDD_MIREL_FORM) {}

CMirelView::~CMirelView() {
  // WM_SETFONT does not give the font to the pane, so the view has to delete it. It is null if the
  // form was never fitted.
  if (m_hReportFont != nullptr) ::DeleteObject(m_hReportFont);
}

// The File New command and the New Data button share OnNewData, so both end with the focus in the
// input pane.
const MessageMap* CMirelView::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapCommand(IDC_INPUT_DATA, &CMirelView::OnInputData),
      MapCommand(IDC_START, &CMirelView::OnStart),
      MapCommand(ID_FIND_EVERY_REPEAT, &CMirelView::OnFindEveryRepeat),
      MapCommand(IDC_NEW_DATA, &CMirelView::OnNewData),
      MapCommand(ID_FILE_NEW, &CMirelView::OnNewData),
      MapCommand(IDC_SET_PARAMETERS, &CMirelView::OnSetParameters),
      MapCommand(ID_HELP_FINDER, &CMirelView::OnHelpFinder),
      MapCommand(ID_EDIT_UNDO, &CMirelView::OnEditUndo),
      MapCommand(ID_EDIT_COPY, &CMirelView::OnEditCopy),
      MapCommand(ID_EDIT_CUT, &CMirelView::OnEditCut),
      MapCommand(ID_EDIT_PASTE, &CMirelView::OnEditPaste),
      MapCommand(ID_EDIT_SELECT_ALL, &CMirelView::OnEditSelectAll),
  };
  static const MessageMap map{CFormView::GetMessageMap(), entries};
  return &map;
}

bool CMirelView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CONTEXTMENU) {
    // These macros keep the sign of the coordinates. A monitor left of or above the main one has
    // negative ones, and the keyboard sends -1, -1.
    OnContextMenu(reinterpret_cast<HWND>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return true;
  }
  return CFormView::OnWndMsg(message, wParam, lParam, result);
}

void CMirelView::DoDataExchange(CDataExchange* pDX) {
  CFormView::DoDataExchange(pDX);
  // Works both ways: from the panes into the strings when m_bSaveAndValidate is set, otherwise
  // from the strings into the panes.
  DDX_Text(pDX, IDC_INPUT, m_strInput);
  DDX_Text(pDX, IDC_OUTPUT, m_strOutput);
  // The pane hands its lines back ending in carriage return and line feed.
  if (pDX->m_bSaveAndValidate) m_strOutput = SingleLineFeeds(m_strOutput);
}

void CMirelView::OnInitialUpdate() {
  const CRichEditCtrl input(GetDlgItem(IDC_INPUT).m_hWnd);
  const CRichEditCtrl output(GetDlgItem(IDC_OUTPUT).m_hWnd);
  // Raised before the base class fills the panes, so the larger limit holds from the first text
  // on.
  input.LimitText(kPaneTextLimit);
  output.LimitText(kPaneTextLimit);
  CFormView::OnInitialUpdate();
  // Has to follow the base call: filling the pane can change its modify flag, and InputTyped would
  // then take a loaded text for a typed one.
  input.SendMessage(EM_SETMODIFY, FALSE);
  // A later call, for another document, stops here. Going on would lose the handle of the first
  // font and undo a size the user gave the frame.
  if (m_bFitted) return;
  m_bFitted = true;
  HDC hDC = ::GetDC(m_hWnd);
  // A negative height asks for the character height without internal leading. At 96 pixels an
  // inch, 9 points give 9 * 96 / 72 = 12, so -12 is passed.
  m_hReportFont = ::CreateFontA(-::MulDiv(kReportFontPoints, ::GetDeviceCaps(hDC, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                                FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  ::ReleaseDC(m_hWnd, hDC);
  output.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hReportFont), TRUE);
  GetParentFrame()->RecalcLayout();
  ResizeParentToFit(TRUE);
}

bool CMirelView::InputTyped() const { return GetDlgItem(IDC_INPUT).SendMessage(EM_GETMODIFY) != 0; }

void CMirelView::OnNewData() {
  // A null path asks for a new, empty document. If none is made, the focus stays where it was.
  if (AfxGetApp()->GetDocTemplate()->OpenDocumentFile(nullptr) != nullptr) GetDlgItem(IDC_INPUT).SetFocus();
}

// Goes through the application's command map, so the button does the same as File Open.
void CMirelView::OnInputData() { AfxGetApp()->OnCmdMsg(ID_FILE_OPEN, 0); }

void CMirelView::OnStart() { RunAndShow(RunKind::BestRepeat); }

void CMirelView::OnFindEveryRepeat() { RunAndShow(RunKind::EveryRepeat); }

void CMirelView::RunAndShow(RunKind kind) {
  const CWindow startButton = GetDlgItem(IDC_START);
  // Keeps a second run from being started with the button while this one uses the same texts and
  // cancel flag.
  startButton.EnableWindow(FALSE);
  CStatusBar* pStatusBar = GetParentFrame()->GetStatusBar();
  // Takes away what an earlier run left in the pane, such as the note that it was cancelled.
  if (pStatusBar != nullptr) pStatusBar->SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));
  std::string inputError;
  const RunEnd end = RunAnalysis(kind, inputError);
  // Clicks and keys made during the run went to a window that could not take
  // them; they must not act now (a second run, New Data wiping the report).
  GetParentFrame()->DiscardPendingInput();
  startButton.EnableWindow(TRUE);
  // Disabling the button took its focus.
  GotoDlgCtrl(startButton);
  switch (end) {
    case RunEnd::OutOfMemory:
      AfxMessageBox(IDP_OUT_OF_MEMORY, MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
      break;
    case RunEnd::InputError:
      AfxMessageBox(AfxFormatString2(IDP_INPUT_LAYOUT, inputError), MB_OK | MB_ICONEXCLAMATION);
      break;
    case RunEnd::Cancelled:
      if (pStatusBar != nullptr) pStatusBar->SetPaneText(0, AfxLoadString(IDS_RUN_CANCELLED));
      break;
    case RunEnd::Shown:
    case RunEnd::NothingToShow:
      break;
  }
  // Set when the frame was asked to close during the run. The close is posted, not sent, so that
  // this function has returned before the frame and its view are destroyed.
  if (m_bCloseAfterRun) {
    m_bCloseAfterRun = false;
    ::PostMessageA(GetParentFrame()->m_hWnd, WM_CLOSE, 0, 0);
  }
}

CMirelView::RunEnd CMirelView::RunAnalysis(RunKind kind, std::string& inputError) {
  // A cancel left over from the run before would stop this one at its start.
  m_cancel = false;
  // With nothrow, a lack of memory for the dialog gives null, which is answered here because the
  // try block begins later.
  const std::unique_ptr<CProcessDialog> pProgress(new (std::nothrow) CProcessDialog(m_cancel));
  if (!pProgress) return RunEnd::OutOfMemory;
  // Must come before the worker starts: the analysis reads m_strInput, not the pane.
  UpdateData(TRUE);
  InputAnalysis run;
  // While this is set, CanCloseFrame refuses to close, which keeps the members the worker refers
  // to alive.
  m_bRunning = true;
  try {
    CWorkerThread worker;
    WindowThreadProgress progress(worker, *pProgress);
    // The worker fills run through a reference. What AnalyseInput throws is dealt with by the
    // handlers below, on the window's thread.
    worker.Run([&] { run = AnalyseInput(m_strInput, InputName(), m_settings, kind, progress, m_runLimits, m_cancel); },
               [&] { return pProgress->m_hWnd; });
  } catch (const mirel::InputError& error) {
    inputError = error.what();
  } catch (const std::bad_alloc&) {
    run.outcome = mirel::RunOutcome::OutOfMemory;
  } catch (const std::system_error&) {
    // No thread to run on: the system is short of resources.
    run.outcome = mirel::RunOutcome::OutOfMemory;
  }
  m_bRunning = false;
  // Tested before the outcome, because after an input error run.outcome still has its default,
  // Completed.
  if (!inputError.empty()) return RunEnd::InputError;
  switch (run.outcome) {
    case mirel::RunOutcome::Completed:
    case mirel::RunOutcome::InvalidInput:
      // The swap leaves the previous report in run.output, so the kept run does not hold the text
      // now shown. The picture is drawn from its records and analyses alone.
      m_strOutput.swap(run.output);
      // The output pane alone: the input pane keeps its text as typed, with its undo.
      {
        CDataExchange dx(this, FALSE);
        DDX_Text(&dx, IDC_OUTPUT, m_strOutput);
      }
      // Comes last, as run is moved away. The settings go along because the user may change them
      // before saving the picture.
      dynamic_cast<CMirelDoc*>(GetDocument())->KeepRun(std::move(run), m_settings);
      return RunEnd::Shown;
    case mirel::RunOutcome::EmptySequence:
      return RunEnd::NothingToShow;
    case mirel::RunOutcome::OutOfMemory:
      return RunEnd::OutOfMemory;
    case mirel::RunOutcome::Cancelled:
      return RunEnd::Cancelled;
  }
  return RunEnd::NothingToShow;
}

void CMirelView::CancelRunAndClose() {
  // Only sets flags and returns without waiting; RunAndShow closes the frame after the run has
  // ended.
  m_cancel = true;
  m_bCloseAfterRun = true;
}

std::string CMirelView::InputName() const {
  const std::string title = GetDocument()->GetTitle();
  const std::size_t dot = title.find_last_of('.');
  // Cuts at the last dot: "seq.v2.txt" gives "seq.v2". A title with no dot, or with its only dot
  // in front, such as ".txt", stays whole.
  return dot == std::string::npos || dot == 0 ? title : title.substr(0, dot);
}

void CMirelView::OnSetParameters() {
  CSetDialog dialog;
  // The dialog works on copies; the settings themselves change only through ApplySettings below.
  CopyNumbers(m_settings, dialog);
  dialog.m_strDataType = m_settings.m_strDataType;
  dialog.m_strMatrixName = m_settings.m_strMatrixName;
  dialog.m_strMatrixFile = m_settings.m_strMatrixFile;
  // An OK that a check refused has already stored the numbers it read up to
  // the refused one; after Cancel the settings keep their own. The texts
  // change only with an accepted OK.
  if (dialog.DoModal() != IDOK) CopyNumbers(m_settings, dialog);
  // Also after Cancel: the matrix is loaded again from its name, a file read again.
  if (!mirel::ApplySettings(m_settings, {.granularity = dialog.m_nGranularity,
                                         .match = dialog.m_nMatch,
                                         .mismatch = dialog.m_nMismatch,
                                         .indel = dialog.m_nIndel,
                                         .dataType = dialog.m_strDataType,
                                         .matrixName = dialog.m_strMatrixName,
                                         .matrixFile = dialog.m_strMatrixFile})) {
    // Can appear after Cancel too, since the matrix file is read again then and may have gone or
    // changed.
    MessageBox(AfxLoadString(IDP_MATRIX_FILE_INVALID), nullptr, MB_OK);
  }
}

// Empty when the focus is on neither pane, for instance on a button, so callers test it before
// use.
std::optional<CRichEditCtrl> CMirelView::FocusedPane() const {
  const HWND hFocus = ::GetFocus();
  for (const int nID : {IDC_INPUT, IDC_OUTPUT}) {
    if (GetDlgItem(nID).m_hWnd == hFocus) return CRichEditCtrl(hFocus);
  }
  return std::nullopt;
}

bool CMirelView::IsCommandEnabled(UINT nID) const {
  const auto pane = FocusedPane();
  // Undo, Cut and Paste are offered for the input pane alone; Copy and Select All work in either.
  const bool input = pane && pane->GetDlgCtrlID() == IDC_INPUT;
  switch (nID) {
    case ID_EDIT_UNDO:
      return input && pane->SendMessage(EM_CANUNDO) != 0;
    case ID_EDIT_CUT:
      return input && HasSelection(*pane);
    case ID_EDIT_COPY:
      return pane && HasSelection(*pane);
    case ID_EDIT_PASTE:
      // Windows also offers CF_TEXT for text that was copied as Unicode, so this one test is
      // enough.
      return input && ::IsClipboardFormatAvailable(CF_TEXT);
    case ID_EDIT_SELECT_ALL:
      return pane && ::GetWindowTextLengthA(pane->m_hWnd) > 0;
    default:
      return true;
  }
}

void CMirelView::OnEditUndo() {
  if (const auto pane = FocusedPane()) pane->SendMessage(EM_UNDO);
}

void CMirelView::OnEditCopy() {
  if (const auto pane = FocusedPane()) pane->Copy();
}

void CMirelView::OnEditCut() {
  if (const auto pane = FocusedPane()) pane->Cut();
}

void CMirelView::OnEditPaste() {
  // A clipboard without text, such as a picture alone, is not pasted into the rich edit pane.
  if (const auto pane = FocusedPane(); pane && ::IsClipboardFormatAvailable(CF_TEXT)) pane->Paste();
  UpdateData(TRUE);
}

void CMirelView::OnEditSelectAll() {
  // From 0 to -1 selects the whole text.
  if (const auto pane = FocusedPane()) pane->SetSel(0, -1);
}

void CMirelView::OnContextMenu(HWND hWnd, POINT screenPoint) {
  const int nID = ::GetDlgCtrlID(hWnd);
  // Other windows get no menu. For a pane, the focus is moved there next, because the Edit
  // commands act on the focused pane.
  if (::GetParent(hWnd) != m_hWnd || (nID != IDC_INPUT && nID != IDC_OUTPUT)) return;
  ::SetFocus(hWnd);
  if (screenPoint.x == -1 && screenPoint.y == -1) {  // from the keyboard: at the pane's corner
    const RECT pane = CWindow(hWnd).GetWindowRect();
    screenPoint = {pane.left + 8, pane.top + 8};
  }
  CFrameWnd* pFrame = GetParentFrame();
  // The popup still belongs to the frame's menu bar, so it must not be destroyed here.
  HMENU hEdit = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), kEditMenuPosition);
  ::TrackPopupMenu(hEdit, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, pFrame->m_hWnd, nullptr);
}
