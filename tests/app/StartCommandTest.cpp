// The Start command on the form: the analysis, its progress window and how
// each outcome leaves the panes and the Start button.
#include <gtest/gtest.h>

#include "MirelView.h"
#include "WindowDriver.h"
#include "engine/AnalysisRun.h"
#include "resource.h"

namespace apptest {
namespace {

class StartCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    View().m_runLimits = {};
    ClickButton(IDC_NEW_DATA);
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
  const bool created = !recorder.calls.empty() && recorder.calls.front() == "created";
  EXPECT_EQ(created, c.progressShown);
  if (created) {
    EXPECT_EQ(recorder.calls.back(), "destroyed");
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, OutOfMemoryTest,
                         testing::Values(OutOfMemoryCase{"RegionSearch", 100, false},
                                         OutOfMemoryCase{"UnitAlignment", 1000, true}),
                         [](const testing::TestParamInfo<OutOfMemoryCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace apptest
