#include "Document.h"

#include <new>

#include "Archive.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "View.h"
#include "WinApp.h"

const MessageMap* CDocument::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
  };
  static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
  return &map;
}

void CDocument::SetTitle(const std::string& title) {
  m_strTitle = title;
  if (m_pView != nullptr && m_pView->GetParentFrame() != nullptr) m_pView->GetParentFrame()->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const std::string& pathName) {
  m_strPathName = pathName;
  const std::size_t folderEnd = pathName.find_last_of("\\/:");
  SetTitle(folderEnd == std::string::npos ? pathName : pathName.substr(folderEnd + 1));
}

BOOL CDocument::OnNewDocument() {
  m_strPathName.clear();
  SetTitle(AfxLoadString(AFX_IDS_UNTITLED));
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& pathName) {
  CFile file;
  try {
    if (!file.Open(pathName, CFile::modeRead)) throw CFileException{::GetLastError()};
    if (file.GetLength() > 0) {
      CArchive ar(file, CArchive::load);
      Serialize(ar);
    }
  } catch (const CFileException&) {
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (const CArchiveException&) {
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (const std::bad_alloc&) {
    AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& pathName) {
  CFile file;
  try {
    if (!file.Open(pathName, CFile::modeCreate)) throw CFileException{::GetLastError()};
    CArchive ar(file, CArchive::store);
    Serialize(ar);
    ar.Flush();
    file.Close();
  } catch (const CFileException&) {
    AfxMessageBox(AFX_IDP_FAILED_TO_SAVE_DOC, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  return TRUE;
}

void CDocument::OnFileSaveAs() {
  const std::string initialName = m_strPathName.empty() ? m_strTitle : m_strPathName;
  CFileDialog dialog(FALSE, nullptr, initialName.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  if (dialog.DoModal() != IDOK) return;
  const std::string pathName = dialog.GetPathName();
  if (OnSaveDocument(pathName)) SetPathName(pathName);
}

void CDocument::OnCloseDocument() {
  if (m_pDocTemplate != nullptr) m_pDocTemplate->CloseDocument();  // deletes this document
}

void CDocument::OnFinalRelease() {
  // A document that the user works with is closed by the user, not by its automation clients.
  if (!AfxGetApp()->m_bUserControl) OnCloseDocument();
}
