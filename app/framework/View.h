#pragma once

#include "Wnd.h"

class CDocument;
class CFrameWnd;

// A window in a frame that shows a document. Its commands go to the view
// first, then to its document.
class CView : public CWnd {
 public:
  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const { return m_pFrame; }

  // Creates the view's window as the frame's child nID, showing pDoc.
  virtual BOOL Create(CFrameWnd* pParentFrame, UINT nID, CDocument* pDoc) = 0;
  // After every new or opened document.
  virtual void OnInitialUpdate() = 0;
  // The frame becomes active or inactive (nState of WM_ACTIVATE).
  virtual void OnActivateFrame(UINT nState);
  // Whether a menu item that the user opens shows the command enabled.
  virtual bool IsCommandEnabled(UINT) const { return true; }

  BOOL OnCmdMsg(UINT nID, UINT nCode) override;

 protected:
  void ConnectDocument(CFrameWnd* pParentFrame, CDocument* pDoc);

 private:
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;
};
