/*
 * Links files on disk with the two texts of the view and keeps the last run for its picture.
 * Serialize works on a different text in each direction: loading fills the input, storing writes
 * the output. KeepRun stores what OnSavePicture later draws, and a new or opened document drops it
 * together with the output, so that report and picture belong to the same run.
 */
#include "MirelDoc.h"

#include <sstream>
#include <string>

#include "Mirel.h"
#include "MirelView.h"
#include "OutputFileDialog.h"
#include "SvgPlot.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/FrameworkIds.h"
#include "framework/WinApp.h"
#include "resource.h"

const CRuntimeClass CMirelDoc::classCMirelDoc = DynamicCreation<CMirelDoc>("CMirelDoc");

CMirelDoc::CMirelDoc() {
  EnableAutomation(IID_IMirel);
  // Each living document holds one lock on the program for OLE; the destructor gives it back, so
  // the two calls must stay paired.
  AfxOleLockApp();
}

CMirelDoc::~CMirelDoc() { AfxOleUnlockApp(); }

const MessageMap* CMirelDoc::GetMessageMap() const {
  // Every save writes the output to a file named in the Save dialog: the
  // document's own file is the user's input sequence, which the report must
  // never replace.
  static const MessageMapEntry entries[] = {
      MapCommand(ID_FILE_SAVE_AS, &CMirelDoc::OnSaveOutput),
      MapCommand(ID_FILE_SAVE, &CMirelDoc::OnSaveOutput),
      MapCommand(IDC_SAVE_OUTPUT, &CMirelDoc::OnSaveOutput),
      MapCommand(ID_SAVE_PICTURE, &CMirelDoc::OnSavePicture),
  };
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

// Null when there is no view or the first is of another class; callers test for that.
CMirelView* CMirelDoc::View() const { return dynamic_cast<CMirelView*>(GetFirstView()); }

BOOL CMirelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  SetTitle("New Data");
  if (CMirelView* pView = View()) {
    pView->m_strInput.clear();
    pView->m_strOutput.clear();
  }
  m_lastRun.reset();
  return TRUE;
}

BOOL CMirelDoc::OnOpenDocument(const std::string& pathName) {
  if (!CDocument::OnOpenDocument(pathName)) return FALSE;
  // Reached only after a successful load, so a failed open keeps the earlier input file protected.
  // The full path still names the file if the current directory changes.
  m_strInputPathName = AfxFullPath(pathName);
  if (CMirelView* pView = View()) pView->m_strOutput.clear();
  m_lastRun.reset();
  return TRUE;
}

BOOL CMirelDoc::SaveModified() {
  const CMirelView* pView = View();
  if (pView == nullptr || !pView->InputTyped()) return TRUE;
  // The second button, No, is the default, so an Enter pressed in haste keeps the typed text.
  return AfxMessageBox(IDP_DISCARD_INPUT, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

BOOL CMirelDoc::CanCloseFrame() {
  CMirelView* pView = View();
  if (pView != nullptr && pView->IsRunning()) {
    // The worker thread still uses the view's members, so the frame must stay. The view posts
    // WM_CLOSE after the run, and the close is then tried again.
    pView->CancelRunAndClose();
    return FALSE;
  }
  return CDocument::CanCloseFrame();
}

void CMirelDoc::KeepRun(InputAnalysis run, const mirel::AnalysisSettings& settings) {
  m_lastRun = std::move(run);
  m_lastRunSettings = settings;
}

void CMirelDoc::Serialize(CArchive& ar) {
  CMirelView* pView = View();
  if (pView == nullptr) return;
  if (ar.IsStoring()) {
    for (const char ch : pView->m_strOutput) {
      if (ch == '\n') ar << '\r';
      ar << ch;
    }
    return;
  }
  // Read aside: a file that cannot be read to its end, or not held in
  // memory, leaves the input text as it was.
  std::string input;
  // The loop has no other way out than an exception. One that is not a CArchiveException, such as
  // std::bad_alloc, leaves the function before the swap below.
  try {
    for (char ch = 0;;) {
      ar >> ch;
      input += ch;
    }
  } catch (const CArchiveException&) {
    // the end of the file ends the text
  }
  pView->m_strInput.swap(input);
}

void CMirelDoc::ReportSaveLoadException(const std::string& pathName, const std::string& reason, BOOL bSaving,
                                        UINT nIDPDefault) {
  CDocument::ReportSaveLoadException(pathName, reason, bSaving, bSaving ? IDP_SAVE_OUTPUT_FAILED : nIDPDefault);
}

void CMirelDoc::OnSaveOutput() {
  COutputFileDialog dialog("txt", AfxLoadString(IDS_OUTPUT_FILTER).c_str(), m_strInputPathName);
  if (dialog.DoModal() != IDOK) return;
  OnSaveDocument(dialog.GetPathName());
}

void CMirelDoc::OnSavePicture() {
  if (!m_lastRun) {
    AfxMessageBox(IDP_NO_PICTURE, MB_OK | MB_ICONINFORMATION);
    return;
  }
  COutputFileDialog dialog("svg", AfxLoadString(IDS_PICTURE_FILTER).c_str(), m_strInputPathName);
  if (dialog.DoModal() != IDOK) return;
  const std::string pathName = dialog.GetPathName();
  CFile file;
  try {
    // The whole picture is built in memory before the file is opened, because modeCreate empties
    // an existing file. Running out of memory while drawing thus leaves that file as it was.
    mirel::SvgPlot plot(m_lastRunSettings);
    for (std::size_t k = 0; k < m_lastRun->analyses.size(); ++k)
      plot.AddRecord({m_lastRun->records[k], k + 1, m_lastRun->analyses[k], m_lastRun->inRecordFile});
    std::ostringstream svg;
    plot.Write(svg);
    const std::string bytes = std::move(svg).str();
    // The error code is taken straight after the failed Open, before another call can change it.
    if (!file.Open(pathName, CFile::modeCreate)) throw CFileException{::GetLastError()};
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  } catch (const CFileException& e) {
    AfxMessageBox(AfxFormatString2(IDP_SAVE_PICTURE_FAILED, pathName, e.GetErrorMessage()), MB_OK | MB_ICONEXCLAMATION);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(AfxFormatString2(IDP_SAVE_PICTURE_FAILED, pathName, AfxLoadString(IDP_OUT_OF_MEMORY)),
                  MB_OK | MB_ICONEXCLAMATION);
  }
}
