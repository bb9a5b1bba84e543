/*
 * Lets tests operate the running program through messages, queued input and hooks, and read back
 * what its windows show. Sent commands take effect before the call returns, while posted keys and
 * SendInput events wait until PumpMessages runs. A modal dialog holds the test thread in its own
 * loop, so a DialogResponder must exist before the command that opens one. The responder and the
 * progress recorder each reach their callbacks through a global pointer, so only one object of
 * each kind can live at a time. The remaining helpers deal with files, the .html association and
 * address space.
 */
#include "WindowDriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Mirel.h"
#include "MirelView.h"
#include "framework/DocTemplate.h"
#include "framework/FrameWnd.h"
#include "Utf8.h"
#include "resource.h"

namespace apptest {

CFrameWnd& MainFrame() { return *theApp.GetDocTemplate()->GetFrame(); }

// Needs the frame's active view to be a CMirelView, as the result of the cast is dereferenced at
// once.
CMirelView& View() { return *dynamic_cast<CMirelView*>(MainFrame().GetActiveView()); }

void PumpMessages() {
  MSG msg{};
  // Peeking returns as soon as the queue is empty, so this never waits for messages still to come.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message taken here, such as an accelerator key, must not be dispatched as well, or it
    // would act twice.
    if (theApp.m_pMainWnd != nullptr && theApp.m_pMainWnd->PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void ClickButton(int nID) {
  HWND hButton = ::GetDlgItem(View().m_hWnd, nID);
  ::SendMessageA(View().m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

void StartAfresh() {
  ::SendMessageA(::GetDlgItem(View().m_hWnd, IDC_INPUT), EM_SETMODIFY, FALSE, 0);
  ClickButton(IDC_NEW_DATA);
}

void SendCommand(UINT nID) { ::SendMessageA(MainFrame().m_hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

// The key is posted rather than sent, so that it passes through PreTranslateMessage in
// PumpMessages. In the key-up message, the two top bits say that the key was down and is being
// released.
void PressKey(HWND hTarget, UINT vk, bool ctrl, bool shift) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  // The high bit, 0x80, marks a key as down in this thread's key table, where handlers look for
  // the modifiers.
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  ::SetKeyboardState(keys);
  ::PostMessageA(hTarget, WM_KEYDOWN, vk, 1);
  ::PostMessageA(hTarget, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
  // The messages must be handled before the modifiers are released below, or the handlers would
  // see a plain key.
  PumpMessages();
  keys[VK_CONTROL] = 0;
  keys[VK_SHIFT] = 0;
  ::SetKeyboardState(keys);
}

namespace {

// Returns void because ASSERT_EQ can only be used in such a function. SendInput reports how many
// events it queued, and fewer means some were blocked.
void SendInputs(std::vector<INPUT> inputs) {
  ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

INPUT KeyInput(UINT vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags, int wheel = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  // A negative turn keeps its bits through the cast: one notch towards the user is -120, passed as
  // 0xFFFFFF88.
  input.mi.mouseData = static_cast<DWORD>(wheel);
  return input;
}

POINT Middle(HWND hWnd) {
  RECT rect{};
  ::GetWindowRect(hWnd, &rect);
  // Screen coordinates, as SetCursorPos expects: edges at 100 and 300 give 200.
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace

// Modifiers go down before the key and come up after it in reverse order. Ctrl+Shift+key queues
// six events: Ctrl down, Shift down, key down, key up, Shift up, Ctrl up.
void SendKey(UINT vk, bool ctrl, bool shift) {
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  SendInputs(inputs);
}

void SendClickAt(POINT screenPoint) {
  ::SetCursorPos(screenPoint.x, screenPoint.y);
  // The events carry no position and act where the pointer is, so the pointer has to be moved
  // first.
  SendInputs({MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)});
}

void SendClick(HWND hWnd) { SendClickAt(Middle(hWnd)); }

void SendWheel(POINT screenPoint, int notches) {
  ::SetCursorPos(screenPoint.x, screenPoint.y);
  SendInputs({MouseInput(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA)});
}

std::string WindowText(HWND hWnd) { return CWindow(hWnd).GetWindowText(); }

std::string CaptionText(HWND hWnd) {
  wchar_t text[512] = {};
  // Copies at most 511 characters and the terminator; a length of 0 gives an empty string.
  const int length = ::InternalGetWindowText(hWnd, text, 512);
  return Utf8FromWide({text, static_cast<std::size_t>(length)});
}

namespace {

// The text of a window of a Unicode dialog (file dialogs, message boxes), in UTF-8.
std::string WideWindowText(HWND hWnd) {
  // One extra place holds the terminator. The string is then cut to the count really copied, since
  // the length reported beforehand may be too large.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

}  // namespace

std::string PaneText(int nID) { return WindowText(::GetDlgItem(View().m_hWnd, nID)); }

void SetPaneText(int nID, const std::string& text) { ::SetWindowTextA(::GetDlgItem(View().m_hWnd, nID), text.c_str()); }

namespace {

struct WindowSearch {
  // Only a reference, valid because the enumeration ends before the caller's function object goes
  // away.
  const std::function<bool(HWND)>& accept;
  HWND found;
};

BOOL CALLBACK StopAtAcceptedWindow(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  // TRUE goes on to the next window and FALSE ends the enumeration, so found holds the first
  // match.
  if (!search->accept(hWnd)) return TRUE;
  search->found = hWnd;
  return FALSE;
}

BOOL CALLBACK AppendStaticText(HWND hChild, LPARAM lParam) {
  char className[16] = {};
  ::GetClassNameA(hChild, className, sizeof className);
  // Texts are joined in enumeration order with nothing between them; controls of other classes,
  // such as buttons, are passed over.
  if (::lstrcmpiA(className, "Static") == 0) *reinterpret_cast<std::string*>(lParam) += WideWindowText(hChild);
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

// A timer procedure is given no pointer of the caller's, so OnTimer finds its responder here.
DialogResponder* g_pResponder = nullptr;

// The enabled, visible dialog box of this thread that has not been answered yet.
HWND FindOpenDialog(const std::set<HWND>& answered) {
  return FindThreadWindowWhere([&answered](HWND hWnd) {
    char className[16] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    // "#32770" is the system's class for dialog boxes. A dialog disabled by another one on top of
    // it is skipped, and the answered set keeps out one that has its answer but has not closed
    // yet.
    return std::string(className) == "#32770" && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) &&
           answered.count(hWnd) == 0;
  });
}

}  // namespace

DialogResponder::DialogResponder(std::vector<Action> actions) : m_actions(std::move(actions)) {
  g_pResponder = this;
  // A timer without a window gets its identifier from the system, and the destructor needs that
  // value to stop it.
  m_nTimer = ::SetTimer(nullptr, 0, 20, OnTimer);
}

DialogResponder::~DialogResponder() {
  ::KillTimer(nullptr, m_nTimer);
  g_pResponder = nullptr;
}

void CALLBACK DialogResponder::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  DialogResponder* self = g_pResponder;
  // A tick already queued when the timer is killed may still arrive, after the pointer was
  // cleared. Dialogs beyond the last action are left alone.
  if (self == nullptr || self->m_nNext >= self->m_actions.size()) return;
  HWND hDialog = FindOpenDialog(self->m_answered);
  // No action is used up while no dialog is open; the next tick looks again.
  if (hDialog == nullptr) return;
  // The dialog is noted and the index moved on before the action runs, so a tick arriving while
  // the action handles messages cannot answer the same dialog twice.
  self->m_answered.insert(hDialog);
  self->m_actions[self->m_nNext++](hDialog);
}

DialogResponder::Action PressButton(int nID) {
  // Posting lets the timer procedure return before the dialog handles the click and closes.
  return [nID](HWND hDialog) {
    ::PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
  };
}

namespace {

HWND FileNameField(HWND hDialog) {
  constexpr int kFileNameCombo = 0x47c;  // the name field of the common file dialogs
  constexpr int kFileNameEdit = 0x480;
  HWND hName = ::GetDlgItem(hDialog, kFileNameCombo);
  return hName != nullptr ? hName : ::GetDlgItem(hDialog, kFileNameEdit);
}

}  // namespace

DialogResponder::Action ChooseFile(const std::string& path) {
  // The path is captured by copy, since the action runs long after this function has returned.
  return [path](HWND hDialog) {
    ::SetWindowTextW(FileNameField(hDialog), WideFromUtf8(path).c_str());
    PressButton(IDOK)(hDialog);
  };
}

std::string FileDialogName(HWND hDialog) { return WideWindowText(FileNameField(hDialog)); }

DialogResponder::Action ReadMessageBox(std::string& text, std::string& caption, int nID) {
  // Both strings are captured by reference and must outlive the responder that holds this action.
  return [&text, &caption, nID](HWND hDialog) {
    caption = WideWindowText(hDialog);
    // AppendStaticText only adds to the string, so text from an earlier box has to go first.
    text.clear();
    ::EnumChildWindows(hDialog, AppendStaticText, reinterpret_cast<LPARAM>(&text));
    PressButton(nID)(hDialog);
  };
}

namespace {
ProgressRecorder* g_pRecorder = nullptr;

// Reads the caption without sending a message, which would come back through the hook.
bool IsProgressWindow(HWND hWnd) {
  wchar_t caption[16] = {};
  // The buffer takes 15 characters, more than the 10 of "Processing", so a longer caption that
  // begins the same way still differs.
  return hWnd != nullptr && ::InternalGetWindowText(hWnd, caption, 16) > 0 && std::wstring(caption) == L"Processing";
}
}  // namespace

ProgressRecorder::ProgressRecorder(std::function<void()> whenShown) : m_whenShown(std::move(whenShown)) {
  g_pRecorder = this;
  // Limited to this thread, the hook sees messages that are sent, before the window procedure gets
  // them; posted messages do not pass through it.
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
      if (call->message == WM_SHOWWINDOW && call->wParam) {
        calls.push_back("shown");
        // Runs inside the hook, before the window itself has handled the message.
        if (g_pRecorder->m_whenShown) g_pRecorder->m_whenShown();
      }
      if (call->message == WM_DESTROY) calls.push_back("destroyed");
    } else if (IsProgressWindow(::GetParent(call->hwnd))) {
      // Stage texts and bar positions go to the window's child controls, so these are recognised
      // by their parent.
      if (call->message == WM_SETTEXT) calls.push_back(reinterpret_cast<const char*>(call->lParam));
      if (call->message == PBM_SETPOS) calls.push_back(std::to_string(call->wParam));
    }
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

namespace {
constexpr wchar_t kStandInClass[] = L"MirelTest.BrowserStandIn";
constexpr wchar_t kHtmlExtension[] = L".html";

void SetClassesText(const std::wstring& key, const std::wstring& value) {
  // REG_SZ data is measured in bytes with the terminator included: ".html" takes (5 + 1) * 2 = 12.
  ASSERT_EQ(::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}
}  // namespace

BrowserStandIn::BrowserStandIn(const std::string& program) : m_strRecord(FreshTempPath("opened-page.txt")) {
  wchar_t former[MAX_PATH] = {};
  DWORD size = sizeof former;
  // The former class must be read before .html is redirected below, or the destructor could not
  // restore it.
  m_bHadClass = ::RegGetValueW(HKEY_CLASSES_ROOT, kHtmlExtension, nullptr, RRF_RT_REG_SZ, nullptr, former, &size) ==
                ERROR_SUCCESS;
  m_strFormerClass = former;
  wchar_t system[MAX_PATH] = {};
  ::GetSystemDirectoryW(system, MAX_PATH);
  // The class gets its command before .html points to it. Without a program, cmd echoes the page's
  // path into the record file; with one, this command writes no record.
  SetClassesText(std::wstring(kStandInClass) + L"\\shell\\open\\command",
                 program.empty() ? std::wstring(system) + L"\\cmd.exe /c echo %1> \"" + WideFromUtf8(m_strRecord) + L"\""
                                 : L"\"" + WideFromUtf8(program) + L"\" \"%1\"");
  SetClassesText(kHtmlExtension, kStandInClass);
}

BrowserStandIn::~BrowserStandIn() {
  // An association that did not exist before is removed rather than left behind empty.
  if (m_bHadClass) {
    SetClassesText(kHtmlExtension, m_strFormerClass);
  } else {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kHtmlExtension);
  }
  ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kStandInClass);
  ::DeleteFileW(WideFromUtf8(m_strRecord).c_str());
}

std::string BrowserStandIn::OpenedPage() const {
  std::string opened;
  // The shell starts the command in another process, so the record may appear late: up to 100
  // reads with 99 pauses of 100 ms, about ten seconds.
  for (int wait = 0; wait < 100 && opened.empty(); ++wait) {
    if (wait > 0) ::Sleep(100);
    opened = ReadFileBytes(m_strRecord);
  }
  // The command line's quotes and the line end that echo adds.
  const std::size_t first = opened.find_first_not_of("\" ");
  const std::size_t last = opened.find_last_not_of("\" \r\n");
  // For "C:\a.html" in quotes with a line end, first is 1 and last is 9, which leaves the nine
  // characters of the path.
  return first == std::string::npos ? std::string() : opened.substr(first, last - first + 1);
}

std::string DataFile(const std::string& name) { return std::string(MIREL_TEST_DATA_DIR) + "/" + name; }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(std::filesystem::path(WideFromUtf8(path)), std::ios::binary);
  // A file that cannot be opened reads as an empty string, which OpenedPage takes as not written
  // yet.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(std::filesystem::path(WideFromUtf8(path)), std::ios::binary | std::ios::trunc);
  file << bytes;
}

bool FileExists(const std::string& path) {
  return ::GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FreshTempPath(const std::string& name) {
  wchar_t folder[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, folder);
  // GetTempPathW ends the folder with a backslash. The same name gives the same path again, so
  // tests need different names for files they use together.
  const std::string path = Utf8FromWide(folder) + "mirel-test-" + name;
  ::DeleteFileW(WideFromUtf8(path).c_str());
  return path;
}

bool OutsideTheCodePage(const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  // The conversion below writes no output and only reports whether a default character was needed.
  // Best-fit matches are turned off, so a lookalike letter does not count as present.
  BOOL defaultUsed = FALSE;
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                        &defaultUsed);
  return defaultUsed != FALSE;
}

bool CanReserveAddressSpace(std::size_t bytes) {
  // Reserving takes address space without committing memory, so this asks for one unbroken free
  // range of that size.
  void* block = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
  if (block == nullptr) return false;
  ::VirtualFree(block, 0, MEM_RELEASE);
  return true;
}

}  // namespace apptest
