#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A program started by a test as a second process, and its windows seen
// from outside, as another program sees them.
namespace apptest {

constexpr DWORD kChildWaitMs = 15000;

// The text in double quotes, as command lines and the registry write paths.
std::string Quoted(const std::string& text);
// The path with backslashes, as Windows writes it.
std::string WindowsPath(std::string path);
// Another process's window text, whole (the system passes WM_GETTEXT across
// processes).
std::string RemoteText(HWND hWnd);

// What a console program writes to its standard output, run to its end
// with its arguments in UTF-8; its standard error is not kept.
std::string CommandOutput(const std::string& program, const std::string& arguments);

// Started with its arguments in UTF-8 and waited for until it is idle; ended
// by the test if it is still running.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::string& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return m_started; }
  // The exit code, or STILL_ACTIVE when it did not end in time.
  DWORD WaitForExit() const;
  // Its visible top-level windows.
  std::vector<HWND> Windows() const;

 private:
  PROCESS_INFORMATION m_info{};
  bool m_started = false;
};

}  // namespace apptest
