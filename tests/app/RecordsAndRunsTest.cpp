// What a run makes of the input pane's text and how it can end: FASTA and
// FASTQ records read as the command reads them, Find Every Repeat and the
// picture against the Windows command's own output, Cancel, and the About
// box's version.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>

#include "ChildProcess.h"
#include "MirelView.h"
#include "WindowDriver.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "framework/StatusBar.h"
#include "Utf8.h"
#include "resource.h"

namespace apptest {
namespace {

std::string ExampleFile(const std::string& name) { return DataFile("../../examples/" + name); }

// Text for people as the Windows command ends its lines, as the output pane's text holds it.
std::string WithLineFeeds(std::string text) {
  std::string result;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    result += text[k];
  }
  return result;
}

std::string CommandReport(const std::string& options, const std::string& file) {
  return WithLineFeeds(CommandOutput(MIREL_COMMAND_EXE, options + " " + Quoted(file)));
}

class RecordsAndRunsTest : public testing::Test {
 protected:
  void SetUp() override {
    View().m_runLimits = {};
    StartAfresh();
  }

  static const std::string& ShowEarlierOutput() {
    static const std::string earlier = "an earlier report\nof two lines";
    View().m_strOutput = earlier;
    View().UpdateData(FALSE);
    return earlier;
  }
};

struct InputCase {
  const char* name;
  std::string input;
  UINT command;             // Start or Find Every Repeat
  const char* commandArgs;  // what the command runs on a file of the input for the same output
};

class InputReadAsTheCommandReadsIt : public RecordsAndRunsTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputReadAsTheCommandReadsIt, GivesTheCommandsReport) {
  const InputCase& c = GetParam();
  const std::string file = FreshTempPath(std::string(c.name) + ".txt");
  WriteFileBytes(file, c.input);
  const std::string expected = CommandReport(c.commandArgs, file);
  ASSERT_FALSE(expected.empty()) << "the command gave nothing";
  SetPaneText(IDC_INPUT, c.input);

  SendCommand(c.command);

  EXPECT_EQ(View().m_strOutput, expected);
  EXPECT_EQ(WithLineFeeds(PaneText(IDC_OUTPUT)), expected);
}

const std::string kWorkedExample = ReadFileBytes(DataFile("worked-example.txt"));
const std::string kThreeRepeats = ReadFileBytes(ExampleFile("three-repeats.fa"));
const std::string kTwoRecords =
    ">worked example\r\n" + kWorkedExample + "\r\n>satellite\r\n" + ReadFileBytes(ExampleFile("satellite.dna"));
