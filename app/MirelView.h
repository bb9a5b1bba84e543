#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "InputAnalysis.h"
#include "mirel/Analysis.h"
#include "framework/FormView.h"

// The form: the input and output panes, the command buttons, and the texts
// and settings of the analysis.
class CMirelView : public CFormView {
 public:
  CMirelView();
  ~CMirelView() override;
  static const CRuntimeClass classCMirelView;

  // Puts the texts into the panes, the input pane's text counting as not
  // typed; the first time, fits the frame around the form.
  void OnInitialUpdate() override;
  // The Edit commands while a menu is open: what the pane that has the focus can do.
  bool IsCommandEnabled(UINT nID) const override;

  // Whether the input pane holds text typed or pasted since the program put it there.
  bool InputTyped() const;
  bool IsRunning() const { return m_bRunning; }
  // Asks the run to stop; the frame closes once it has.
  void CancelRunAndClose();

  std::string m_strInput;
  std::string m_strOutput;  // lines end with a single line feed
  mirel::AnalysisSettings m_settings;
  mirel::RunLimits m_runLimits;  // the largest working buffer a run may take; no limit unless set

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  const MessageMap* GetMessageMap() const override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // How a run ended, as the form shows it.
  enum class RunEnd { Shown, NothingToShow, OutOfMemory, Cancelled, InputError };

  void OnInputData();
  void OnStart();
  void OnFindEveryRepeat();
  void OnNewData();
  void OnSetParameters();
  // The clipboard commands and Undo act on the pane that has the focus; with
  // the focus elsewhere they do nothing. A paste also reads the panes into the texts.
  void OnEditUndo();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditSelectAll();
  // The Edit menu at the pane clicked with the right button (or at the focused
  // pane, from the keyboard).
  void OnContextMenu(HWND hWnd, POINT screenPoint);

  // Runs the analysis with its progress window, the window answering
  // meanwhile, and shows the outcome; focus on Start afterwards.
  void RunAndShow(RunKind kind);
  RunEnd RunAnalysis(RunKind kind, std::string& inputError);
  // The document's name without its extension: a plain text's name in the picture.
  std::string InputName() const;
  std::optional<CRichEditCtrl> FocusedPane() const;

  std::atomic<bool> m_cancel{false};
  bool m_bRunning = false;
  bool m_bCloseAfterRun = false;
  bool m_bFitted = false;
  HFONT m_hReportFont = nullptr;  // fixed-width, so that the report's columns hold
};
