#include "WindowDriver.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "Mirel.h"
#include "MirelView.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"

namespace apptest {

CFrameWnd& MainFrame() { return *theApp.GetDocTemplate()->GetFrame(); }

CMirelView& View() { return *dynamic_cast<CMirelView*>(MainFrame().GetActiveView()); }

void PumpMessages() {
  MSG msg{};
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (theApp.m_pMainWnd != nullptr && theApp.m_pMainWnd->PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void ClickButton(int nID) {
  HWND hButton = ::GetDlgItem(View().m_hWnd, nID);
  ::SendMessageA(View().m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

void SendCommand(UINT nID) { ::SendMessageA(MainFrame().m_hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

void PressKey(HWND hTarget, UINT vk, bool ctrl, bool shift) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  ::SetKeyboardState(keys);
  ::PostMessageA(hTarget, WM_KEYDOWN, vk, 1);
  ::PostMessageA(hTarget, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
  PumpMessages();
  keys[VK_CONTROL] = 0;
  keys[VK_SHIFT] = 0;
  ::SetKeyboardState(keys);
}

std::string WindowText(HWND hWnd) { return CWindow(hWnd).GetWindowText(); }

std::string PaneText(int nID) { return WindowText(::GetDlgItem(View().m_hWnd, nID)); }

void SetPaneText(int nID, const std::string& text) { ::SetWindowTextA(::GetDlgItem(View().m_hWnd, nID), text.c_str()); }

namespace {

struct WindowSearch {
  const std::function<bool(HWND)>& accept;
  HWND found;
};

BOOL CALLBACK StopAtAcceptedWindow(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  if (!search->accept(hWnd)) return TRUE;
  search->found = hWnd;
  return FALSE;
}

BOOL CALLBACK AppendStaticText(HWND hChild, LPARAM lParam) {
  char className[16] = {};
  ::GetClassNameA(hChild, className, sizeof className);
  if (::lstrcmpiA(className, "Static") == 0) *reinterpret_cast<std::string*>(lParam) += WindowText(hChild);
  return TRUE;
}

}  // namespace

HWND FindThreadWindowWhere(const std::function<bool(HWND)>& accept) {
  WindowSearch search{accept, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), StopAtAcceptedWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindThreadWindow(const std::string& caption) {
  return FindThreadWindowWhere([&caption](HWND hWnd) { return WindowText(hWnd) == caption; });
}

namespace {

DialogResponder* g_pResponder = nullptr;

// The enabled, visible dialog box of this thread that has not been answered yet.
HWND FindOpenDialog(const std::set<HWND>& answered) {
  return FindThreadWindowWhere([&answered](HWND hWnd) {
    char className[16] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    return std::string(className) == "#32770" && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) &&
           answered.count(hWnd) == 0;
  });
}

}  // namespace

DialogResponder::DialogResponder(std::vector<Action> actions) : m_actions(std::move(actions)) {
  g_pResponder = this;
  m_nTimer = ::SetTimer(nullptr, 0, 20, OnTimer);
}

DialogResponder::~DialogResponder() {
  ::KillTimer(nullptr, m_nTimer);
  g_pResponder = nullptr;
}

void CALLBACK DialogResponder::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  DialogResponder* self = g_pResponder;
  if (self == nullptr || self->m_nNext >= self->m_actions.size()) return;
  HWND hDialog = FindOpenDialog(self->m_answered);
  if (hDialog == nullptr) return;
  self->m_answered.insert(hDialog);
  self->m_actions[self->m_nNext++](hDialog);
}

DialogResponder::Action PressButton(int nID) {
  return [nID](HWND hDialog) {
    ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
  };
}

DialogResponder::Action ChooseFile(const std::string& path) {
  return [path](HWND hDialog) {
    constexpr int kFileNameCombo = 0x47c;  // the name field of the common file dialogs
    constexpr int kFileNameEdit = 0x480;
    HWND hName = ::GetDlgItem(hDialog, kFileNameCombo);
    if (hName == nullptr) hName = ::GetDlgItem(hDialog, kFileNameEdit);
    ::SetWindowTextA(hName, path.c_str());
    PressButton(IDOK)(hDialog);
  };
}

DialogResponder::Action ReadMessageBox(std::string& text, std::string& caption) {
  return [&text, &caption](HWND hDialog) {
    caption = WindowText(hDialog);
    text.clear();
    ::EnumChildWindows(hDialog, AppendStaticText, reinterpret_cast<LPARAM>(&text));
    PressButton(IDOK)(hDialog);
  };
}

namespace {
ProgressRecorder* g_pRecorder = nullptr;

// Reads the caption without sending a message, which would come back through the hook.
bool IsProgressWindow(HWND hWnd) {
  wchar_t caption[16] = {};
  return hWnd != nullptr && ::InternalGetWindowText(hWnd, caption, 16) > 0 && std::wstring(caption) == L"Processing";
}
}  // namespace

ProgressRecorder::ProgressRecorder() {
  g_pRecorder = this;
  m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, OnCallWndProc, nullptr, ::GetCurrentThreadId());
}

ProgressRecorder::~ProgressRecorder() {
  ::UnhookWindowsHookEx(m_hHook);
  g_pRecorder = nullptr;
}

LRESULT CALLBACK ProgressRecorder::OnCallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (nCode == HC_ACTION && g_pRecorder != nullptr) {
    std::vector<std::string>& calls = g_pRecorder->calls;
    if (IsProgressWindow(call->hwnd)) {
      if (call->message == WM_INITDIALOG) calls.push_back("created");
      if (call->message == WM_SHOWWINDOW && call->wParam) calls.push_back("shown");
      if (call->message == WM_DESTROY) calls.push_back("destroyed");
    } else if (IsProgressWindow(::GetParent(call->hwnd))) {
      if (call->message == WM_SETTEXT) calls.push_back(reinterpret_cast<const char*>(call->lParam));
      if (call->message == PBM_SETPOS) calls.push_back(std::to_string(call->wParam));
    }
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

std::string DataFile(const std::string& name) { return std::string(MIREL_TEST_DATA_DIR) + "/" + name; }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string FreshTempPath(const std::string& name) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "mirel-test-" + name;
  ::DeleteFileA(path.c_str());
  return path;
}

bool CanReserveAddressSpace(std::size_t bytes) {
  void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
  if (block == nullptr) return false;
  ::VirtualFree(block, 0, MEM_RELEASE);
  return true;
}

}  // namespace apptest
