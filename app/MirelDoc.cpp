#include "MirelDoc.h"

#include <string>

#include "Mirel.h"
#include "MirelView.h"
#include "framework/Archive.h"
#include "framework/FileDialog.h"
#include "framework/FrameworkIds.h"
#include "framework/WinApp.h"
#include "resource.h"

const CRuntimeClass CMirelDoc::classCMirelDoc = DynamicCreation<CMirelDoc>("CMirelDoc");

CMirelDoc::CMirelDoc() {
  EnableAutomation(IID_IMirel);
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
  };
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

BOOL CMirelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  SetTitle("New Data");
  return TRUE;
}

BOOL CMirelDoc::OnOpenDocument(const std::string& pathName) {
  if (!CDocument::OnOpenDocument(pathName)) return FALSE;
  m_strInputPathName = AfxFullPath(pathName);
  return TRUE;
}

void CMirelDoc::Serialize(CArchive& ar) {
  auto* pView = dynamic_cast<CMirelView*>(GetFirstView());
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
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  if (dialog.DoModal() != IDOK) return;
  const std::string pathName = dialog.GetPathName();
  if (AfxIsSameFile(pathName, m_strInputPathName)) {
    AfxMessageBox(AfxFormatString2(IDP_SAVE_OVER_INPUT, pathName), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  OnSaveDocument(pathName);
}
