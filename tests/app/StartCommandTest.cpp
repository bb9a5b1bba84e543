// The Start command on the form: the analysis, its progress window and how
// each outcome leaves the panes and the Start button.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "MirelView.h"
#include "WindowDriver.h"
#include "mirel/Analysis.h"
#include "resource.h"

namespace apptest {
namespace {

class StartCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    View().m_runLimits = {};
    StartAfresh();
  }
  void TearDown() override { View().m_runLimits = {}; }

  // A report from an earlier run, in the output text and its pane.
  static const std::string& ShowEarlierOutput() {
    static const std::string earlier = "an earlier report\nof two lines";
    View().m_strOutput = earlier;
    View().UpdateData(FALSE);
    return earlier;
  }

  static bool StartEnabled() { return ::IsWindowEnabled(::GetDlgItem(View().m_hWnd, IDC_START)) != FALSE; }

  // Presses Start on a run that must end short of memory and checks how the
  // form comes out of it: the message, the earlier output kept, Start enabled,
  // no progress window. Gives what the progress window was told.
  static std::vector<std::string> StartRunningOutOfMemory(const std::string& earlier) {
    std::string text, caption;
    ProgressRecorder recorder;
    {
      DialogResponder responder({ReadMessageBox(text, caption)});
      ClickButton(IDC_START);
      EXPECT_EQ(responder.Answered(), 1u);
    }
    EXPECT_EQ(text, "Out of memory.");
    EXPECT_EQ(caption, "Mirel");
    EXPECT_EQ(PaneText(IDC_OUTPUT), earlier);
    EXPECT_EQ(View().m_strOutput, earlier);
    EXPECT_TRUE(StartEnabled());
    EXPECT_EQ(FindThreadWindow("Processing"), nullptr);
    return recorder.calls;
  }
};

// The sink calls that the engine itself makes for this input with the default settings.
std::vector<std::string> EngineProgress(const std::string& input) {
  struct Sink final : mirel::ProgressSink {
    std::vector<std::string> calls;
    void SetStageText(const std::string& text) override { calls.push_back(text); }
    void SetPercent(std::int32_t value) override { calls.push_back(std::to_string(value)); }
  } sink;
  std::string output;
  mirel::AnalysisRun(input, mirel::AnalysisSettings(), output, sink);
  return sink.calls;
}

TEST_F(StartCommandTest, WorkedExampleShowsTheReportByteForByte) {
  const std::string report = ReadFileBytes(DataFile("worked-example.report"));
  ASSERT_FALSE(report.empty());
  SetPaneText(IDC_INPUT, ReadFileBytes(DataFile("worked-example.txt")));

  ClickButton(IDC_START);

  EXPECT_EQ(PaneText(IDC_OUTPUT), report);
  EXPECT_EQ(View().m_strOutput, report);
  EXPECT_TRUE(StartEnabled());
  EXPECT_EQ(FindThreadWindow("Processing"), nullptr);
}

TEST_F(StartCommandTest, ProgressWindowShowsEverySinkCallOfTheRun) {
  SetPaneText(IDC_INPUT, "acg");
  std::vector<std::string> expected = EngineProgress("acg");
  ASSERT_GE(expected.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + 7),
            (std::vector<std::string>{"Search Local Alignment", "0", "25", "50", "75", "0",
                                      "Search Partitions of Subsequence"}));
  expected.insert(expected.begin() + 1, "shown");
  expected.insert(expected.begin(), "created");
  expected.push_back("destroyed");

  // A second run makes its own window and shows nothing of the first.
  for (int run = 0; run < 2; ++run) {
    ProgressRecorder recorder;
    ClickButton(IDC_START);
    EXPECT_EQ(recorder.calls, expected) << "run " << run;
    EXPECT_EQ(FindThreadWindow("Processing"), nullptr);
    EXPECT_TRUE(StartEnabled());
  }
}

struct UnfinishedRunCase {
  const char* name;
  const char* input;
  const char* outputAfter;  // null: the output pane keeps its text
};

class UnfinishedRunTest : public StartCommandTest, public testing::WithParamInterface<UnfinishedRunCase> {};

