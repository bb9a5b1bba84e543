#include "FormView.h"

#include <algorithm>

#include "FrameWnd.h"
#include "WinApp.h"

BOOL CFormView::Create(CFrameWnd* pParentFrame, UINT nID, CDocument* pDoc) {
  SetCreating(this);
  HWND hWnd = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), pParentFrame->m_hWnd,
                                   DialogProc, 0);
  SetCreating(nullptr);
  if (hWnd == nullptr) return FALSE;
  ::SetWindowLongPtrA(hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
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
  LONG width = frameWidth - (view.right - view.left) + m_sizeForm.cx;
  LONG height = frameHeight - (view.bottom - view.top) + m_sizeForm.cy;
  if (bShrinkOnly) {
    width = std::min(width, frameWidth);
    height = std::min(height, frameHeight);
  }
  ::SetWindowPos(pFrame->m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) { return ::IsDialogMessageA(m_hWnd, pMsg); }
