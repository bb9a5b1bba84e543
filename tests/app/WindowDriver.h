#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class CFrameWnd;
class CMirelView;

// Drives the program's real windows from the test thread, which is the
// program's own user-interface thread.
namespace apptest {

CFrameWnd& MainFrame();
CMirelView& View();

// Handles every message waiting for this thread as the program's loop does,
// the frame's accelerators included.
void PumpMessages();

// A click on a form button, as the button itself reports it.
void ClickButton(int nID);
// New Data, with what earlier tests typed into the input pane counted as not
// typed, so that no question about discarding it comes.
void StartAfresh();
// A command from the menu or an accelerator, as the frame receives it.
void SendCommand(UINT nID);
// A key pressed with Ctrl and/or Shift held, through the message loop.
void PressKey(HWND hTarget, UINT vk, bool ctrl, bool shift);

// Real input, as the keyboard and mouse give it: queued for the window that
// the system picks (the focus, the window under the pointer); PumpMessages
// handles it.
void SendKey(UINT vk, bool ctrl = false, bool shift = false);
void SendClick(HWND hWnd);  // at the window's middle
void SendClickAt(POINT screenPoint);
void SendWheel(POINT screenPoint, int notches);  // positive: away from the user

std::string WindowText(HWND hWnd);
// A top-level window's own text as it is kept, in UTF-8: any character, and
// no message to the window (which an ANSI window would answer in its code page).
std::string CaptionText(HWND hWnd);
std::string PaneText(int nID);
void SetPaneText(int nID, const std::string& text);

// The first top-level window of this thread that accept takes, or null.
HWND FindThreadWindowWhere(const std::function<bool(HWND)>& accept);
// A top-level window of this thread with this caption, or null.
HWND FindThreadWindow(const std::string& caption);

// Answers the modal dialogs (message boxes, file dialogs) that the code under
// test opens: one action per dialog, in order, run from a timer that the
// dialogs' own message loops dispatch.
class DialogResponder {
 public:
  using Action = std::function<void(HWND dialog)>;

  explicit DialogResponder(std::vector<Action> actions);
  ~DialogResponder();
  DialogResponder(const DialogResponder&) = delete;
  DialogResponder& operator=(const DialogResponder&) = delete;

  std::size_t Answered() const { return m_nNext; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

  std::vector<Action> m_actions;
  std::size_t m_nNext = 0;
  std::set<HWND> m_answered;
  UINT_PTR m_nTimer = 0;
};

DialogResponder::Action PressButton(int nID);
// Types the path (UTF-8) into a file dialog's name field and presses its OK button.
DialogResponder::Action ChooseFile(const std::string& path);
// A file dialog's name field as it opened, in UTF-8.
std::string FileDialogName(HWND hDialog);
// Notes a message box's text and caption (UTF-8), then presses OK (or the button nID).
DialogResponder::Action ReadMessageBox(std::string& text, std::string& caption, int nID = IDOK);

// What the progress window is told while it lives, as the engine's sink
// calls read ("created" when its window is made, stage texts as they are,
// bar positions as numbers, "shown" when it becomes visible, "destroyed").
// whenShown runs each time the window becomes visible: during the run.
class ProgressRecorder {
 public:
  explicit ProgressRecorder(std::function<void()> whenShown = {});
  ~ProgressRecorder();
  ProgressRecorder(const ProgressRecorder&) = delete;
  ProgressRecorder& operator=(const ProgressRecorder&) = delete;

  std::vector<std::string> calls;

 private:
  static LRESULT CALLBACK OnCallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
  std::function<void()> m_whenShown;
  HHOOK m_hHook;
};

// Stands in for the user's browser while it lives: the shell then opens
// .html files with a command that writes the file's path to a file. The
// association goes where Wine's shell reads it, the machine's classes.
class BrowserStandIn {
 public:
  // With a program named, the association starts that program instead.
  explicit BrowserStandIn(const std::string& program = {});
  ~BrowserStandIn();
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;

  // The path of the page opened since, waited for a few seconds; empty when none was.
  std::string OpenedPage() const;

 private:
  std::string m_strRecord;
  std::wstring m_strFormerClass;  // what .html was associated with, if anything
  bool m_bHadClass = false;
};

// Files are named in UTF-8, as the program names them.
std::string DataFile(const std::string& name);  // from tests/data
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// A path in the system's temporary folder; the file is removed first.
std::string FreshTempPath(const std::string& name);
// Whether the system's ANSI code page lacks some character of the text:
// names that only the wide functions can reach.
bool OutsideTheCodePage(const std::string& text);

// Whether this process can still be given a block of this many bytes.
bool CanReserveAddressSpace(std::size_t bytes);

}  // namespace apptest
