/*
 * Carries the program from start to exit around one application object, which its constructor
 * publishes through g_pApp for the free functions here. AfxWinInit needs that object and must run
 * before strings are loaded, because AfxLoadString takes the module handle from it.
 * ProcessShellCommand then opens the first document through the template, Run dispatches messages
 * with idle work whenever the queue empties, and ExitInstance releases the template and OLE.
 * Errors reach the user through AfxSystemErrorText and AfxMessageBox.
 */
#include "WinApp.h"

#include <commctrl.h>
#include <shellapi.h>

#include <array>

#include "CommandLineInfo.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "FrameworkIds.h"
#include "OleServer.h"
#include "Utf8.h"

namespace {

CWinApp* g_pApp = nullptr;

// The program's path with the extension ".html" in place of its own.
std::string PageBesideProgram(HINSTANCE hInstance) {
  std::wstring path(32768, L'\0');  // the longest path Windows has
  path.resize(::GetModuleFileNameW(hInstance, path.data(), static_cast<DWORD>(path.size())));
  // Adding 1 to npos wraps around to 0, which is the start of the name when there is no backslash.
  const std::size_t nameStart = path.find_last_of(L'\\') + 1;  // 0 when there is no folder
  // The dot has to lie inside the file name. In "C:\my.app\tool" the name starts at 10 and the
  // last dot is at 5, so nothing is cut and the result is "C:\my.app\tool.html".
  if (const std::size_t dot = path.find_last_of(L'.'); dot != std::wstring::npos && dot > nameStart) path.erase(dot);
  return Utf8FromWide(path) + ".html";
}

}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }
// Requires a living application object, and gives null until AfxWinInit has stored the handle.
HINSTANCE AfxGetInstanceHandle() { return g_pApp->m_hInstance; }

// WinMain calls AfxWinInit before anything else and uses the object unchecked, so it must be
// constructed before WinMain runs, as a global object is.
CWinApp::CWinApp(const char* lpszAppName) {
  if (lpszAppName != nullptr) m_strAppName = lpszAppName;
  g_pApp = this;
}

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

void AfxWinInit(HINSTANCE hInstance, std::vector<std::string> args) {
  CWinApp* app = AfxGetApp();
  // Stored first, since the AfxLoadString call below reads it.
  app->m_hInstance = hInstance;
  app->m_args = std::move(args);
  if (app->m_strAppName.empty()) app->m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
  app->m_strHelpFilePath = PageBesideProgram(hInstance);
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&classes);
}

std::string AfxLoadString(UINT nID) {
  const wchar_t* text = nullptr;
  // With a zero buffer size LoadStringW hands back a pointer to the resource itself, of any length.
  const int length = ::LoadStringW(AfxGetInstanceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr) return {};
  // Strings in the resources have no terminating null, so the length must be passed along.
  return Utf8FromWide({text, static_cast<std::size_t>(length)});
}

std::string AfxFormatString2(UINT nIDS, const std::string& arg1, const std::string& arg2) {
  std::string text = AfxLoadString(nIDS);
  for (const auto& [marker, arg] : {std::pair{"%1", &arg1}, std::pair{"%2", &arg2}}) {
    if (const std::size_t at = text.find(marker); at != std::string::npos) text.replace(at, 2, *arg);
  }
  return text;
}

std::string AfxSystemErrorText(DWORD nError, const std::string& subject) {
  wchar_t* text = nullptr;
  const std::wstring wideSubject = WideFromUtf8(subject);
  // Each of the places that a text may have (%1 to %99) takes the subject.
  std::array<DWORD_PTR, 99> inserts{};
  inserts.fill(reinterpret_cast<DWORD_PTR>(wideSubject.c_str()));
  // Without a subject the markers stay in the text as they are; formatting them would need
  // arguments that do not exist.
  const DWORD insertFlags = subject.empty() ? FORMAT_MESSAGE_IGNORE_INSERTS : FORMAT_MESSAGE_ARGUMENT_ARRAY;
  const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | insertFlags,
                                        nullptr, nError, 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        subject.empty() ? nullptr : reinterpret_cast<va_list*>(inserts.data()));
  // An unknown code such as 12345 gives "Error 12345.". In that case text is still null, which
  // LocalFree accepts.
  std::string result = length > 0 ? Utf8FromWide({text, length}) : "Error " + std::to_string(nError) + ".";
  ::LocalFree(text);
  // If nothing but blanks and line breaks is found, npos + 1 is 0 and the whole text goes.
  result.erase(result.find_last_not_of(" \r\n") + 1);  // the system ends its texts with a line break
  return result;
}

