#pragma once

#include "framework/OleServer.h"
#include "framework/WinApp.h"

// The automation class of the program's documents ("Mirel.Document") and
// the document's dispatch interface.
extern const CLSID CLSID_MirelDocument;
extern const IID IID_IMirel;

// The Mirel application: start-up.
class CMirelApp : public CWinApp {
 public:
  BOOL InitInstance() override;

  COleTemplateServer m_server;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  void OnAppAbout();
};

extern CMirelApp theApp;
