/*
 * Starts the program and ties its document, frame and view classes together in one template.
 * InitInstance prepares rich edit controls and OLE, then connects the template to the automation
 * class. From there it either serves automation clients without a window or opens a document and
 * shows the main window.
 */
#include "Mirel.h"

#include "AboutDialog.h"

#include "MainFrame.h"
#include "MirelDoc.h"
#include "MirelView.h"
#include "framework/CommandLineInfo.h"
#include "framework/DocTemplate.h"
#include "framework/FrameworkIds.h"
#include "resource.h"

// {C8A66287-BFE9-4232-8653-D0742BFBD116}
const CLSID CLSID_MirelDocument = {0xc8a66287, 0xbfe9, 0x4232, {0x86, 0x53, 0xd0, 0x74, 0x2b, 0xfb, 0xd1, 0x16}};
// {73B88E72-2157-477A-B699-B3D1741B4C0B}
const IID IID_IMirel = {0x73b88e72, 0x2157, 0x477a, {0xb6, 0x99, 0xb3, 0xd1, 0x74, 0x1b, 0x4c, 0x0b}};

CMirelApp theApp;

const MessageMap* CMirelApp::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
      MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
      MapCommand(ID_APP_ABOUT, &CMirelApp::OnAppAbout),
  };
  static const MessageMap map{CWinApp::GetMessageMap(), entries};
  return &map;
}

void CMirelApp::OnAppAbout() {
  CAboutDialog dialog;
  dialog.DoModal();
}

BOOL CMirelApp::InitInstance() {
  // The view's panes are rich edit controls, whose window class must exist before the form is
  // created.
  AfxInitRichEdit();
  if (!AfxOleInit()) {
    AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK);
    return FALSE;
  }
  SetRegistryKey("Local AppWizard-Generated Applications");

  AddDocTemplate(std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, &CMirelDoc::classCMirelDoc,
                                                      &CMainFrame::classCMainFrame, &CMirelView::classCMirelView));
  // The template must have been added by now, as GetDocTemplate hands it on here.
  m_server.ConnectTemplate(CLSID_MirelDocument, GetDocTemplate(), TRUE);

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
    m_bUserControl = false;  // only automation clients; no window
    COleObjectFactory::RegisterAll();
    return TRUE;
  }
  m_server.UpdateRegistry(OAT_DISPATCH_OBJECT);

  // Must come before the two calls below, which need the main window that the first document
  // brings.
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}
