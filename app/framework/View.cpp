/*
 * Ties a view to its frame and document; until ConnectDocument supplies a document, commands the
 * view does not handle return FALSE.
 */
#include "View.h"

#include "Document.h"

BOOL CView::OnCmdMsg(UINT nID, UINT nCode) {
  if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode);
}

void CView::OnActivateFrame(UINT) {}

void CView::ConnectDocument(CFrameWnd* pParentFrame, CDocument* pDoc) {
  m_pFrame = pParentFrame;
  m_pDocument = pDoc;
  if (pDoc != nullptr) pDoc->AddView(this);
}
