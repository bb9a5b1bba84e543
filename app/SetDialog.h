#pragma once

#include <initializer_list>
#include <string>

#include "framework/Dialog.h"

// The modal dialog "Set Parameters": data type, granularity factor,
// nucleotide scores and substitution matrix. It enables only the controls
// that the data type uses, and holds the indel score strictly below the
// granularity factor.
class CSetDialog : public CDialog {
 public:
  explicit CSetDialog(CWnd* pParent = nullptr);

  int m_nGranularity = 0;
  int m_nIndel = 0;
  int m_nMatch = 0;
  int m_nMismatch = 0;
  std::string m_strDataType;
  std::string m_strMatrixName;
  std::string m_strMatrixFile;

 protected:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Ends the dialog only when the indel score is below the granularity factor
  // and every value passes its check.
  void OnOK() override;

 private:
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnSelchangeDataType();
  void OnSelchangeMatrix();
  void OnFileButton();
  void OnKillfocusGranularity();
  void OnKillfocusIndel();

  // As the two edits read now; a text that is no integer reads as 0.
  bool IndelBelowGranularity() const;
  // The check when nIDLeft has lost the focus: shows nIDPrompt, puts back the
  // default granularity and indel and returns the focus to nIDLeft.
  void CheckIndelBelowGranularity(int nIDLeft, UINT nIDPrompt);
  bool SelfDefinedMatrixChosen() const;
  void EnableControls(std::initializer_list<int> ids, bool bEnable) const;

  // Set while a focus check shows its message: the focus moves meanwhile,
  // and no second check may start.
  BOOL m_bChecking = FALSE;
};
