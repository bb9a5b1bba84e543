#pragma once

#include "framework/FrameWnd.h"
#include "framework/StatusBar.h"

// The main window: the frame with its status bar and the title "Brantov".
class CMainFrame : public CFrameWnd {
 public:
  static const CRuntimeClass classCMainFrame;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  const MessageMap* GetMessageMap() const override;

 private:
  int OnCreate(CREATESTRUCTA* lpCreateStruct);

  CStatusBar m_wndStatusBar;
};
