#pragma once

#include <string>

#include "CmdTarget.h"

class CArchive;
class CSingleDocTemplate;
class CView;

// The document: a title, the file it came from, and load and save through
// an archive (Serialize). Its view shows it.
class CDocument : public CCmdTarget {
 public:
  const std::string& GetTitle() const { return m_strTitle; }
  // Also updates the frame's caption.
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_strPathName; }
  // The document's file, kept as a full path; its name (without folders) becomes the title.
  void SetPathName(const std::string& pathName);

  CView* GetFirstView() const { return m_pView; }
  void AddView(CView* pView) { m_pView = pView; }
  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CSingleDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

  // A new, unnamed document ("Untitled").
  virtual BOOL OnNewDocument();
  // Loads the file through Serialize (an empty file is not read). On
  // failure, a file that cannot be read or held in memory, reports it and
  // returns FALSE.
  virtual BOOL OnOpenDocument(const std::string& pathName);
  // Stores through Serialize, replacing the file. On failure reports it and returns FALSE.
  virtual BOOL OnSaveDocument(const std::string& pathName);
  // The message of a failed load or save: string nIDPDefault with the file
  // for its "%1" and the reason for its "%2".
  virtual void ReportSaveLoadException(const std::string& pathName, const std::string& reason, BOOL bSaving,
                                       UINT nIDPDefault);
  // Before the document's contents are replaced or closed: whether they may
  // go, asking the user where they hold changes. The default: always.
  virtual BOOL SaveModified();
  // Before the frame closes; the default asks SaveModified.
  virtual BOOL CanCloseFrame();
  // Ends the document with its frame and view.
  virtual void OnCloseDocument();
  virtual void Serialize(CArchive& ar) = 0;

  // Asks for a file name, saves there and takes that name.
  void OnFileSaveAs();

  void OnFinalRelease() override;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  std::string m_strTitle;
  std::string m_strPathName;
  CView* m_pView = nullptr;
  CSingleDocTemplate* m_pDocTemplate = nullptr;
};
