/*
 * Builds a view from a dialog template and scrolls the form when the window is too small for it.
 * Create records the form's size, and on WM_SIZE UpdateScrollBars works out from it which bars are
 * needed. Requests from the bars, the wheel and resizing all end in ScrollTo, which keeps
 * m_ptScroll, the bar and the controls in step. The focus is remembered when the frame goes
 * inactive and restored on WM_SETFOCUS.
 */
#include "FormView.h"

#include <algorithm>
#include <tuple>

#include "FrameWnd.h"
#include "WinApp.h"

namespace {
// A line of scrolling, in dialog units: a character's height.
constexpr int kScrollLineUnits = 8;
}  // namespace

BOOL CFormView::Create(CFrameWnd* pParentFrame, UINT nID, CDocument* pDoc) {
  SetCreating(this);
  HWND hWnd = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), pParentFrame->m_hWnd,
                                   DialogProc, 0);
  SetCreating(nullptr);
  if (hWnd == nullptr) return FALSE;
  ::SetWindowLongPtrA(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
  // Measured before the frame lays the view out, while the window still has the template's size.
  // Until then m_sizeForm.cx is 0, and UpdateScrollBars ignores the sizes sent during creation.
  const RECT form = GetWindowRect();
  m_sizeForm = {form.right - form.left, form.bottom - form.top};
  ConnectDocument(pParentFrame, pDoc);
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CFormView::OnInitialUpdate() { UpdateData(FALSE); }

void CFormView::ResizeParentToFit(BOOL bShrinkOnly) {
  CFrameWnd* pFrame = GetParentFrame();
  const RECT view = GetWindowRect();
  const RECT frame = pFrame->GetWindowRect();
  const LONG frameWidth = frame.right - frame.left;
  const LONG frameHeight = frame.bottom - frame.top;
  // What surrounds the view keeps its size: a frame 800 wide with a view of 780 and a form of 500
  // becomes 520 wide.
  LONG width = frameWidth - (view.right - view.left) + m_sizeForm.cx;
  LONG height = frameHeight - (view.bottom - view.top) + m_sizeForm.cy;
  if (bShrinkOnly) {
    width = std::min(width, frameWidth);
    height = std::min(height, frameHeight);
  }
  ::SetWindowPos(pFrame->m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) { return ::IsDialogMessageA(m_hWnd, pMsg); }

void CFormView::OnActivateFrame(UINT nState) {
  HWND hFocus = ::GetFocus();
  // When the focus is outside the form, the control remembered earlier stays remembered.
  if (nState == WA_INACTIVE && hFocus != nullptr && ::IsChild(m_hWnd, hFocus)) m_hWndFocus = hFocus;
}

bool CFormView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_SETFOCUS:
      // A dialog's own memory of its focus serves a dialog window, which a child form is not.
      if (m_hWndFocus == nullptr || !::IsChild(m_hWnd, m_hWndFocus) || !::IsWindowEnabled(m_hWndFocus)) break;
      ::SetFocus(m_hWndFocus);
      return true;
    case WM_SIZE:
      UpdateScrollBars();
      return true;
    // From the view's own bars; a scroll bar control would name itself in lParam.
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (lParam != 0) break;
      OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return true;
    case WM_MOUSEWHEEL: {
      // Three lines stand if the system setting cannot be read.
      UINT nLines = 3;
      ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
      const int notch = nLines == WHEEL_PAGESCROLL ? static_cast<int>(GetClientRect().bottom)
                                                    : static_cast<int>(nLines) * LineSize().cy;
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);  // WHEEL_DELTA a notch, positive away from the user
      // With 3 lines of 16 pixels a notch is 48, so a delta of -60, half a notch towards the user,
      // scrolls 24 pixels down.
      ScrollTo(SB_VERT, m_ptScroll.y - ::MulDiv(delta, notch, WHEEL_DELTA));
      return true;
    }
    default:
      break;
  }
  return CView::OnWndMsg(message, wParam, lParam, result);
}

void CFormView::UpdateScrollBars() {
  if (m_bUpdatingBars || m_sizeForm.cx == 0) return;  // re-entered, or still being created
  m_bUpdatingBars = true;
  // The view's window holds its bars: the room for the form is what they leave.
  const RECT window = GetWindowRect();
  const LONG cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
  const LONG cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
  SIZE room{window.right - window.left, window.bottom - window.top};
  // One bar takes room from the other direction. A form of 300 by 200 in a window of 290 by 210
  // needs a horizontal bar; if that is 17 high, only 193 remain, so the vertical bar is needed
  // too.
  const bool vertical = m_sizeForm.cy > room.cy || (m_sizeForm.cx > room.cx && m_sizeForm.cy > room.cy - cyBar);
  if (vertical) room.cx -= cxBar;
  const bool horizontal = m_sizeForm.cx > room.cx;
  if (horizontal) room.cy -= cyBar;
  for (const auto& [nBar, form, page] : {std::tuple{SB_HORZ, m_sizeForm.cx, room.cx},
                                         std::tuple{SB_VERT, m_sizeForm.cy, room.cy}}) {
    // A page of the whole form or more hides the bar.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, static_cast<int>(form) - 1,
                    static_cast<UINT>(std::max<LONG>(page, 0)), 0, 0};
    ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
    // Scrolling to the present position clamps it to the new range, so a view that has grown pulls
    // the form back into sight.
    ScrollTo(nBar, nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y);
  }
  m_bUpdatingBars = false;
}

void CFormView::OnScroll(int nBar, UINT nSBCode) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_hWnd, nBar, &info);
  const int nLine = nBar == SB_HORZ ? LineSize().cx : LineSize().cy;
  const int nPage = static_cast<int>(info.nPage);
  switch (nSBCode) {
    case SB_LINEUP: ScrollTo(nBar, info.nPos - nLine); break;
    case SB_LINEDOWN: ScrollTo(nBar, info.nPos + nLine); break;
    case SB_PAGEUP: ScrollTo(nBar, info.nPos - nPage); break;
    case SB_PAGEDOWN: ScrollTo(nBar, info.nPos + nPage); break;
    case SB_THUMBTRACK:
    // Taken from SCROLLINFO because the position in the message itself has only 16 bits.
    case SB_THUMBPOSITION: ScrollTo(nBar, info.nTrackPos); break;
    case SB_TOP: ScrollTo(nBar, info.nMin); break;
    // nMax lies beyond the last reachable position; ScrollTo cuts it down.
    case SB_BOTTOM: ScrollTo(nBar, info.nMax); break;
    default: break;
  }
}

SIZE CFormView::LineSize() const {
  RECT line{0, 0, kScrollLineUnits, kScrollLineUnits};
  ::MapDialogRect(m_hWnd, &line);
  return {line.right, line.bottom};
}

void CFormView::ScrollTo(int nBar, int pos) {
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_hWnd, nBar, &info);
  // A form of 300 with a page of 273 has range 0 to 299 and can scroll by 27; a page larger than
  // the form gives 0.
  const int limit = std::max(0, info.nMax - info.nMin + 1 - static_cast<int>(info.nPage));
  pos = std::clamp(pos, 0, limit);
  LONG& current = nBar == SB_HORZ ? m_ptScroll.x : m_ptScroll.y;
  // Positive when the form moves right or down: going from 50 back to 20 shifts the controls by
  // 30.
  const int delta = static_cast<int>(current) - pos;
  current = pos;
  ::SetScrollPos(m_hWnd, nBar, pos, TRUE);
  if (delta == 0) return;
  ::ScrollWindowEx(m_hWnd, nBar == SB_HORZ ? delta : 0, nBar == SB_VERT ? delta : 0, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}
