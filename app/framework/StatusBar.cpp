/*
 * Drives a Win32 status bar whose panes follow an array of IDs. Create must succeed first, because
 * the other methods send messages to its window. SetIndicators loads and measures the indicator
 * texts into m_panes; RecalcPanes turns those widths into pane edges, and UpdateIndicators
 * compares the keyboard's toggle state with what the panes show.
 */
#include "StatusBar.h"

#include <commctrl.h>

#include "FrameworkIds.h"
#include "Utf8.h"
#include "WinApp.h"

namespace {

// The key whose toggle state an indicator shows.
int IndicatorKey(UINT nID) {
  switch (nID) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    // 0 means that no key belongs to the pane, and UpdateIndicators passes over it.
    default: return 0;
  }
}

constexpr int kPaneMargin = 12;  // pixels around an indicator's text

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The bar places itself along the parent's bottom edge; the frame style bits are not a window's.
  const DWORD windowStyle = (dwStyle & (WS_CHILD | WS_VISIBLE)) | SBARS_SIZEGRIP;
  HWND hWnd = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", windowStyle, 0, 0, 0, 0, pParentWnd->m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), AfxGetInstanceHandle(), nullptr);
  if (hWnd == nullptr) return FALSE;
  Attach(hWnd);
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  m_panes.clear();
  HDC hDC = ::GetDC(m_hWnd);
  // A fresh device context has the system font selected; measuring with it would give widths that
  // do not fit the bar's own font.
  HGDIOBJ hOldFont = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  bool allFound = true;
  for (int i = 0; i < nIDCount; ++i) {
    Pane pane{lpIDArray[i], {}, 0};
    if (pane.nID != ID_SEPARATOR) {
      pane.strText = AfxLoadString(pane.nID);
      // A missing string makes the result FALSE, but its pane is still added, so pane indexes keep
      // matching lpIDArray.
      allFound = allFound && !pane.strText.empty();
      const std::wstring text = WideFromUtf8(pane.strText);
      SIZE size{};
      ::GetTextExtentPoint32W(hDC, text.c_str(), static_cast<int>(text.size()), &size);
      pane.cxWidth = size.cx + kPaneMargin;
    }
    m_panes.push_back(pane);
  }
  ::SelectObject(hDC, hOldFont);
  ::ReleaseDC(m_hWnd, hDC);
  // The parts must exist before a text can be set in them.
  RecalcPanes();
  if (!m_panes.empty() && m_panes[0].nID == ID_SEPARATOR) SetPaneText(0, AfxLoadString(AFX_IDS_IDLEMESSAGE));
  UpdateIndicators();
  return allFound;
}

void CStatusBar::RecalcPanes() const {
  if (m_panes.empty()) return;
  const RECT client = GetClientRect();
  std::vector<int> rightEdges(m_panes.size());
  int right = client.right - ::GetSystemMetrics(SM_CXVSCROLL);  // room for the size grip
  // Works from right to left, since each edge depends on the widths to its right. With a right
  // limit of 383 and panes separator, 40 and 50 wide, the last edge is -1, the middle one 333 and
  // the separator's 293. A separator subtracts nothing, so it takes up what is left.
  for (std::size_t i = m_panes.size(); i-- > 0;) {
    // An edge of -1 extends the last pane to the end of the bar.
    rightEdges[i] = i + 1 == m_panes.size() ? -1 : right;
    if (m_panes[i].nID != ID_SEPARATOR) right -= m_panes[i].cxWidth;
  }
  SendMessage(SB_SETPARTS, m_panes.size(), reinterpret_cast<LPARAM>(rightEdges.data()));
}

void CStatusBar::SetPaneText(int nIndex, const std::string& text) const {
  SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
}

std::string CStatusBar::GetPaneText(int nIndex) const {
  // The low word is the length; the high word carries the drawing style.
  const auto length = LOWORD(SendMessage(SB_GETTEXTLENGTHW, static_cast<WPARAM>(nIndex)));
  std::wstring text(length + 1u, L'\0');
  SendMessage(SB_GETTEXTW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return Utf8FromWide(text);
}

void CStatusBar::UpdateIndicators() const {
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    const int key = IndicatorKey(m_panes[i].nID);
    if (key == 0) continue;
    // The low bit is the toggle state; the high bit would tell whether the key is held down.
    const bool on = (::GetKeyState(key) & 1) != 0;
    const std::string text = on ? m_panes[i].strText : std::string();
    // Setting a text repaints the pane, so an unchanged one is left alone.
    if (GetPaneText(static_cast<int>(i)) != text) SetPaneText(static_cast<int>(i), text);
  }
}
