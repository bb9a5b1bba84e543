// The desktop program where the installer put it, started as a user starts
// it. Run by tests/windows/installer-test, which installs Mirel into a Wine
// prefix of its own and names the program in MIREL_INSTALLED_PROGRAM; the
// ordinary run of the tests leaves these out.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ChildProcess.h"
#include "WindowDriver.h"
#include "framework/FrameworkIds.h"
#include "resource.h"

namespace apptest {
namespace {

std::string InstalledProgram() {
  const char* program = std::getenv("MIREL_INSTALLED_PROGRAM");
  return program != nullptr ? program : "";
}

// The pane's text once it is not empty, waited for a few seconds.
std::string AwaitText(HWND hPane) {
  std::string text;
  for (int k = 0; k < 150 && text.empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    text = RemoteText(hPane);
  }
  return text;
}

TEST(InstalledProgram, AnalysesTheWorkedExampleAndOpensItsHelpPage) {
  const std::string program = InstalledProgram();
  ASSERT_FALSE(program.empty()) << "MIREL_INSTALLED_PROGRAM names no program";
  BrowserStandIn browser;

  ChildProcess mirel(program, Quoted(DataFile("worked-example.txt")));
  ASSERT_TRUE(mirel.Started());
  const std::vector<HWND> windows = mirel.Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(CaptionText(windows[0]), "worked-example.txt - Brantov");
  HWND hForm = ::GetDlgItem(windows[0], AFX_IDW_PANE_FIRST);
  ::PostMessageA(windows[0], WM_COMMAND, IDC_START, 0);
  EXPECT_EQ(AwaitText(::GetDlgItem(hForm, IDC_OUTPUT)), ReadFileBytes(DataFile("worked-example.report")));

  ::PostMessageA(windows[0], WM_COMMAND, ID_HELP_FINDER, 0);
  EXPECT_EQ(browser.OpenedPage(), WindowsPath(program.substr(0, program.size() - 4) + ".html"));

  ::PostMessageA(windows[0], WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(mirel.WaitForExit(), 0u);
}

}  // namespace
}  // namespace apptest
