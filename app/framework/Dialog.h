#pragma once

#include "Wnd.h"

// A dialog from a template in the resources: modal (DoModal) or modeless
// (Create). Its controls are exchanged with its members when it opens and
// when OK is pressed.
class CDialog : public CWnd {
 public:
  // For a modeless dialog whose template is given to Create.
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Creates the modeless window; without a parent it belongs to the main window.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  // Runs the dialog until EndDialog; returns its result (IDOK, IDCANCEL) or -1.
  INT_PTR DoModal();
  void EndDialog(int nResult);

  // Fills the combo boxes from the template's list data, then the controls
  // from the members; a modal dialog stands over the middle of its owner.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

 protected:
  const MessageMap* GetMessageMap() const override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  HWND ParentOrMainWindow(CWnd* pParentWnd) const;

  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  bool m_bModal = false;
};
