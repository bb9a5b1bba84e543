#pragma once

#include "View.h"

// A view whose window is a child dialog made from a template: the form's
// controls, keyboard navigation between them, data exchange with members.
// A view smaller than the form shows scroll bars and scrolls the controls.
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
  // Going inactive remembers the control that has the focus; the focus
  // returns to it when the view gets the focus again.
  void OnActivateFrame(UINT nState) override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Shows the scroll bars that the view's size needs, and keeps the scroll
  // position within what the bars allow.
  void UpdateScrollBars();
  // A scroll bar's request (SB_LINEDOWN, SB_THUMBTRACK ...).
  void OnScroll(int nBar, UINT nSBCode);
  // Scrolls the controls so that the form's point pos of the bar's direction
  // stands at the view's edge, as far as the bar allows.
  void ScrollTo(int nBar, int pos);
  // A line's scrolling in each direction, in pixels.
  SIZE LineSize() const;

  UINT m_nIDTemplate;
  HWND m_hWndFocus = nullptr;  // the control that had the focus when the frame went inactive
  SIZE m_sizeForm{};    // the template's size in pixels
  POINT m_ptScroll{};   // the form's point at the view's top left corner
  bool m_bUpdatingBars = false;  // a bar that comes or goes resizes the view meanwhile
};
