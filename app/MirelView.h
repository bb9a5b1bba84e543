#pragma once

#include <optional>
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
  // The clipboard commands act on the pane that has the focus; with the
  // focus elsewhere they do nothing. A paste also reads the panes into the texts.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditSelectAll();

  // Runs the analysis with its progress window and shows the outcome; false
  // when memory ran short, which leaves the output as it was.
  bool RunAnalysis();
  std::optional<CRichEditCtrl> FocusedPane() const;
};
