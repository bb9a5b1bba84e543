#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CmdTarget.h"

class CCommandLineInfo;
class CDocument;
class CSingleDocTemplate;
class CWnd;

// The application: start-up, the document template, the message loop and
// the commands that belong to no window.
class CWinApp : public CCmdTarget {
 public:
  // With no name the application's name is string AFX_IDS_APP_TITLE.
  explicit CWinApp(const char* lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  // The message loop; returns the exit code.
  virtual int Run();
  virtual int ExitInstance();

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }

  // The profile key HKEY_CURRENT_USER\Software\<lpszRegistryKey>\<application name>.
  void SetRegistryKey(const char* lpszRegistryKey);
  std::string GetProfileKeyPath() const;

  void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;
  BOOL ProcessShellCommand(const CCommandLineInfo& rCmdInfo);

  CDocument* OpenDocumentFile(const std::string& pathName);
  void OnFileNew();
  void OnFileOpen();
  void OnAppExit();

  // Opens the help page in the user's browser. A page that cannot be opened
  // gives a message that names it and the reason.
  void ShowHelpPage();

  std::string m_strAppName;
  // The help page: an HTML file beside the program, named as the program with the extension ".html".
  std::string m_strHelpFilePath;
  std::string m_strRegistryKey;
  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;
  std::vector<std::string> m_args;  // command-line arguments after the program's name
  bool m_bUserControl = true;       // false while the program serves automation clients only

 protected:
  const MessageMap* GetMessageMap() const override;
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual void OnIdle();

 private:
  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();

// Prepares the application object before InitInstance: instance handle,
// arguments (UTF-8), name, help page, common controls.
void AfxWinInit(HINSTANCE hInstance, std::vector<std::string> args);

// A string of the resources (see Utf8.h), whatever its length.
std::string AfxLoadString(UINT nID);
// The string nIDS with arg1 in place of its "%1" and arg2 in place of its "%2".
std::string AfxFormatString2(UINT nIDS, const std::string& arg1, const std::string& arg2 = {});
// What the system says about one of its error codes, without the final line
// break. Given a subject, the file or program that the error is about, the
// text names it wherever the system's text has a place for a name ("%1").
std::string AfxSystemErrorText(DWORD nError, const std::string& subject = {});
// A message box with the application's name as caption, owned by the main window.
int AfxMessageBox(const std::string& text, UINT nType = MB_OK);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);

// Loads the rich edit library, which registers the "RICHEDIT" window class.
BOOL AfxInitRichEdit();
