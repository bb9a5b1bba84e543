/*
 * Runs the frame window around one view. LoadFrame creates the window, and OnCreate makes the view
 * while that call is still under way. Afterwards the frame passes focus, activation, commands and
 * untranslated keys to the view and gives it the room above the status bar. Closing first asks the
 * view's document, and the end of the main window ends the message loop. A frame may have no view,
 * so m_pView is checked before use.
 */
#include "FrameWnd.h"

#include "Document.h"
#include "FrameworkIds.h"
#include "StatusBar.h"
#include "Utf8.h"
#include "View.h"
#include "WinApp.h"

namespace {
constexpr wchar_t kFrameClassName[] = L"FrameworkFrameWindow";
}

CFrameWnd::~CFrameWnd() {
  // The view goes while its parent window still exists; destroying the frame's window first would
  // take the view's window with it.
  m_pView.reset();
  DestroyWindow();
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
  HINSTANCE hInstance = AfxGetInstanceHandle();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // The class is registered once for the program, so a later frame shares it, including the icon
  // of the resource that registered it.
  if (!::GetClassInfoExW(hInstance, kFrameClassName, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = hInstance;
    wc.hIcon = ::LoadIconW(hInstance, MAKEINTRESOURCEW(nIDResource));
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameClassName;
    if (!::RegisterClassExW(&wc)) return FALSE;
  }

  const std::string docString = AfxLoadString(nIDResource);
  // Without a line break find returns npos and the whole string is the title; "Editor\nText" gives
  // "Editor".
  m_strTitle = docString.substr(0, docString.find('\n'));
  m_hAccelTable = ::LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(nIDResource));

  CREATESTRUCTA cs{};
  cs.style = WS_OVERLAPPEDWINDOW;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  // An override may change the style, place and size here, or refuse before a window exists.
  if (!PreCreateWindow(cs)) return FALSE;

  // WM_CREATE arrives inside CreateWindowExW, and OnCreate finds the context through this member.
  // It belongs to the caller and is forgotten once the call returns.
  m_pContext = pContext;
  SetCreating(this);
  const HWND hWnd = ::CreateWindowExW(cs.dwExStyle, kFrameClassName, WideFromUtf8(m_strTitle).c_str(),
                                      static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy, nullptr,
                                      ::LoadMenuA(hInstance, MAKEINTRESOURCEA(nIDResource)), hInstance, nullptr);
  SetCreating(nullptr);
  m_pContext = nullptr;
  return hWnd != nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

const MessageMap* CFrameWnd::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapWmCreate(&CFrameWnd::OnCreate),
  };
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

int CFrameWnd::OnCreate(CREATESTRUCTA*) {
  // Without a context the frame is created with no view.
  if (m_pContext == nullptr) return 0;
  m_pView.reset(dynamic_cast<CView*>(m_pContext->m_pNewViewClass->m_pfnCreateObject()));
  if (!m_pView || !m_pView->Create(this, AFX_IDW_PANE_FIRST, m_pContext->m_pCurrentDoc)) {
    m_pView.reset();
    // A result of -1 to WM_CREATE makes the system destroy the window and CreateWindowExW return
    // null, so LoadFrame returns FALSE.
    return -1;
  }
  return 0;
}

bool CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SIZE:
      RecalcLayout();
      return true;
    case WM_SETFOCUS:
      if (m_pView) m_pView->SetFocus();
      return true;
    case WM_ACTIVATE:
      if (m_pView) m_pView->OnActivateFrame(LOWORD(wParam));
      return false;  // the default processing gives the focus on activation
    case WM_CLOSE: {
      const CDocument* pDoc = m_pView ? m_pView->GetDocument() : nullptr;
      // Returning true here skips the default processing, which would destroy the window.
      if (pDoc != nullptr && !m_pView->GetDocument()->CanCloseFrame()) return true;
      return CWnd::OnWndMsg(message, wParam, lParam, result);
    }
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
      m_bInMenuLoop = message == WM_ENTERMENULOOP;
      return false;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return true;
    case WM_MENUSELECT:
      OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
      return true;
    case WM_DESTROY:
      // Only the main window ends the message loop; the application's pointer is cleared first so
      // that it does not outlive the window.
      if (AfxGetApp()->m_pMainWnd == this) {
        AfxGetApp()->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
      }
      return true;
    default:
      return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, UINT nCode) {
  if (m_pView && m_pView->OnCmdMsg(nID, nCode)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
  return AfxGetApp()->OnCmdMsg(nID, nCode);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  // Accelerators come before the view, since a form's dialog keyboard handling could otherwise
  // consume the key.
  if (m_hAccelTable != nullptr && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  return m_pView && m_pView->PreTranslateMessage(pMsg);
}

CStatusBar* CFrameWnd::GetStatusBar() const {
  // Looked up by child number at each call; the cast gives null for a child of another type, and
  // callers check for null.
  return dynamic_cast<CStatusBar*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)));
}

