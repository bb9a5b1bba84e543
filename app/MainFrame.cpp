/*
 * Builds the main window in two steps: PreCreateWindow sets its size before it exists, then
 * OnCreate, reached through the message map, adds the status bar and the title.
 */
#include "MainFrame.h"

#include <iterator>

#include "framework/FrameworkIds.h"

const CRuntimeClass CMainFrame::classCMainFrame = DynamicCreation<CMainFrame>("CMainFrame");

namespace {

// The message pane, then the key indicators.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

constexpr int kFrameWidth = 1200;
constexpr int kFrameHeight = 800;

}  // namespace

const MessageMap* CMainFrame::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapWmCreate(&CMainFrame::OnCreate),
      MapCommand(ID_HELP_FINDER, &CMainFrame::OnHelpFinder),
  };
  static const MessageMap map{CFrameWnd::GetMessageMap(), entries};
  return &map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  // Set after the base class has run, so that this size stands whatever it put into cs.
  cs.cx = kFrameWidth;
  cs.cy = kFrameHeight;
  return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCTA* lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
    ::OutputDebugStringA("Failed to create status bar\n");
    // An answer of -1 to WM_CREATE makes Windows destroy the window, so creation fails as a whole.
    return -1;
  }
  SetTitle("Brantov");
  return 0;
}
