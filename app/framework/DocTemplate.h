#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "CmdTarget.h"

class CDocument;
class CFrameWnd;

// Joins one document, its frame and its view, made once from their run-time
// classes and reused for every new or opened document. Resource nIDResource
// gives the frame's menu, icon and accelerators, and the document string:
// seven fields separated by line feeds.
class CSingleDocTemplate {
 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                     const CRuntimeClass* pViewClass);
  ~CSingleDocTemplate();

  std::string GetDocString(DocStringIndex index) const;

  // A new document (lpszPathName null) or the named file; null on failure,
  // or when the document's contents may not go (SaveModified). The first
  // frame made becomes the application's main window.
  CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE);
  // Destroys the frame, its view and the document.
  void CloseDocument();

  CDocument* GetDocument() const { return m_pDocument.get(); }
  CFrameWnd* GetFrame() const { return m_pFrame.get(); }

 private:
  BOOL CreateDocumentAndFrame();
  void AbandonFirstDocument();

  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  std::unique_ptr<CDocument> m_pDocument;
  std::unique_ptr<CFrameWnd> m_pFrame;  // after the document, so destroyed before it
};
