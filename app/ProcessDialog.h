#pragma once

#include "mirel/Analysis.h"
#include "framework/Dialog.h"

// The small modeless window "Processing" that shows the running stage and
// its percentage. It is made on the first stage text of a run; only the
// run's calls change it.
class CProcessDialog : public CDialog, public mirel::ProgressSink {
 public:
  // Creates the hidden window from its template; it belongs to the main window.
  BOOL Create();

  void SetStageText(const std::string& text) override;
  void SetPercent(std::int32_t value) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CEdit m_editStage;
  CProgressCtrl m_ctlProgress;
};
