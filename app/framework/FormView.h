#pragma once

#include "View.h"

// A view whose window is a child dialog made from a template: the form's
// controls, keyboard navigation between them, data exchange with members.
class CFormView : public CView {
 public:
  explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

  BOOL Create(CFrameWnd* pParentFrame, UINT nID, CDocument* pDoc) override;
  // Puts the members into the controls.
  void OnInitialUpdate() override;

  // Sizes the frame so that the view is exactly the form's size; with
  // bShrinkOnly the frame never grows.
  void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  UINT m_nIDTemplate;
  SIZE m_sizeForm{};  // the template's size in pixels
};
