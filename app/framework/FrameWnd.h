#pragma once

#include <memory>
#include <string>

#include "View.h"
#include "Wnd.h"

class CDocument;
class CStatusBar;

// What a frame needs to make its view.
struct CCreateContext {
  CDocument* m_pCurrentDoc;
  const CRuntimeClass* m_pNewViewClass;
};

// The main window: menu, accelerators, an optional status bar (child
// AFX_IDW_STATUS_BAR) and one view filling the rest. Commands go to the
// view, its document, the frame and the application, in that order; a menu
// that the user opens shows the commands that the view has enabled. It is a
// Unicode window, so that its caption shows any character.
class CFrameWnd : public CWnd {
 public:
  ~CFrameWnd() override;

  // Creates the frame with the menu, icon, accelerators and title (first
  // field of the string) of resource nIDResource, and its view.
  BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);

  // The frame's own title; the caption reads "document title - frame title".
  void SetTitle(const std::string& title);
  void OnUpdateFrameTitle();

  virtual void RecalcLayout();
  CView* GetActiveView() const { return m_pView.get(); }
  CStatusBar* GetStatusBar() const;

  // After a new or opened document: the view's initial update, then the caption.
  void InitialUpdateFrame(BOOL bMakeVisible);
  // Idle time: the status bar's indicators follow their keys.
  void OnIdleUpdate();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, UINT nCode) override;

 protected:
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
  int OnCreate(CREATESTRUCTA* lpCreateStruct);
  const MessageMap* GetMessageMap() const override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  // Outside a menu the user opened (accelerators look at the menu too) every item stays enabled.
  void OnInitMenuPopup(HMENU hPopup) const;

  std::unique_ptr<CView> m_pView;
  std::string m_strTitle;
  HACCEL m_hAccelTable = nullptr;
  CCreateContext* m_pContext = nullptr;  // during creation only
  bool m_bInMenuLoop = false;  // the user has a menu open
};
