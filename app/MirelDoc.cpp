#include "MirelDoc.h"

#include <string>

#include "Mirel.h"
#include "MirelView.h"
#include "framework/Archive.h"
#include "framework/FrameworkIds.h"

const CRuntimeClass CMirelDoc::classCMirelDoc = DynamicCreation<CMirelDoc>("CMirelDoc");

CMirelDoc::CMirelDoc() {
  EnableAutomation(IID_IMirel);
  AfxOleLockApp();
}

CMirelDoc::~CMirelDoc() { AfxOleUnlockApp(); }

const MessageMap* CMirelDoc::GetMessageMap() const {
  // Saving always asks for a file name: the document's own file is the
  // user's input sequence, which the report must never replace.
  static const MessageMapEntry entries[] = {
      MapCommand(ID_FILE_SAVE_AS, &CMirelDoc::OnFileSaveAs),
      MapCommand(ID_FILE_SAVE, &CMirelDoc::OnFileSaveAs),
  };
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

BOOL CMirelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  SetTitle("New Data");
  return TRUE;
}

void CMirelDoc::Serialize(CArchive& ar) {
  auto* pView = dynamic_cast<CMirelView*>(GetFirstView());
  if (pView == nullptr) return;
  if (ar.IsStoring()) {
    pView->UpdateData(TRUE);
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