void CFrameWnd::RecalcLayout() {
  RECT client = GetClientRect();
  if (const CStatusBar* pBar = GetStatusBar()) {
    pBar->SendMessage(WM_SIZE);  // the bar moves itself to the bottom edge
    pBar->RecalcPanes();
    // Measured only after the bar has placed itself: a bar 22 high in a client area of 600 leaves
    // the view 578. In a window lower than the bar the view's height becomes 0.
    const RECT bar = pBar->GetWindowRect();
    client.bottom -= bar.bottom - bar.top;
  }
  if (m_pView) {
    ::MoveWindow(m_pView->m_hWnd, 0, 0, client.right, client.bottom > 0 ? client.bottom : 0, TRUE);
  }
}

// LoadFrame sets m_strTitle from the resource, so a title given before it is lost.
void CFrameWnd::SetTitle(const std::string& title) {
  m_strTitle = title;
  OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle() {
  if (m_hWnd == nullptr) return;
  const CDocument* pDoc = m_pView ? m_pView->GetDocument() : nullptr;
  // A document "Letter" in a frame "Editor" reads "Letter - Editor".
  const std::wstring caption = WideFromUtf8(pDoc != nullptr ? pDoc->GetTitle() + " - " + m_strTitle : m_strTitle);
  ::SetWindowTextW(m_hWnd, caption.c_str());
}

void CFrameWnd::InitialUpdateFrame(BOOL bMakeVisible) {
  // The view is filled and the caption set before the window is shown.
  if (m_pView) m_pView->OnInitialUpdate();
  OnUpdateFrameTitle();
  if (bMakeVisible) ShowWindow(SW_SHOW);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  CStatusBar* pBar = GetStatusBar();
  if (pBar == nullptr) return;
  if (nFlags == 0xFFFF && hSysMenu == nullptr) {
    pBar->SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));  // the menu has closed
  } else if ((nFlags & (MF_POPUP | MF_SEPARATOR)) != 0) {
    // For a submenu nItemID is a position, not a command, so no prompt is looked up.
    pBar->SetPaneText(0, {});
  } else {
    const std::string prompt = AfxLoadString(nItemID);
    // The prompt is the part before the line break: "Save the file\nSave" shows "Save the file".
    pBar->SetPaneText(0, prompt.substr(0, prompt.find('\n')));
  }
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopup) const {
  const int count = ::GetMenuItemCount(hPopup);
  for (int k = 0; k < count; ++k) {
    const UINT nID = ::GetMenuItemID(hPopup, k);
    if (nID == 0 || nID == static_cast<UINT>(-1)) continue;  // a separator or a submenu
    // TranslateAccelerator also sends WM_INITMENUPOPUP but enters no menu loop. Enabling the items
    // then keeps one greyed in the last open menu from blocking its shortcut.
    const bool enabled = !m_bInMenuLoop || !m_pView || m_pView->IsCommandEnabled(nID);
    ::EnableMenuItem(hPopup, nID, static_cast<UINT>(MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)));
  }
}

LRESULT CFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The window class is Unicode, so the default processing must be too, or caption text would be
  // misread.
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CFrameWnd::OnIdleUpdate() {
  if (const CStatusBar* pBar = GetStatusBar()) pBar->UpdateIndicators();
}