const std::string kTwoReads = "@read1\nccgatcgatcgatcgtcgatcgatcc\n+\n" + std::string(26, 'I') +
                              "\n@read2\nacgtacgtacgaacgtacgt\n+\n" + std::string(20, '@') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputReadAsTheCommandReadsIt,
    testing::Values(InputCase{"TwoFastaRecords", kTwoRecords, IDC_START, "--format report"},
                    InputCase{"TwoFastqRecords", kTwoReads, IDC_START, "--format report"},
                    InputCase{"EveryRepeatOfFastaRecords", kTwoRecords, ID_FIND_EVERY_REPEAT, "--all --format report"},
                    InputCase{"EveryRepeatOfAFastaRecord", kThreeRepeats, ID_FIND_EVERY_REPEAT,
                              "--all --format report"},
                    InputCase{"EveryRepeatOfPlainText", kWorkedExample, ID_FIND_EVERY_REPEAT,
                              "--all --format report"}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A single record, FASTA or FASTQ, gives exactly the report of its sequence,
// as if the sequence alone had been typed.
TEST_F(RecordsAndRunsTest, SingleRecordGivesExactlyItsSequencesReport) {
  const std::string report = ReadFileBytes(DataFile("worked-example.report"));
  std::string residues;
  for (char c : kWorkedExample)
    if (c != '\r' && c != '\n') residues += c;
  const std::string fastq = "@worked example\r\n" + residues + "\r\n+\r\n" + std::string(residues.size(), 'I') + "\r\n";
  for (const std::string& input : {"\r\n>worked-example the paper's sequence\r\n" + kWorkedExample, fastq}) {
    StartAfresh();
    SetPaneText(IDC_INPUT, input);
    ClickButton(IDC_START);
    EXPECT_EQ(PaneText(IDC_OUTPUT), report) << input.substr(0, 20);
  }
}

// A record refused among others is said why under its name; the others are reported.
TEST_F(RecordsAndRunsTest, RefusedRecordIsExplainedUnderItsName) {
  SetPaneText(IDC_INPUT, ">bad\r\nacgtn\r\n>good\r\n" + kWorkedExample);
  ClickButton(IDC_START);
  const std::string report = ReadFileBytes(DataFile("worked-example.report"));
  EXPECT_EQ(View().m_strOutput,
            ">bad\nINVALID INPUT DATA! \nFor DNA sequences,\n a, t, c, g  or  A, T, C, G are acceptable characters! "
            "\n Numbers are also acceptable for notation.\nPosition 5 holds 'n'.\n\n>good\n" +
                report + "\n");
}

TEST_F(RecordsAndRunsTest, BrokenFastqSaysSoAndKeepsTheOutput) {
  const std::string& earlier = ShowEarlierOutput();
  SetPaneText(IDC_INPUT, "@r1\r\nacgt\r\n");
  std::string text, caption;
  {
    DialogResponder responder({ReadMessageBox(text, caption)});
    ClickButton(IDC_START);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(text, "The input cannot be analysed:\nthe input, line 1: record r1 has no \"+\" line");
  EXPECT_EQ(PaneText(IDC_OUTPUT), earlier);
}

// The picture of the last run is the command's --plot picture of the same input.
TEST_F(RecordsAndRunsTest, SavedPictureIsTheCommandsPlot) {
  const std::string expected = FreshTempPath("command-plot.svg");
  CommandOutput(MIREL_COMMAND_EXE, "--all --plot " + Quoted(expected) + " " + Quoted(ExampleFile("three-repeats.fa")));
  ASSERT_TRUE(FileExists(expected));
  SetPaneText(IDC_INPUT, kThreeRepeats);
  SendCommand(ID_FIND_EVERY_REPEAT);
  const std::string path = FreshTempPath("picture");
  ::DeleteFileW(WideFromUtf8(path + ".svg").c_str());
  {
    DialogResponder responder({ChooseFile(path)});
    SendCommand(ID_SAVE_PICTURE);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_TRUE(ReadFileBytes(path + ".svg") == ReadFileBytes(expected));  // not EXPECT_EQ: a long picture
  EXPECT_FALSE(FileExists(path));
}

TEST_F(RecordsAndRunsTest, NoPictureBeforeARun) {
  std::string text, caption;
  {
    DialogResponder responder({ReadMessageBox(text, caption)});
    SendCommand(ID_SAVE_PICTURE);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(text, "There is no picture yet: Start or Find Every Repeat draws one.");
}

// Random DNA in lines, long enough that a whole run takes far longer than a cancelled one.
std::string LongSequence() {
  std::string text;
  std::uint32_t state = 7;
  for (int i = 0; i < 600'000; ++i) {
    state = state * 1664525u + 1013904223u;
    text += "acgt"[state >> 30];
    if (i % 60 == 59) text += "\r\n";
  }
  return text;
}

struct CancelCase {
  const char* name;
  void (*cancel)(HWND hProgress);
};

class CancelTest : public RecordsAndRunsTest, public testing::WithParamInterface<CancelCase> {};

// Cancel (or Esc) on the progress window stops the run within a second or
// so; the output keeps what it had, and the status bar says so.
TEST_P(CancelTest, StopsTheRunAndKeepsTheOutput) {
  const std::string& earlier = ShowEarlierOutput();
  SetPaneText(IDC_INPUT, LongSequence());
  std::chrono::steady_clock::time_point cancelled;
  std::vector<std::string> calls;
  {
    ProgressRecorder recorder([&] {
      GetParam().cancel(FindThreadWindow("Processing"));
      cancelled = std::chrono::steady_clock::now();
    });
    ClickButton(IDC_START);
    calls = recorder.calls;
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelled).count();
  EXPECT_LT(seconds, 3.0);
  EXPECT_EQ(PaneText(IDC_OUTPUT), earlier);
  EXPECT_EQ(View().m_strOutput, earlier);
  EXPECT_EQ(MainFrame().GetStatusBar()->GetPaneText(0), "The run was cancelled; the output is as it was.");
  EXPECT_EQ(FindThreadWindow("Processing"), nullptr);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(View().m_hWnd, IDC_START));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "destroyed");

  // The next run starts afresh.
  SetPaneText(IDC_INPUT, kWorkedExample);
  ClickButton(IDC_START);
  EXPECT_EQ(PaneText(IDC_OUTPUT), ReadFileBytes(DataFile("worked-example.report")));
  EXPECT_EQ(MainFrame().GetStatusBar()->GetPaneText(0), "Ready");
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelTest,
                         testing::Values(CancelCase{"EscKey", [](HWND) { SendKey(VK_ESCAPE); }},
                                         CancelCase{"CancelButton",
                                                    [](HWND hProgress) { SendClick(::GetDlgItem(hProgress, IDCANCEL)); }}),
                         [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST(AboutBoxTest, ShowsTheVersionFromTheVersionResourceAndTheLicence) {
  std::string version, licence, caption;
  {
    DialogResponder responder({[&](HWND hDialog) {
      caption = WindowText(hDialog);
      version = WindowText(::GetDlgItem(hDialog, IDC_ABOUT_VERSION));
      licence = WindowText(::GetDlgItem(hDialog, IDC_ABOUT_LICENSE));
      PressButton(IDOK)(hDialog);
    }});
    SendCommand(ID_APP_ABOUT);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(caption, "About Mirel");
  EXPECT_EQ(version, std::string("Mirel version ") + MIREL_VERSION);
  EXPECT_EQ(licence.rfind("MIT License\r\n\r\nCopyright (c) 2026 The Mirel developers\r\n", 0), 0u);
  EXPECT_NE(licence.find("THE SOFTWARE IS PROVIDED \"AS IS\""), std::string::npos);
}

}  // namespace
}  // namespace apptest
