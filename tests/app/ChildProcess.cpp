/*
 * Starts second processes and examines them from outside. The ChildProcess constructor waits until
 * the program is idle, so that Windows can then find its windows by process ID and RemoteText can
 * read them; WaitForExit fetches the exit code, and the destructor ends a program that still runs.
 * CommandOutput goes its own way and collects a console program's output through a pipe. Command
 * lines are put together in UTF-8 and converted to UTF-16 for CreateProcessW.
 */
#include "ChildProcess.h"

#include <algorithm>

#include "Utf8.h"

namespace apptest {
namespace {

struct ProcessWindows {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleWindow(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<ProcessWindows*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hWnd, &pid);
  if (pid == search->pid && ::IsWindowVisible(hWnd)) search->found.push_back(hWnd);
  // TRUE asks for the next window; FALSE would end the enumeration here.
  return TRUE;
}

}  // namespace

std::string Quoted(const std::string& text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

std::string WindowsPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string RemoteText(HWND hWnd) {
  DWORD_PTR length = 0;
  ::SendMessageTimeoutA(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kChildWaitMs, &length);
  // One character more than the length, for the terminating zero that WM_GETTEXT writes.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutA(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        kChildWaitMs, &copied);
  // Drops that zero. The text can change between the two messages, so the shorter of the two
  // counts is taken.
  text.resize(std::min<std::size_t>(copied, length));
  return text;
}

std::string CommandOutput(const std::string& program, const std::string& arguments) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE hRead = nullptr, hWrite = nullptr;
  if (!::CreatePipe(&hRead, &hWrite, &inheritable, 0)) return {};
  ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
  // A string of its own, since CreateProcessW may write into the command line it is given.
  std::wstring commandLine = WideFromUtf8(Quoted(program) + " " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = hWrite;
  PROCESS_INFORMATION info{};
  const bool started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                        nullptr, &startup, &info) != FALSE;
  ::CloseHandle(hWrite);  // the pipe ends when the child's end is closed too
  std::string output;
  char buffer[4096];
  DWORD read = 0;
  while (started && ::ReadFile(hRead, buffer, sizeof buffer, &read, nullptr) && read > 0) output.append(buffer, read);
  ::CloseHandle(hRead);
  // Waited for only after the pipe is read to its end: a child facing a full pipe would block and
  // never exit.
  if (started) {
    ::WaitForSingleObject(info.hProcess, kChildWaitMs);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
  }
  return output;
}

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments) {
  std::wstring commandLine = WideFromUtf8(Quoted(program) + " " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  m_started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &m_info) != FALSE;
  if (m_started) ::WaitForInputIdle(m_info.hProcess, kChildWaitMs);
}

ChildProcess::~ChildProcess() {
  if (!m_started) return;
  // A wait of 0 ms only asks whether the process is still running.
  if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(m_info.hProcess, 1);
  ::CloseHandle(m_info.hThread);
  ::CloseHandle(m_info.hProcess);
}

DWORD ChildProcess::WaitForExit() const {
  ::WaitForSingleObject(m_info.hProcess, kChildWaitMs);
  DWORD code = STILL_ACTIVE;
  ::GetExitCodeProcess(m_info.hProcess, &code);
  return code;
}

std::vector<HWND> ChildProcess::Windows() const {
  ProcessWindows search{m_info.dwProcessId, {}};
  ::EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace apptest