TEST_P(UnfinishedRunTest, NoProgressWindowAndStartEnabledAgain) {
  const UnfinishedRunCase& c = GetParam();
  const std::string& earlier = ShowEarlierOutput();
  SetPaneText(IDC_INPUT, c.input);

  ProgressRecorder recorder;
  ClickButton(IDC_START);

  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(PaneText(IDC_OUTPUT), c.outputAfter != nullptr ? c.outputAfter : earlier);
  EXPECT_EQ(PaneText(IDC_INPUT), c.input);
  EXPECT_TRUE(StartEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnfinishedRunTest,
    testing::Values(
        UnfinishedRunCase{"InvalidDna", "acgtn",
                          "INVALID INPUT DATA! \nFor DNA sequences,\n a, t, c, g  or  A, T, C, G are acceptable "
                          "characters! \n Numbers are also acceptable for notation."},
        UnfinishedRunCase{"Empty", "", nullptr},
        UnfinishedRunCase{"DigitsAndWhiteSpace", "12 34\r\n\t56", nullptr}),
    [](const testing::TestParamInfo<UnfinishedRunCase>& info) { return std::string(info.param.name); });

struct OutOfMemoryCase {
  const char* name;
  std::size_t maxBufferBytes;
  bool progressShown;
};

class OutOfMemoryTest : public StartCommandTest, public testing::WithParamInterface<OutOfMemoryCase> {};

// Stage 1 of the worked example takes 216 bytes a buffer, stage 2 2,500.
TEST_P(OutOfMemoryTest, ShowsTheMessageAndKeepsTheOutput) {
  const OutOfMemoryCase& c = GetParam();
  const std::string& earlier = ShowEarlierOutput();
  SetPaneText(IDC_INPUT, ReadFileBytes(DataFile("worked-example.txt")));
  View().m_runLimits.maxBufferBytes = c.maxBufferBytes;

  const std::vector<std::string> calls = StartRunningOutOfMemory(earlier);

  const bool created = !calls.empty() && calls.front() == "created";
  EXPECT_EQ(created, c.progressShown);
  if (created) {
    EXPECT_EQ(calls.back(), "destroyed");
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, OutOfMemoryTest,
                         testing::Values(OutOfMemoryCase{"RegionSearch", 100, false},
                                         OutOfMemoryCase{"UnitAlignment", 1000, true}),
                         [](const testing::TestParamInfo<OutOfMemoryCase>& info) {
                           return std::string(info.param.name);
                         });

// A run and how it ends.
struct RunCase {
  const char* name;
  const char* input;  // null: the worked example
  std::size_t maxBufferBytes;
  bool outOfMemory;  // the message box follows the run
};

const RunCase kRunCases[] = {
    {"Completed", nullptr, std::numeric_limits<std::size_t>::max(), false},
    {"InvalidInput", "acgtn", std::numeric_limits<std::size_t>::max(), false},
    {"Empty", "", std::numeric_limits<std::size_t>::max(), false},
    {"OutOfMemory", nullptr, 1000, true},
};

class FocusAfterRunTest : public StartCommandTest,
                          public testing::WithParamInterface<std::tuple<RunCase, bool>> {};

// Start pressed with Space or the mouse is disabled while the focus is on it;
// after the run, whatever its outcome, the focus is on Start again and the
// keyboard goes on from there.
TEST_P(FocusAfterRunTest, ReturnsToStart) {
  const auto& [c, byKey] = GetParam();
  SetPaneText(IDC_INPUT, c.input != nullptr ? c.input : ReadFileBytes(DataFile("worked-example.txt")));
  View().m_runLimits.maxBufferBytes = c.maxBufferBytes;
  HWND hStart = ::GetDlgItem(View().m_hWnd, IDC_START);
  std::string text, caption;
  {
    DialogResponder responder(c.outOfMemory ? std::vector{ReadMessageBox(text, caption)}
                                            : std::vector<DialogResponder::Action>{});
    if (byKey) {
      View().GotoDlgCtrl(CWindow(hStart));
      SendKey(VK_SPACE);
    } else {
      SendClick(hStart);
    }
    PumpMessages();
    EXPECT_EQ(responder.Answered(), c.outOfMemory ? 1u : 0u);
  }
  EXPECT_EQ(text, c.outOfMemory ? "Out of memory." : "");
  EXPECT_TRUE(StartEnabled());
  EXPECT_EQ(::GetFocus(), hStart);

  SendKey(VK_TAB);
  PumpMessages();
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(View().m_hWnd, IDC_SAVE_OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Runs, FocusAfterRunTest, testing::Combine(testing::ValuesIn(kRunCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<RunCase, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "BySpace" : "ByMouse");
                         });

// Clicks and keys made while a run holds the window reached a window that
// could not take them: they are dropped, not replayed once Start is enabled.
// Space would start Start again, a click on New Data would wipe the report.
TEST_F(StartCommandTest, InputDuringTheRunIsDiscarded) {
  const std::string report = ReadFileBytes(DataFile("worked-example.report"));
  const std::string input = ReadFileBytes(DataFile("worked-example.txt"));
  SetPaneText(IDC_INPUT, input);
  HWND hStart = ::GetDlgItem(View().m_hWnd, IDC_START);
  HWND hNewData = ::GetDlgItem(View().m_hWnd, IDC_NEW_DATA);
  int duringRuns = 0;
  ProgressRecorder recorder([&] {
    ++duringRuns;
    SendClick(hStart);
    SendKey(VK_SPACE);
    SendKey('G');
    SendClick(hNewData);
  });

  SendClick(hStart);
  PumpMessages();

  EXPECT_EQ(duringRuns, 1) << "one run only";
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "created"), 1);
  EXPECT_EQ(PaneText(IDC_OUTPUT), report);
  EXPECT_EQ(PaneText(IDC_INPUT), input);
  EXPECT_TRUE(StartEnabled());
  EXPECT_EQ(::GetFocus(), hStart);

  // Input made after the run acts as ever.
  SendClick(hNewData);
  PumpMessages();
  EXPECT_EQ(PaneText(IDC_OUTPUT), "");
}

// A perfect repeat of a 10-letter unit, 60 letters a line (the input pane
// wraps one very long line slowly under Wine).
std::string PerfectRepeat(std::size_t residues) {
  std::string text;
  for (std::size_t i = 0; i < residues; ++i) {
    text += "acgtgcatta"[i % 10];
    if (i % 60 == 59) text += "\r\n";
  }
  return text;
}

// Runs only in the ctest entry that starts the tests under an address-space
// limit (see CMakeLists.txt): the region's move table, about m * m / 8 bytes
// for a region of m residues, then cannot be had, while the region search,
// whose memory grows with the sequence, still runs.
class AddressSpaceLimitStartTest : public StartCommandTest {};

TEST_F(AddressSpaceLimitStartTest, RegionTooLargeForMemoryShowsOutOfMemoryAndKeepsTheWindowUsable) {
  constexpr std::size_t kResidues = 150'000;
  constexpr std::size_t kTableBytes = kResidues * kResidues / 8;
  ASSERT_FALSE(CanReserveAddressSpace(kTableBytes)) << "run under the address-space limit";

  const std::string& earlier = ShowEarlierOutput();
  const std::string input = PerfectRepeat(kResidues);
  SetPaneText(IDC_INPUT, input);

  const std::vector<std::string> calls = StartRunningOutOfMemory(earlier);

  EXPECT_TRUE(PaneText(IDC_INPUT) == input);  // not EXPECT_EQ: no 150,000-letter message
  EXPECT_TRUE(View().m_strInput == input);
  // The region search ran in its window; the unit alignment never began.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Search Local Alignment"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Search Partitions of Subsequence"), 0);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "destroyed");

  // The window still works: typing reaches the input pane, and a small run reports.
  HWND hInput = ::GetDlgItem(View().m_hWnd, IDC_INPUT);
  ::SetFocus(hInput);
  ::SendMessageA(hInput, EM_SETSEL, 0, -1);
  PressKey(hInput, 'G', false, false);
  PressKey(hInput, 'A', false, false);
  EXPECT_EQ(PaneText(IDC_INPUT), "ga");
  SetPaneText(IDC_INPUT, ReadFileBytes(DataFile("worked-example.txt")));
  ClickButton(IDC_START);
  EXPECT_EQ(PaneText(IDC_OUTPUT), ReadFileBytes(DataFile("worked-example.report")));
}

}  // namespace
}  // namespace apptest
