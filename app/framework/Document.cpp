/*
 * Loads, saves and names a document, leaving its format to Serialize. Opening and saving run
 * Serialize through a CArchive and turn the exceptions of file, archive and memory into one
 * message box and a FALSE result. The path and title change only after success: the template sets
 * them after an opening, OnFileSaveAs after a save. Closing goes through the template, which owns
 * the document.
 */
#include "Document.h"

#include <new>

#include "Archive.h"
#include "DocTemplate.h"
#include "File.h"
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
  // A title may be set before a view or its frame exists; it is then only stored.
  if (m_pView != nullptr && m_pView->GetParentFrame() != nullptr) m_pView->GetParentFrame()->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const std::string& pathName) {
  m_strPathName = AfxFullPath(pathName);
  // The title is the part after the last separator: "C:\data\a.txt" gives "a.txt", and a name
  // without a folder is used whole.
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
    // An empty file skips Serialize and counts as opened, where reading its first byte would throw
    // at the end of the file.
    if (file.GetLength() > 0) {
      CArchive ar(file, CArchive::load);
      Serialize(ar);
    }
  } catch (const CFileException& e) {
    ReportSaveLoadException(pathName, e.GetErrorMessage(), FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  } catch (const CArchiveException&) {
    // The archive's exception carries no system error, so the text for the end of the file is
    // looked up here.
    ReportSaveLoadException(pathName, AfxSystemErrorText(ERROR_HANDLE_EOF), FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  } catch (const std::bad_alloc&) {
    ReportSaveLoadException(pathName, AfxLoadString(AFX_IDP_FAILED_MEMORY_ALLOC), FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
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
    // The last block is written before the file is closed, and inside the try block, so that a
    // write error at this point still makes the save fail with a message.
    ar.Flush();
    file.Close();
  } catch (const CFileException& e) {
    ReportSaveLoadException(pathName, e.GetErrorMessage(), TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  } catch (const std::bad_alloc&) {
    ReportSaveLoadException(pathName, AfxLoadString(AFX_IDP_FAILED_MEMORY_ALLOC), TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
  }
  return TRUE;
}

void CDocument::ReportSaveLoadException(const std::string& pathName, const std::string& reason, BOOL,
                                        UINT nIDPDefault) {
  AfxMessageBox(AfxFormatString2(nIDPDefault, pathName, reason), MB_OK | MB_ICONEXCLAMATION);
}

void CDocument::OnFileSaveAs() {
  // A document that has no path yet offers its title as the file name.
  const std::string initialName = m_strPathName.empty() ? m_strTitle : m_strPathName;
  CFileDialog dialog(FALSE, nullptr, initialName.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  if (dialog.DoModal() != IDOK) return;
  const std::string pathName = dialog.GetPathName();
  if (OnSaveDocument(pathName)) SetPathName(pathName);
}

// By default nothing holds a document back. A derived class that returns FALSE here stops the
// template from replacing the contents.
BOOL CDocument::SaveModified() { return TRUE; }

BOOL CDocument::CanCloseFrame() { return SaveModified(); }

void CDocument::OnCloseDocument() {
  // The template deletes this object during the call, so no member may be used after it.
  if (m_pDocTemplate != nullptr) m_pDocTemplate->CloseDocument();  // deletes this document
}

void CDocument::OnFinalRelease() {
  // A document that the user works with is closed by the user, not by its automation clients.
  if (!AfxGetApp()->m_bUserControl) OnCloseDocument();
}
