#pragma once

#include <atomic>

#include "mirel/Analysis.h"
#include "framework/Dialog.h"

// The small modeless window "Processing" that shows the running stage and
// its percentage, with a Cancel button (and Esc) that asks the run to stop.
// It is made on the first stage text of a run; only the run's calls change
// it otherwise.
class CProcessDialog : public CDialog, public mirel::ProgressSink {
 public:
  // cancel: set when the user cancels.
  explicit CProcessDialog(std::atomic<bool>& cancel) : m_cancel(cancel) {}

  // Creates the hidden window from its template; it belongs to the main window.
  BOOL Create();

  void SetStageText(const std::string& text) override;
  void SetPercent(std::int32_t value) override;

  // Asks the run to stop; the button then stays disabled.
  void OnCancel() override;
  // Enter does nothing: the window has no OK.
  void OnOK() override {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  std::atomic<bool>& m_cancel;
  CEdit m_editStage;
  CProgressCtrl m_ctlProgress;
};
