/*
 * Creates the document and its frame on the first opening and reuses both afterwards. A null
 * m_pDocument is what marks a first opening, so a failed first attempt must remove everything it
 * made. Later openings ask SaveModified before they load into the existing document, and a failure
 * then leaves the frame and document in place.
 */
#include "DocTemplate.h"

#include "Document.h"
#include "FrameWnd.h"
#include "WinApp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseDocument(); }

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
  const std::string docString = AfxLoadString(m_nIDResource);
  std::size_t begin = 0;
  for (int field = 0; field < index; ++field) {
    begin = docString.find('\n', begin);
    if (begin == std::string::npos) return {};
    ++begin;
  }
  // In "A\nB\nC", index 1 starts at offset 2 and ends at the line feed at 3, giving "B". For the
  // last field find returns npos, and substr stops at the end of the string.
  return docString.substr(begin, docString.find('\n', begin) - begin);
}

BOOL CSingleDocTemplate::CreateDocumentAndFrame() {
  m_pDocument.reset(dynamic_cast<CDocument*>(m_pDocClass->m_pfnCreateObject()));
  m_pFrame.reset(dynamic_cast<CFrameWnd*>(m_pFrameClass->m_pfnCreateObject()));
  // Whatever was made before a failure stays in the members until the caller clears it with
  // AbandonFirstDocument.
  if (!m_pDocument || !m_pFrame) return FALSE;
  m_pDocument->SetDocTemplate(this);
  CCreateContext context{m_pDocument.get(), m_pViewClass};
  if (!m_pFrame->LoadFrame(m_nIDResource, &context)) return FALSE;
  CWinApp* app = AfxGetApp();
  if (app->m_pMainWnd == nullptr) app->m_pMainWnd = m_pFrame.get();
  return TRUE;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible) {
  const bool firstDocument = !m_pDocument;
  if (!firstDocument && !m_pDocument->SaveModified()) return nullptr;
  if (firstDocument && !CreateDocumentAndFrame()) {
    AbandonFirstDocument();
    return nullptr;
  }
  const BOOL opened = lpszPathName == nullptr ? m_pDocument->OnNewDocument() : m_pDocument->OnOpenDocument(lpszPathName);
  if (!opened) {
    if (firstDocument) AbandonFirstDocument();
    return nullptr;
  }
  // Set only after a successful load, so that a failed opening keeps the former path and title.
  if (lpszPathName != nullptr) m_pDocument->SetPathName(lpszPathName);
  m_pFrame->InitialUpdateFrame(bMakeVisible);
  return m_pDocument.get();
}

void CSingleDocTemplate::AbandonFirstDocument() {
  CWinApp* app = AfxGetApp();
  if (app->m_pMainWnd == m_pFrame.get()) app->m_pMainWnd = nullptr;  // not closing the program: it never started
  CloseDocument();
}

void CSingleDocTemplate::CloseDocument() {
  // The frame goes first, so that its windows are destroyed while the document still exists.
  m_pFrame.reset();
  m_pDocument.reset();
}
