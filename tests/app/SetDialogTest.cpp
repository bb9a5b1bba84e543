// The parameters dialog, opened with "Set Parameters" on the form: its lists
// and fields, the controls each data type enables, the checks of the indel
// score and of the ranges, the matrix file, and what reaches the settings
// after OK and after Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ApplySettings.h"
#include "MirelView.h"
#include "WindowDriver.h"
#include "framework/FrameWnd.h"
#include "mirel/Analysis.h"
#include "resource.h"
#include "tests/common/SameSettings.h"

namespace apptest {
namespace {

using Action = DialogResponder::Action;
using mirel::test::ExpectSameSettings;

HWND Item(HWND hDialog, int nID) { return ::GetDlgItem(hDialog, nID); }
std::string Text(HWND hDialog, int nID) { return WindowText(Item(hDialog, nID)); }
// Replaces the control's whole text and leaves the focus where it was, so a test can fill several
// fields before a focus check sees them.
void Type(HWND hDialog, int nID, const std::string& text) { ::SetDlgItemTextA(hDialog, nID, text.c_str()); }

// A click on a button, or Enter for OK; returns when every box it opened has been answered.
void Press(HWND hDialog, int nID) {
  ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(hDialog, nID)));
}

// An item picked from a drop-down list: the selection, then the list's notification.
void Choose(HWND hDialog, int nID, const std::string& item) {
  // CB_SELECTSTRING searches from the first item when given -1, ignores case and accepts a prefix,
  // so the full item text must be passed to be sure of the choice. It sends the dialog no
  // notification, which is why CBN_SELCHANGE follows by hand. A failed ASSERT returns from this
  // helper alone; the calling test goes on.
  ASSERT_NE(::SendMessageA(Item(hDialog, nID), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(item.c_str())),
            CB_ERR);
  ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(hDialog, nID)));
}

// The index counts from 0 in the list's sorted order; CB_ERR, -1, means that no item is selected.
int Selected(HWND hDialog, int nID) { return static_cast<int>(::SendMessageA(Item(hDialog, nID), CB_GETCURSEL, 0, 0)); }

