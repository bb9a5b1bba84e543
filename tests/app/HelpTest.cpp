// The Help command: the HTML page beside the program, opened in the user's
// browser, and the message when it is missing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "Mirel.h"
#include "MirelView.h"
#include "WindowDriver.h"
#include "framework/FrameworkIds.h"
#include "framework/WinApp.h"
#include "resource.h"

namespace apptest {
namespace {

// The tests point the program at a page of their own (Mirel.exe's own page
// is tested in AutomationTest.cpp).
class HelpTest : public testing::Test {
 protected:
  void SetUp() override { m_strPage = theApp.m_strHelpFilePath; }
  void TearDown() override { theApp.m_strHelpFilePath = m_strPage; }

  std::string m_strPage;
};

struct HelpCommandCase {
  const char* name;
  void (*issue)();
};

class HelpCommandTest : public HelpTest, public testing::WithParamInterface<HelpCommandCase> {};

TEST_P(HelpCommandTest, OpensThePageInTheBrowser) {
  const std::string page = FreshTempPath("help page.html");
  WriteFileBytes(page, "<!DOCTYPE html><title>Help</title>");
  theApp.m_strHelpFilePath = page;
  BrowserStandIn browser;
  std::string message, caption;
  {
    DialogResponder responder({ReadMessageBox(message, caption)});  // none is expected
    GetParam().issue();
  }
  EXPECT_EQ(message, "");
  EXPECT_EQ(browser.OpenedPage(), page);
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpCommandTest,
                         testing::Values(HelpCommandCase{"HelpButton", [] { ClickButton(ID_HELP_FINDER); }},
                                         HelpCommandCase{"HelpMenuItem", [] { SendCommand(ID_HELP_FINDER); }},
                                         HelpCommandCase{"F1", [] {
                                                           PressKey(::GetDlgItem(View().m_hWnd, IDC_START), VK_F1,
                                                                    false, false);
                                                         }}),
                         [](const testing::TestParamInfo<HelpCommandCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HelpTest, MissingPageGivesAMessageThatNamesIt) {
  const std::string page = FreshTempPath("\u03b1\u03b2\u03b3 missing help.html");
  theApp.m_strHelpFilePath = page;
  BrowserStandIn browser;
  std::string text, caption;
  {
    DialogResponder responder({ReadMessageBox(text, caption)});
    ClickButton(ID_HELP_FINDER);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(text, "Failed to launch help.\n\n" + page + "\n\n" + AfxSystemErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(caption, "Mirel");
}

// Where the browser that .html files open with cannot be started, the
// message gives the system's reason in words, with the page in its place.
TEST_F(HelpTest, BrowserThatCannotStartGivesTheReasonInWords) {
  const std::string page = FreshTempPath("help page.html");
  WriteFileBytes(page, "<!DOCTYPE html><title>Help</title>");
  theApp.m_strHelpFilePath = page;
  const std::string notAProgram = FreshTempPath("not-a-program.exe");
  WriteFileBytes(notAProgram, "plain text, no program");
  BrowserStandIn browser(notAProgram);
  std::string text, caption;
  {
    DialogResponder responder({ReadMessageBox(text, caption)});
    ClickButton(ID_HELP_FINDER);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  const std::string head = "Failed to launch help.\n\n" + page + "\n\n";
  ASSERT_EQ(text.rfind(head, 0), 0u) << text;
  EXPECT_GT(text.size(), head.size()) << "no reason given";
  EXPECT_EQ(text.find("%1"), std::string::npos) << text;
  EXPECT_EQ(caption, "Mirel");
}

// The page that the build puts beside Mirel.exe covers the program.
TEST(HelpPageTest, IsACompletePageBesideMirelExe) {
  const std::string program = MIREL_EXE;
  const std::string page = ReadFileBytes(program.substr(0, program.size() - 4) + ".html");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("<title>Mirel Help</title>"), std::string::npos);
  EXPECT_NE(page.find("</html>"), std::string::npos);
  for (const char* section : {"form", "sequence", "run", "saving", "parameters", "report", "matrix-files",
                              "messages", "keys"}) {
    EXPECT_NE(page.find("<h2 id=\"" + std::string(section) + "\">"), std::string::npos) << section;
  }
  // The report section shows the worked example's report as it is.
  EXPECT_NE(page.find("<pre>" + ReadFileBytes(DataFile("worked-example.report")) + "</pre>"), std::string::npos);
}

}  // namespace
}  // namespace apptest