int AfxMessageBox(const std::string& text, UINT nType) {
  const CWinApp* app = AfxGetApp();
  // The last active popup is the dialog that is open over the main window, if there is one, so the
  // box appears in front of it.
  HWND hOwner = app->m_pMainWnd != nullptr ? ::GetLastActivePopup(app->m_pMainWnd->m_hWnd) : nullptr;
  // A hidden owner is dropped and the box stands on its own.
  if (hOwner != nullptr && !::IsWindowVisible(hOwner)) hOwner = nullptr;
  return ::MessageBoxW(hOwner, WideFromUtf8(text).c_str(), WideFromUtf8(app->m_strAppName).c_str(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) { return AfxMessageBox(AfxLoadString(nIDPrompt), nType); }

BOOL AfxInitRichEdit() { return ::LoadLibraryA("riched32.dll") != nullptr; }

const MessageMap* CWinApp::GetMessageMap() const {
  // Static because the map keeps a span over this array and callers keep a pointer to the map.
  static const MessageMapEntry entries[] = {
      MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
  };
  static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
  return &map;
}

BOOL CWinApp::InitInstance() { return TRUE; }

// Called by Run after its loop and by WinMain when InitInstance fails, so it must cope with an
// application that is only partly set up. In the second case its result is the exit code; Run
// ignores it and returns the value that came with WM_QUIT.
int CWinApp::ExitInstance() {
  m_pDocTemplate.reset();
  m_pMainWnd = nullptr;
  AfxOleTerm();
  return 0;
}

int CWinApp::Run() {
  MSG msg{};
  bool idleDone = false;
  for (;;) {
    // Peeking without removing tells whether the queue is empty. Three waiting messages are
    // dispatched one after another, then OnIdle runs once, and the thread sleeps in WaitMessage
    // until something new arrives.
    while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!idleDone) {
        OnIdle();
        idleDone = true;
      }
      ::WaitMessage();
    }
    // GetMessage returns 0 for WM_QUIT and -1 on failure; both leave the loop.
    if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // A handled message may have changed what idle work displays, so the next empty queue gets
    // another OnIdle.
    idleDone = false;
  }
  ExitInstance();
  return static_cast<int>(msg.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  if (m_pMainWnd == nullptr || m_pMainWnd->m_hWnd == nullptr) return FALSE;
  // Messages for other top-level windows skip the main window's translation and are dispatched
  // directly.
  const bool forMainWindow = pMsg->hwnd == m_pMainWnd->m_hWnd || ::IsChild(m_pMainWnd->m_hWnd, pMsg->hwnd);
  return forMainWindow && m_pMainWnd->PreTranslateMessage(pMsg);
}

void CWinApp::OnIdle() {
  // The cast gives null when there is no main window or it is not a frame, and idle time then
  // passes without work.
  if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) pFrame->OnIdleUpdate();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) { m_pDocTemplate = std::move(pTemplate); }

// The path includes m_strAppName, so the name must be settled before this call. The key is created
// at once and closed again; here it just needs to exist.
void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey;
  HKEY hKey = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(GetProfileKeyPath()).c_str(), 0, nullptr, 0, KEY_WRITE,
                        nullptr, &hKey, nullptr) == ERROR_SUCCESS) {
    ::RegCloseKey(hKey);
  }
}

std::string CWinApp::GetProfileKeyPath() const { return "Software\\" + m_strRegistryKey + "\\" + m_strAppName; }

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const {
  for (const std::string& arg : m_args) rCmdInfo.ParseParam(arg);
}

BOOL CWinApp::ProcessShellCommand(const CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // Success is judged by the main window, not by the document.
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      // A file that cannot be opened has been reported; the window comes with a new document.
      if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileNothing:
      break;
  }
  return TRUE;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& pathName) {
  return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(pathName.c_str()) : nullptr;
}

void CWinApp::OnFileNew() {
  if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, AfxLoadString(AFX_IDS_ALLFILTER).c_str());
  if (dialog.DoModal() == IDOK) OpenDocumentFile(dialog.GetPathName());
}

void CWinApp::OnAppExit() {
  // WM_CLOSE leaves the decision to the window's own close handling, which can still keep it open.
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::ShowHelpPage() {
  const std::wstring page = WideFromUtf8(m_strHelpFilePath);
  // Checked first: given a missing file, the shell may start the browser all the same.
  DWORD nError = ::GetFileAttributesW(page.c_str()) == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : ERROR_SUCCESS;
  if (nError == ERROR_SUCCESS) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // Keeps the shell from showing its own error box, so a failure is reported once, by the
    // message below.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    info.lpFile = page.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&info)) nError = ::GetLastError();
  }
  if (nError != ERROR_SUCCESS) {
    AfxMessageBox(AfxFormatString2(AFX_IDP_FAILED_TO_LAUNCH_HELP, m_strHelpFilePath,
                                   AfxSystemErrorText(nError, m_strHelpFilePath)),
                  MB_OK | MB_ICONEXCLAMATION);
  }
}