// Reads the items in the order in which the list shows them, so a comparison with the result
// checks the sorting too.
std::vector<std::string> ListItems(HWND hDialog, int nID) {
  std::vector<std::string> items;
  const auto count = ::SendMessageA(Item(hDialog, nID), CB_GETCOUNT, 0, 0);
  // The comparison is signed so that CB_ERR, -1, from the count gives an empty result instead of
  // an almost endless loop.
  for (WPARAM i = 0; static_cast<LRESULT>(i) < count; ++i) {
    // The length leaves out the terminating null, which CB_GETLBTEXT writes as well; it lands on
    // the string's own terminator.
    std::string item(static_cast<std::size_t>(::SendMessageA(Item(hDialog, nID), CB_GETLBTEXTLEN, i, 0)), '\0');
    ::SendMessageA(Item(hDialog, nID), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    items.push_back(item);
  }
  return items;
}

// Gives the disabled ones among the controls listed here. Comparing the whole set also checks that
// the rest, such as OK, Cancel and the granularity field, are enabled. A control added to the
// dialog has to be added to this list before the tests can notice its state.
std::set<int> DisabledControls(HWND hDialog) {
  std::set<int> disabled;
  for (const int nID : {IDC_DATA_TYPE, IDC_GRANULARITY, IDC_MATCH, IDC_INDEL, IDC_MISMATCH, IDC_MATRIX, IDC_FILE,
                        IDC_MATRIX_FILE, IDOK, IDCANCEL}) {
    if (!::IsWindowEnabled(Item(hDialog, nID))) disabled.insert(nID);
  }
  return disabled;
}

// The control that has the focus; a drop-down list's edit field counts as the list.
int FocusedControl(HWND hDialog) {
  HWND hFocus = ::GetFocus();
  // The edit field of a drop-down list is a child of the list and not of the dialog, so one step
  // up reaches the control that has the identifier.
  if (hFocus != nullptr && ::GetParent(hFocus) != hDialog) hFocus = ::GetParent(hFocus);
  // 0 means that the focus is nowhere in the dialog, or that this thread has no focus at all.
  return hFocus != nullptr && ::GetParent(hFocus) == hDialog ? ::GetDlgCtrlID(hFocus) : 0;
}

bool WholeTextSelected(HWND hDialog, int nID) {
  // These starting values fail the test below if the control does not answer the message. An empty
  // field counts as wholly selected, since start and end are then both 0.
  DWORD start = 1, end = 0;
  ::SendMessageA(Item(hDialog, nID), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == Text(hDialog, nID).size();
}

// Builds settings from the defaults through ApplySettings, which also loads the matrix: for SELF
// DEFINED the file must exist and be valid at this moment if its numbers are wanted. Mind the
// order of the numbers, with the indel last; the dialog checks the indel second.
mirel::AnalysisSettings Settings(int granularity, int match, int mismatch, int indel, const std::string& dataType,
                                 const std::string& matrixName, const std::string& matrixFile = "matrix.txt") {
  mirel::AnalysisSettings settings;
  mirel::ApplySettings(settings, {.granularity = granularity,
                                  .match = match,
                                  .mismatch = mismatch,
                                  .indel = indel,
                                  .dataType = dataType,
                                  .matrixName = matrixName,
                                  .matrixFile = matrixFile});
  return settings;
}

// The name must be that of a built-in table, spelt exactly, because the result is dereferenced at
// once. SELF DEFINED has no table here.
const mirel::ScoreMatrix& Builtin(const char* name) { return *mirel::FindBuiltinMatrix(name); }

// Drives the real dialog of the one running application. The view and its settings outlive a test,
// so they are put back to the defaults on both sides of it. Tests hand their steps to
// SetParameters, and look at the settings after it returns, when the dialog has closed.
class SetDialogTest : public testing::Test {
 protected:
  // Other tests expect the defaults.
  void SetUp() override { View().m_settings = mirel::AnalysisSettings(); }
  void TearDown() override { View().m_settings = mirel::AnalysisSettings(); }

  // Presses "Set Parameters". drive works the dialog and closes it; each of
  // the later actions answers one box or dialog opened meanwhile, in order.
  void SetParameters(const Action& drive, std::vector<Action> later = {}) {
    // One answer for the dialog itself and one for each later action. A message that fails to
    // appear makes the count too low, and an extra one makes it too high.
    const std::size_t expected = later.size() + 1;
    std::vector<Action> actions{[&drive](HWND hDialog) {
      EXPECT_EQ(WindowText(hDialog), "Set Parameters");
      drive(hDialog);
      // The modal loop would not end with the dialog still open, so it is cancelled here. This
      // also catches a failed ASSERT inside drive, which leaves drive early, before its own
      // closing step.
      if (::IsWindowVisible(hDialog)) {
        ADD_FAILURE() << "the dialog is still open";
        Press(hDialog, IDCANCEL);
      }
    }};
    // The expected answers must come before the spare ones, as actions are used up in order.
    actions.insert(actions.end(), later.begin(), later.end());
    // A box that no test asks for is noted and closed, so the test still ends.
    for (int i = 0; i < 3; ++i) {
      actions.push_back([this](HWND hBox) {
        unexpected.push_back(WindowText(hBox));
        PressButton(IDCANCEL)(hBox);
      });
    }
    // The responder has to exist before the dialog opens: open() returns only when the modal
    // dialog has closed, so nothing after it could work the dialog.
    DialogResponder responder(std::move(actions));
    open();
    EXPECT_EQ(responder.Answered(), expected);
    EXPECT_EQ(unexpected, std::vector<std::string>{});
  }

  // How the dialog is opened; a test may replace it before calling SetParameters.
  std::function<void()> open = [] { ClickButton(IDC_SET_PARAMETERS); };
  // Captions of the boxes that the spare actions closed. SetParameters expects none, and the
  // failure shows which box came up.
  std::vector<std::string> unexpected;
};

TEST_F(SetDialogTest, OpensWithTheDefaultsAndCancelKeepsThem) {
  SetParameters([](HWND hDialog) {
    EXPECT_EQ(ListItems(hDialog, IDC_DATA_TYPE), (std::vector<std::string>{"DNA", "Protein", "RNA"}));
    // The order is that of text, not of numbers: PAM250 comes before PAM40 because '2' sorts
    // before '4'. PAM120 is therefore at index 3, as checked below.
    EXPECT_EQ(ListItems(hDialog, IDC_MATRIX), (std::vector<std::string>{"BLOSUM45", "BLOSUM62", "BLOSUM80", "PAM120",
                                                                          "PAM250", "PAM40", "SELF DEFINED"}));
    EXPECT_EQ(Text(hDialog, IDC_DATA_TYPE), "DNA");
    EXPECT_EQ(Selected(hDialog, IDC_DATA_TYPE), 0);
    EXPECT_EQ(Text(hDialog, IDC_MATRIX), "PAM120");
    EXPECT_EQ(Selected(hDialog, IDC_MATRIX), 3);
    EXPECT_EQ(Text(hDialog, IDC_GRANULARITY), "-1");
    EXPECT_EQ(Text(hDialog, IDC_MATCH), "6");
    EXPECT_EQ(Text(hDialog, IDC_MISMATCH), "-10");
    EXPECT_EQ(Text(hDialog, IDC_INDEL), "-10");
    EXPECT_EQ(Text(hDialog, IDC_MATRIX_FILE), "matrix.txt");
    EXPECT_EQ(Text(hDialog, IDC_FILE), "File");
    // The default data type is DNA, which scores by match, mismatch and indel and has no use for a
    // matrix.
    EXPECT_EQ(DisabledControls(hDialog), (std::set<int>{IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}));
    EXPECT_FALSE(::IsWindowEnabled(MainFrame().m_hWnd));  // modal
    Press(hDialog, IDCANCEL);
  });
  ExpectSameSettings(View().m_settings, mirel::AnalysisSettings());
  // The main window must be usable again once the modal dialog has gone.
  EXPECT_TRUE(::IsWindowEnabled(MainFrame().m_hWnd));
}

// The resource script lists the items; they must be the engine's own names.
TEST_F(SetDialogTest, ListsHoldTheEnginesDataTypesAndMatrices) {
  std::vector<std::string> types;
  for (mirel::DataType type : mirel::kDataTypes) types.emplace_back(mirel::DataTypeName(type));
  // The self-defined choice is not one of the built-in tables, so its name is put in by hand.
  std::vector<std::string> matrices{std::string(mirel::kSelfDefinedMatrixName)};
  for (const mirel::BuiltinMatrix& matrix : mirel::BuiltinMatrices()) matrices.emplace_back(matrix.name);
  // The engine's own order does not matter here: both lists are sorted as the dialog shows them,
  // so a name that is missing, extra or spelt differently is what fails the comparison.
  std::sort(types.begin(), types.end());
  std::sort(matrices.begin(), matrices.end());
  SetParameters([&](HWND hDialog) {
    EXPECT_EQ(ListItems(hDialog, IDC_DATA_TYPE), types);
    EXPECT_EQ(ListItems(hDialog, IDC_MATRIX), matrices);
    Press(hDialog, IDCANCEL);
  });
}

TEST_F(SetDialogTest, MenuCommandOpensTheDialogToo) {
  // The menu item carries the same identifier as the button, so the same command arrives without a
  // click on the form.
  open = [] { SendCommand(IDC_SET_PARAMETERS); };
  SetParameters([](HWND hDialog) { Press(hDialog, IDCANCEL); });
}

// The two indexes are positions in the sorted lists, and must be changed if an item is added
// before them.
struct OpeningCase {
  const char* name;
  const char* dataType;
  const char* matrixName;
  int dataTypeIndex;
  int matrixIndex;
  std::set<int> disabled;
};

class OpeningTest : public SetDialogTest, public testing::WithParamInterface<OpeningCase> {};

// The data type the dialog opens with decides what is disabled; a protein
// dialog leaves the file controls enabled whatever the matrix.
TEST_P(OpeningTest, DisablesWhatTheDataTypeDoesNotUse) {
  const OpeningCase& c = GetParam();
  // A valid file, because Cancel loads the matrix again: for SELF DEFINED, an invalid one would
  // bring up a message that this test does not expect.
  const std::string file = DataFile("matrices/PAM40.txt");
  // The four numbers all differ from the defaults -1, 6, -10 and -10, so a dialog that ignored the
  // settings would be noticed.
  View().m_settings = Settings(-4, 7, -8, -9, c.dataType, c.matrixName, file);
  SetParameters([&c, &file](HWND hDialog) {
    EXPECT_EQ(Text(hDialog, IDC_DATA_TYPE), c.dataType);
    EXPECT_EQ(Selected(hDialog, IDC_DATA_TYPE), c.dataTypeIndex);
    EXPECT_EQ(Text(hDialog, IDC_MATRIX), c.matrixName);
    EXPECT_EQ(Selected(hDialog, IDC_MATRIX), c.matrixIndex);
    EXPECT_EQ(Text(hDialog, IDC_MATRIX_FILE), file);
    EXPECT_EQ(Text(hDialog, IDC_GRANULARITY), "-4");
    EXPECT_EQ(Text(hDialog, IDC_MATCH), "7");
    EXPECT_EQ(Text(hDialog, IDC_MISMATCH), "-8");
    EXPECT_EQ(Text(hDialog, IDC_INDEL), "-9");
    EXPECT_EQ(DisabledControls(hDialog), c.disabled);
    Press(hDialog, IDCANCEL);
  });
}

INSTANTIATE_TEST_SUITE_P(
    DataTypes, OpeningTest,
    testing::Values(OpeningCase{"Rna", "RNA", "BLOSUM80", 2, 2, {IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}},
                    OpeningCase{"DnaSelfDefined", "DNA", "SELF DEFINED", 0, 6, {IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}},
                    OpeningCase{"ProteinBuiltIn", "Protein", "PAM120", 1, 3, {IDC_MATCH, IDC_MISMATCH, IDC_INDEL}},
                    OpeningCase{"ProteinSelfDefined", "Protein", "SELF DEFINED", 1, 6,
                                {IDC_MATCH, IDC_MISMATCH, IDC_INDEL}}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

// Unlike opening, a choice from a list takes the matrix into account: Protein with a built-in
// matrix disables the file controls here, whereas a dialog opened with the same pair leaves them
// enabled.
TEST_F(SetDialogTest, ChoosingFromTheListsEnablesWhatTheChoiceUses) {
  struct Step {
    int nIDC;
    const char* item;
    std::set<int> disabled;
  };
  // The steps run in one dialog and build on each other, so their order matters. The first starts
  // from PAM120, the default, and therefore disables the file controls; the fourth finds SELF
  // DEFINED still chosen from the second and leaves them enabled.
  const std::vector<Step> steps = {
      {IDC_DATA_TYPE, "Protein", {IDC_MATCH, IDC_MISMATCH, IDC_INDEL, IDC_FILE, IDC_MATRIX_FILE}},
      {IDC_MATRIX, "SELF DEFINED", {IDC_MATCH, IDC_MISMATCH, IDC_INDEL}},
      {IDC_DATA_TYPE, "RNA", {IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}},
      {IDC_DATA_TYPE, "Protein", {IDC_MATCH, IDC_MISMATCH, IDC_INDEL}},  // SELF DEFINED is still chosen
      {IDC_MATRIX, "BLOSUM62", {IDC_MATCH, IDC_MISMATCH, IDC_INDEL, IDC_FILE, IDC_MATRIX_FILE}},
      {IDC_DATA_TYPE, "DNA", {IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}},
  };
  SetParameters([&steps](HWND hDialog) {
    for (const Step& step : steps) {
      Choose(hDialog, step.nIDC, step.item);
      EXPECT_EQ(DisabledControls(hDialog), step.disabled) << "after choosing " << step.item;
    }
    Press(hDialog, IDCANCEL);
  });
  // Cancel drops the choices made in the lists, not just typed numbers.
  ExpectSameSettings(View().m_settings, mirel::AnalysisSettings());
}

// The focus is put on nIDLeft and then on nIDNext; the check under test is that of the field left.
struct FocusCheckCase {
  const char* name;
  const char* dataType;
  const char* granularity;
  const char* indel;
  int nIDLeft;
  int nIDNext;             // where the focus goes
  const char* message;     // null: the values pass
};

class FocusCheckTest : public SetDialogTest, public testing::WithParamInterface<FocusCheckCase> {};

// A refused pair shows one message, whichever field the focus moves to, puts
// back -1 and -10 and returns the focus; a pair that passes is left alone.
TEST_P(FocusCheckTest, IndelMustStayBelowGranularity) {
  const FocusCheckCase& c = GetParam();
  std::string text, caption;
  std::vector<Action> later;
  // The answer is added only when a message is due. For a pair that passes, SetParameters then
  // fails the test if a box appears.
  if (c.message != nullptr) later.push_back(ReadMessageBox(text, caption));
  SetParameters(
      [&c](HWND hDialog) {
        Choose(hDialog, IDC_DATA_TYPE, c.dataType);
        Type(hDialog, IDC_GRANULARITY, c.granularity);
        // Both values are in place before the focus moves, so the check sees the pair as a whole.
        // Text can be set in the indel field even while Protein has it disabled.
        Type(hDialog, IDC_INDEL, c.indel);
        ::SetFocus(Item(hDialog, c.nIDLeft));
        ::SetFocus(Item(hDialog, c.nIDNext));
        if (c.message != nullptr) {
          // Both fields are put back, whichever of them was left, and this must have happened by
          // the time SetFocus returns.
          EXPECT_EQ(Text(hDialog, IDC_GRANULARITY), "-1");
          EXPECT_EQ(Text(hDialog, IDC_INDEL), "-10");
          EXPECT_EQ(FocusedControl(hDialog), c.nIDLeft);
        } else {
          // The text stays as typed: "g" is still "g", although the check read it as 0.
          EXPECT_EQ(Text(hDialog, IDC_GRANULARITY), c.granularity);
          EXPECT_EQ(Text(hDialog, IDC_INDEL), c.indel);
          EXPECT_EQ(FocusedControl(hDialog), c.nIDNext);
        }
        Press(hDialog, IDCANCEL);
      },
      later);
  if (c.message != nullptr) {
    EXPECT_EQ(text, c.message);
    EXPECT_EQ(caption, "Invalid Input");
  }
}

// Which of the two messages appears depends on the field that is left, not on which value is at
// fault.
constexpr const char* kGranularityMessage = "The value of granularity factor should be greater than the value of indel!";
constexpr const char* kIndelMessage = "The value of indel should be less than the value of granularity factor!";

// The indel must be strictly below the granularity, so -1 with -1 is refused and -6 with -5
// passes. Text that is not a number reads as 0: an indel of "x" gives 0, which is not below -1,
// and is refused; a granularity of "g" gives 0, and -10 is below it, so the pair passes.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FocusCheckTest,
    testing::Values(
        FocusCheckCase{"GranularityBelowIndel", "DNA", "-20", "-10", IDC_GRANULARITY, IDC_MATCH, kGranularityMessage},
        FocusCheckCase{"GranularityLeftForIndel", "DNA", "-20", "-10", IDC_GRANULARITY, IDC_INDEL,
                       kGranularityMessage},
        FocusCheckCase{"IndelEqualToGranularity", "DNA", "-1", "-1", IDC_INDEL, IDC_MISMATCH, kIndelMessage},
        FocusCheckCase{"IndelLeftForGranularity", "DNA", "-1", "-1", IDC_INDEL, IDC_GRANULARITY, kIndelMessage},
        FocusCheckCase{"IndelNotANumberReadsAsZero", "DNA", "-1", "x", IDC_INDEL, IDC_MATCH, kIndelMessage},
        FocusCheckCase{"ProteinStillReadsTheDisabledIndel", "Protein", "-3", "-3", IDC_GRANULARITY, IDC_MATRIX,
                       kGranularityMessage},
        FocusCheckCase{"IndelBelowGranularity", "DNA", "-5", "-6", IDC_GRANULARITY, IDC_MATCH, nullptr},
        FocusCheckCase{"GranularityNotANumberReadsAsZero", "DNA", "g", "-10", IDC_GRANULARITY, IDC_MATCH,
                       nullptr}),
    [](const testing::TestParamInfo<FocusCheckCase>& info) { return std::string(info.param.name); });

// Enter on OK with the indel not below the granularity only moves the focus
// on; the message, if any, is the focus check's of the field it leaves.
TEST_F(SetDialogTest, OkWithIndelNotBelowGranularityMovesTheFocusOn) {
  std::string text, caption;
  SetParameters(
      [](HWND hDialog) {
        Type(hDialog, IDC_GRANULARITY, "-2");
        Type(hDialog, IDC_INDEL, "-2");
        // Typing has not moved the focus, so it is still on the control that has it when the
        // dialog opens. The next step depends on that: leaving the data type list runs no check of
        // the pair.
        ASSERT_EQ(FocusedControl(hDialog), IDC_DATA_TYPE);
        // -2 is not below -2, so the dialog stays open, but without a message. The single answer
        // handed to SetParameters is kept for the second OK.
        Press(hDialog, IDOK);
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(FocusedControl(hDialog), IDC_GRANULARITY);
        EXPECT_EQ(Text(hDialog, IDC_INDEL), "-2");

        Press(hDialog, IDOK);  // the focus leaves the granularity field: its check resets both
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(FocusedControl(hDialog), IDC_GRANULARITY);
        EXPECT_EQ(Text(hDialog, IDC_GRANULARITY), "-1");
        EXPECT_EQ(Text(hDialog, IDC_INDEL), "-10");

        // With the granularity back at -1, an indel of -3 is below it, and the third OK closes the
        // dialog.
        Type(hDialog, IDC_INDEL, "-3");
        Press(hDialog, IDOK);
      },
      {ReadMessageBox(text, caption)});
  EXPECT_EQ(text, kGranularityMessage);
  EXPECT_EQ(View().m_settings.m_nGranularity, -1);
  EXPECT_EQ(View().m_settings.m_nIndel, -3);
  // The settings hold the indel in two members, and OK must set both.
  EXPECT_EQ(View().m_settings.m_nIndelUp, -3);
}

// The texts stand in the order in which OK checks them, which differs from the order of the
// numbers in Settings.
struct RangeCase {
  const char* name;
  const char* granularity;
  const char* indel;
  const char* match;
  const char* mismatch;
  int nIDRefused;
  const char* message;
};

class RangeCheckTest : public SetDialogTest, public testing::WithParamInterface<RangeCase> {};

// OK checks the fields in the order granularity, indel, match, mismatch and
// stops at the first refused one. Cancel afterwards keeps the settings'
// numbers, also those the refused OK had read.
TEST_P(RangeCheckTest, RefusedValueNamesItsLimitsAndCancelKeepsTheSettings) {
  const RangeCase& c = GetParam();
  // No case types one of these numbers into the field it belongs to, so a value left behind by the
  // refused OK differs from what is expected.
  const mirel::AnalysisSettings before = Settings(-2, 5, -4, -3, "DNA", "PAM250");
  View().m_settings = before;
  View().m_settings.m_nMatrix.fill(7);  // Cancel loads the matrix again from its name
  std::string text, caption;
  SetParameters(
      [&c](HWND hDialog) {
        Type(hDialog, IDC_GRANULARITY, c.granularity);
        Type(hDialog, IDC_INDEL, c.indel);
        Type(hDialog, IDC_MATCH, c.match);
        Type(hDialog, IDC_MISMATCH, c.mismatch);
        Choose(hDialog, IDC_DATA_TYPE, "RNA");
        Press(hDialog, IDOK);
        EXPECT_TRUE(::IsWindowVisible(hDialog));
        EXPECT_EQ(FocusedControl(hDialog), c.nIDRefused);
        // The refused text is selected so that the next key typed replaces it.
        EXPECT_TRUE(WholeTextSelected(hDialog, c.nIDRefused));
        Press(hDialog, IDCANCEL);
      },
      {ReadMessageBox(text, caption)});
  EXPECT_EQ(text, c.message);
  // The range messages carry the application's name as caption, where the focus check's say
  // "Invalid Input".
  EXPECT_EQ(caption, "Mirel");
  ExpectSameSettings(View().m_settings, before);
}

// Shared by granularity, indel and mismatch. Both limits belong to the range.
constexpr const char* kNegativeRange = "Please enter an integer between -100 and -1.";
constexpr const char* kMatchRange = "Please enter an integer between 1 and 100.";

// The indel is below the granularity in each case, as with 0 and -10 or -1 and -101; otherwise OK
// would just move the focus on and no range would be checked. Text that is not a number gets a
// message of its own here, while the focus check reads it as 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, RangeCheckTest,
    testing::Values(RangeCase{"GranularityZero", "0", "-10", "6", "-10", IDC_GRANULARITY, kNegativeRange},
                    RangeCase{"IndelBelowMinus100", "-1", "-101", "6", "-10", IDC_INDEL, kNegativeRange},
                    RangeCase{"MatchZero", "-5", "-10", "0", "-10", IDC_MATCH, kMatchRange},
                    RangeCase{"MatchAbove100", "-5", "-10", "101", "-10", IDC_MATCH, kMatchRange},
                    RangeCase{"MismatchPositive", "-5", "-10", "6", "5", IDC_MISMATCH, kNegativeRange},
                    RangeCase{"MatchNotANumber", "-5", "-10", "six", "-10", IDC_MATCH, "Please enter an integer."}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

struct TypedNameCase {
  const char* name;
  const char* dataType;
  const char* matrixName;
  const char* storedType;
  const char* storedMatrix;
};

class TypedNameTest : public SetDialogTest, public testing::WithParamInterface<TypedNameCase> {};

// Texts typed into the lists' fields close the dialog as they stand; the
// settings put back a default for any they do not know.
TEST_P(TypedNameTest, OkAcceptsAnyTextAndTheSettingsRepairIt) {
  const TypedNameCase& c = GetParam();
  SetParameters([&c](HWND hDialog) {
    // Protein is chosen properly first, which enables the matrix list. The texts typed after it
    // send no selection notice, so the controls stay as this choice left them.
    Choose(hDialog, IDC_DATA_TYPE, "Protein");
    Type(hDialog, IDC_DATA_TYPE, c.dataType);
    Type(hDialog, IDC_MATRIX, c.matrixName);
    Press(hDialog, IDOK);
  });
  EXPECT_EQ(View().m_settings.m_strDataType, c.storedType);
  EXPECT_EQ(View().m_settings.m_strMatrixName, c.storedMatrix);
  // Compares the numbers too, so that a repaired name cannot go with another matrix's scores.
  EXPECT_TRUE(View().m_settings.m_nMatrix == Builtin(c.storedMatrix));
}

// Names are matched exactly, case included. "pam120" alone could not show this, as the default is
// PAM120 as well; "pam250" also ending as PAM120 does. In the same way "protein" becomes DNA, not
// Protein, while the valid BLOSUM45 beside it is kept and loaded although DNA does not use it.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNameTest,
    testing::Values(TypedNameCase{"LowerCaseMatrix", "Protein", "pam120", "Protein", "PAM120"},
                    TypedNameCase{"UnknownMatrix", "Protein", "pam250", "Protein", "PAM120"},
                    TypedNameCase{"BlankInsideMatrix", "Protein", "BLOSUM 62", "Protein", "PAM120"},
                    TypedNameCase{"LowerCaseDataType", "protein", "BLOSUM45", "DNA", "BLOSUM45"}),
    [](const testing::TestParamInfo<TypedNameCase>& info) { return std::string(info.param.name); });

// The file field changes with the File button; the settings take it with OK only.
TEST_F(SetDialogTest, FileThenCancelShowsMatrixTxt) {
  const std::string file = DataFile("matrices/PAM250.txt");
  View().m_settings = Settings(-1, 6, -10, -10, "Protein", "SELF DEFINED", file);
  // Overwrites the numbers already read from the file, so that finding PAM250 at the end proves a
  // second reading.
  View().m_settings.m_nMatrix.fill(7);
  SetParameters(
      [](HWND hDialog) {
        // Opens the file dialog, which the later action cancels. The field then falls back to the
        // default name instead of keeping the path it showed.
        Press(hDialog, IDC_FILE);
        EXPECT_EQ(Text(hDialog, IDC_MATRIX_FILE), "matrix.txt");
        EXPECT_FALSE(::IsWindowEnabled(MainFrame().m_hWnd));  // the file dialog belonged to this one
        Press(hDialog, IDCANCEL);
      },
      {PressButton(IDCANCEL)});
  EXPECT_EQ(View().m_settings.m_strMatrixFile, file);
  EXPECT_TRUE(View().m_settings.m_nMatrix == Builtin("PAM250"));  // the file was read again
}

TEST_F(SetDialogTest, FileChosenIsReadAfterOk) {
  const std::string file = FreshTempPath("chosen-matrix.txt");
  // The copy holds a table other than the default PAM120, so the comparison at the end cannot
  // succeed on numbers that were there before.
  WriteFileBytes(file, ReadFileBytes(DataFile("matrices/BLOSUM62.txt")));
  std::string shown;
  SetParameters(
      [&shown](HWND hDialog) {
        // These two choices are what enable the File button. Press would not notice a disabled
        // one, since it sends the command to the dialog itself.
        Choose(hDialog, IDC_DATA_TYPE, "Protein");
        Choose(hDialog, IDC_MATRIX, "SELF DEFINED");
        Press(hDialog, IDC_FILE);
        // Read before OK, because the field is gone once the dialog has closed.
        shown = Text(hDialog, IDC_MATRIX_FILE);
        Press(hDialog, IDOK);
      },
      {ChooseFile(file)});
  EXPECT_EQ(shown, file);
  EXPECT_EQ(View().m_settings.m_strMatrixName, "SELF DEFINED");
  EXPECT_EQ(View().m_settings.m_strMatrixFile, file);
  EXPECT_TRUE(View().m_settings.m_nMatrix == Builtin("BLOSUM62"));
}

// The message comes from the form once the dialog has closed; the settings
// have taken every value all the same.
TEST_F(SetDialogTest, SelfDefinedFileThatIsNotValidGivesTheMessageAfterClosing) {
  const std::string file = FreshTempPath("not-a-matrix.txt");
  // A malformed table: "x" stands where a score belongs, and the second column has no row.
  WriteFileBytes(file, "A R\nA 1 x\n");
  std::string text, caption;
  bool dialogGone = false;
  SetParameters(
      [&file](HWND hDialog) {
        Type(hDialog, IDC_GRANULARITY, "-7");
        Choose(hDialog, IDC_DATA_TYPE, "Protein");
        Choose(hDialog, IDC_MATRIX, "SELF DEFINED");
        // The path is typed in directly, so the file is not looked at through the File button
        // first.
        Type(hDialog, IDC_MATRIX_FILE, file);
        Press(hDialog, IDOK);
      },
      {[&](HWND hBox) {
        // This must be looked up while the message is showing. After SetParameters returns the
        // dialog is gone in either case, and the order could no longer be told.
        dialogGone = FindThreadWindow("Set Parameters") == nullptr;
        ReadMessageBox(text, caption)(hBox);
      }});
  EXPECT_TRUE(dialogGone);
  EXPECT_EQ(text, "The matrix file is not valid!");
  EXPECT_EQ(caption, "Mirel");
  EXPECT_EQ(View().m_settings.m_nGranularity, -7);
  EXPECT_EQ(View().m_settings.m_strDataType, "Protein");
  EXPECT_EQ(View().m_settings.m_strMatrixName, "SELF DEFINED");
  EXPECT_EQ(View().m_settings.m_strMatrixFile, file);
}

// fileNow and loaded are both given or both null: a file that is there must load, and one that is
// gone must give the message.
struct CancelReadCase {
  const char* name;
  const char* fileNow;  // the matrix file when the dialog is cancelled, from tests/data/matrices; null: none
  const char* loaded;   // the built-in table it holds; null: all zeros
};

class CancelReadTest : public SetDialogTest, public testing::WithParamInterface<CancelReadCase> {};

// Cancel loads the matrix again: a file changed since it was read takes
// effect, and a file gone gives the message.
TEST_P(CancelReadTest, CancelReadsTheMatrixFileAgain) {
  const CancelReadCase& c = GetParam();
  const std::string file = FreshTempPath("cancel-matrix.txt");
  WriteFileBytes(file, ReadFileBytes(DataFile("matrices/PAM40.txt")));
  View().m_settings = Settings(-1, 6, -10, -10, "Protein", "SELF DEFINED", file);
  // Settings has already read the file once. Without this the test could not tell a second reading
  // from a first one.
  ASSERT_TRUE(View().m_settings.m_nMatrix == Builtin("PAM40"));
  if (c.fileNow != nullptr) {
    // The path stays the same and only the content changes, so nothing but a new reading can bring
    // in the other table.
    WriteFileBytes(file, ReadFileBytes(DataFile(std::string("matrices/") + c.fileNow)));
  } else {
    ::DeleteFileA(file.c_str());
  }
  std::string text, caption;
  std::vector<Action> later;
  if (c.loaded == nullptr) later.push_back(ReadMessageBox(text, caption));
  SetParameters([](HWND hDialog) { Press(hDialog, IDCANCEL); }, later);
  EXPECT_EQ(View().m_settings.m_strMatrixName, "SELF DEFINED");
  if (c.loaded != nullptr) {
    EXPECT_TRUE(View().m_settings.m_nMatrix == Builtin(c.loaded));
  } else {
    EXPECT_EQ(text, "The matrix file is not valid!");
    // The PAM40 numbers read earlier are not kept when the file has gone; the matrix is zeros,
    // while the name remains SELF DEFINED.
    EXPECT_TRUE(View().m_settings.m_nMatrix == mirel::ScoreMatrix{});
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CancelReadTest,
                         testing::Values(CancelReadCase{"Changed", "BLOSUM80.txt", "BLOSUM80"},
                                         CancelReadCase{"Gone", nullptr, nullptr}),
                         [](const testing::TestParamInfo<CancelReadCase>& info) {
                           return std::string(info.param.name);
                         });

// choose works the controls and leaves OK to the test. expected serves twice: as what the settings
// must hold after OK, and as the settings of the run that makes the report to compare with.
struct ReportCase {
  const char* name;
  std::function<void(HWND)> choose;
  const char* input;
  mirel::AnalysisSettings expected;
  const char* parameters;  // how the report begins
};

// The dialog opens over the middle of the main window, not at the screen's corner.
TEST_F(SetDialogTest, OpensOverTheMainWindow) {
  RECT dialog{};
  // The rectangle is taken while the dialog is open, since its window no longer exists afterwards.
  SetParameters([&](HWND hDialog) {
    ::GetWindowRect(hDialog, &dialog);
    Press(hDialog, IDCANCEL);
  });
  const RECT frame = MainFrame().GetWindowRect();
  // One pixel is allowed because halving odd sums rounds.
  EXPECT_NEAR((dialog.left + dialog.right) / 2, (frame.left + frame.right) / 2, 1);
  EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
}

class ReportAfterOkTest : public SetDialogTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(ReportAfterOkTest, NextReportShowsTheNewParameters) {
  const ReportCase& c = GetParam();
  StartAfresh();
  SetParameters([&c](HWND hDialog) {
    c.choose(hDialog);
    Press(hDialog, IDOK);
  });
  ExpectSameSettings(View().m_settings, c.expected);

  SetPaneText(IDC_INPUT, c.input);
  ClickButton(IDC_START);

  std::string report;
  // The engine wants somewhere to report its progress; this run has no window, so the reports are
  // dropped.
  struct NoProgress final : mirel::ProgressSink {
    void SetStageText(const std::string&) override {}
    void SetPercent(std::int32_t) override {}
  } sink;
  // Runs the engine directly on the same input with the expected settings, so the pane is compared
  // with a report that did not pass through the dialog.
  ASSERT_EQ(mirel::AnalysisRun(c.input, c.expected, report, sink), mirel::RunOutcome::Completed);
  EXPECT_EQ(PaneText(IDC_OUTPUT), report);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. It is
  // needed beside the comparison above, which would also hold if both reports left the parameters
  // out.
  EXPECT_EQ(report.rfind(c.parameters, 0), 0u) << report;
}

INSTANTIATE_TEST_SUITE_P(
    DataTypes, ReportAfterOkTest,
    testing::Values(
        ReportCase{"Dna",
                   [](HWND hDialog) {
                     // The order of typing does not matter, as the focus does not move; OK sees -9
                     // below -3 and accepts the pair.
                     Type(hDialog, IDC_GRANULARITY, "-3");
                     Type(hDialog, IDC_MATCH, "5");
                     Type(hDialog, IDC_MISMATCH, "-7");
                     Type(hDialog, IDC_INDEL, "-9");
                   },
                   "acgtacgtacgaacgtacgt", Settings(-3, 5, -7, -9, "DNA", "PAM120"),
                   "PARAMETERS\n\n     DATA TYPE:DNA\n     GRANULARITY FACTOR: -3\n     MATCH:5\n     MISMATCH:-7\n"
                   "     INDEL:-9\n"},
        ReportCase{"Protein",
                   [](HWND hDialog) {
                     // Match, mismatch and indel are disabled for Protein and keep their defaults
                     // 6, -10 and -10 in the settings, while the report names the scoring scheme
                     // in their place.
                     Choose(hDialog, IDC_DATA_TYPE, "Protein");
                     Choose(hDialog, IDC_MATRIX, "BLOSUM62");
                     Type(hDialog, IDC_GRANULARITY, "-2");
                   },
                   "GPPGPPGPPGAPGPPGPP", Settings(-2, 6, -10, -10, "Protein", "BLOSUM62"),
                   "PARAMETERS\n\n     DATA TYPE:Protein\n     GRANULARITY FACTOR: -2\n     Scoring Scheme:  BLOSUM62\n"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
