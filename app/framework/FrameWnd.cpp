#include "FrameWnd.h"

#include "Document.h"
#include "FrameworkIds.h"
#include "StatusBar.h"
#include "Utf8.h"
#include "View.h"
#include "WinApp.h"

namespace {
constexpr char kFrameClassName[] = "FrameworkFrameWindow";
}

CFrameWnd::~CFrameWnd() {
  m_pView.reset();
  DestroyWindow();
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
  HINSTANCE hInstance = AfxGetInstanceHandle();
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  if (!::GetClassInfoExA(hInstance, kFrameClassName, &wc)) {
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = hInstance;
    wc.hIcon = ::LoadIconA(hInstance, MAKEINTRESOURCEA(nIDResource));
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameClassName;
    if (!::RegisterClassExA(&wc)) return FALSE;
  }

  const std::string docString = AfxLoadString(nIDResource);
  m_strTitle = docString.substr(0, docString.find('\n'));
  m_hAccelTable = ::LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(nIDResource));

  CREATESTRUCTA cs{};
  cs.style = WS_OVERLAPPEDWINDOW;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  if (!PreCreateWindow(cs)) return FALSE;

  m_pContext = pContext;
  const BOOL created = CreateEx(cs.dwExStyle, kFrameClassName, m_strTitle, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                nullptr, ::LoadMenuA(hInstance, MAKEINTRESOURCEA(nIDResource)));
  m_pContext = nullptr;
  return created;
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
  if (m_pContext == nullptr) return 0;
  m_pView.reset(dynamic_cast<CView*>(m_pContext->m_pNewViewClass->m_pfnCreateObject()));
  if (!m_pView || !m_pView->Create(this, AFX_IDW_PANE_FIRST, m_pContext->m_pCurrentDoc)) {
    m_pView.reset();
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
    case WM_MENUSELECT:
      OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
      return true;
    case WM_DESTROY:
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
  if (m_hAccelTable != nullptr && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
  return m_pView && m_pView->PreTranslateMessage(pMsg);
}

CStatusBar* CFrameWnd::GetStatusBar() const {
  return dynamic_cast<CStatusBar*>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)));
}

void CFrameWnd::RecalcLayout() {
  RECT client = GetClientRect();
  if (const CStatusBar* pBar = GetStatusBar()) {
    pBar->SendMessage(WM_SIZE);  // the bar moves itself to the bottom edge
    pBar->RecalcPanes();
    const RECT bar = pBar->GetWindowRect();
    client.bottom -= bar.bottom - bar.top;
  }
  if (m_pView) {
    ::MoveWindow(m_pView->m_hWnd, 0, 0, client.right, client.bottom > 0 ? client.bottom : 0, TRUE);
  }
}

void CFrameWnd::SetTitle(const std::string& title) {
  m_strTitle = title;
  OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle() {
  if (m_hWnd == nullptr) return;
  const CDocument* pDoc = m_pView ? m_pView->GetDocument() : nullptr;
  const std::wstring caption = WideFromUtf8(pDoc != nullptr ? pDoc->GetTitle() + " - " + m_strTitle : m_strTitle);
  // The frame is an ANSI window: WM_SETTEXT would reach it in the code page
  // and lose what a file name holds beyond it. The default processing keeps any character.
  ::DefWindowProcW(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void CFrameWnd::InitialUpdateFrame(BOOL bMakeVisible) {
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
    pBar->SetPaneText(0, {});
  } else {
    const std::string prompt = AfxLoadString(nItemID);
    pBar->SetPaneText(0, prompt.substr(0, prompt.find('\n')));
  }
}

void CFrameWnd::OnIdleUpdate() {
  if (const CStatusBar* pBar = GetStatusBar()) pBar->UpdateIndicators();
}
