#pragma once

#include <string>

#include "mirel/Analysis.h"
#include "framework/FormView.h"

// The form: the input and output panes, the command buttons, and the texts
// and settings of the analysis.
class CMirelView : public CFormView {
 public:
  CMirelView();
  static const CRuntimeClass classCMirelView;

  // Puts the texts into the panes and fits the frame around the form.
  void OnInitialUpdate() override;

  std::string m_strInput;
  std::string m_strOutput;  // lines end with a single line feed
  mirel::AnalysisSettings m_settings;
  mirel::RunLimits m_runLimits;  // the largest working buffer a run may take; no limit unless set

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  const MessageMap* GetMessageMap() const override;

 private:
  void OnInputData();
  void OnStart();
  void OnNewData();
  void OnSetParameters();
  void OnSaveOutput();
  void OnEditPaste();
};
