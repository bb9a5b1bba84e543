// The parameters dialog, opened with "Set Parameters" on the form: its lists
// and fields, the controls each data type enables, the checks of the indel
// score and of the ranges, the matrix file, and what reaches the settings
// after OK and after Cancel.
#include <gtest/gtest.h>

#include <set>

#include "MirelView.h"
#include "WindowDriver.h"
#include "engine/AnalysisRun.h"
#include "engine/ApplySettings.h"
#include "engine/BuiltinMatrices.h"
#include "framework/FrameWnd.h"
#include "resource.h"

namespace apptest {
namespace {

using Action = DialogResponder::Action;

HWND Item(HWND hDialog, int nID) { return ::GetDlgItem(hDialog, nID); }
std::string Text(HWND hDialog, int nID) { return WindowText(Item(hDialog, nID)); }
void Type(HWND hDialog, int nID, const std::string& text) { ::SetDlgItemTextA(hDialog, nID, text.c_str()); }

// A click on a button, or Enter for OK; returns when every box it opened has been answered.
void Press(HWND hDialog, int nID) {
  ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(hDialog, nID)));
}

// An item picked from a drop-down list: the selection, then the list's notification.
void Choose(HWND hDialog, int nID, const std::string& item) {
  ASSERT_NE(::SendMessageA(Item(hDialog, nID), CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(item.c_str())),
            CB_ERR);
  ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(hDialog, nID)));
}

int Selected(HWND hDialog, int nID) { return static_cast<int>(::SendMessageA(Item(hDialog, nID), CB_GETCURSEL, 0, 0)); }

std::vector<std::string> ListItems(HWND hDialog, int nID) {
  std::vector<std::string> items;
  const auto count = ::SendMessageA(Item(hDialog, nID), CB_GETCOUNT, 0, 0);
  for (WPARAM i = 0; static_cast<LRESULT>(i) < count; ++i) {
    std::string item(static_cast<std::size_t>(::SendMessageA(Item(hDialog, nID), CB_GETLBTEXTLEN, i, 0)), '\0');
    ::SendMessageA(Item(hDialog, nID), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
    items.push_back(item);
  }
  return items;
}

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
  if (hFocus != nullptr && ::GetParent(hFocus) != hDialog) hFocus = ::GetParent(hFocus);
  return hFocus != nullptr && ::GetParent(hFocus) == hDialog ? ::GetDlgCtrlID(hFocus) : 0;
}

bool WholeTextSelected(HWND hDialog, int nID) {
  DWORD start = 1, end = 0;
  ::SendMessageA(Item(hDialog, nID), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == Text(hDialog, nID).size();
}

void ExpectSameSettings(const mirel::AnalysisSettings& actual, const mirel::AnalysisSettings& expected) {
  EXPECT_EQ(actual.m_nGranularity, expected.m_nGranularity);
  EXPECT_EQ(actual.m_nMatch, expected.m_nMatch);
  EXPECT_EQ(actual.m_nMismatch, expected.m_nMismatch);
  EXPECT_EQ(actual.m_nIndel, expected.m_nIndel);
  EXPECT_EQ(actual.m_nIndelUp, expected.m_nIndelUp);
  EXPECT_EQ(actual.m_strDataType, expected.m_strDataType);
  EXPECT_EQ(actual.m_strMatrixName, expected.m_strMatrixName);
  EXPECT_EQ(actual.m_strMatrixFile, expected.m_strMatrixFile);
  EXPECT_TRUE(actual.m_nMatrix == expected.m_nMatrix);
}

mirel::AnalysisSettings Settings(int granularity, int match, int mismatch, int indel, const std::string& dataType,
                                 const std::string& matrixName, const std::string& matrixFile = "matrix.txt") {
  mirel::AnalysisSettings settings;
  mirel::ApplySettings(settings, granularity, match, mismatch, indel, dataType, matrixName, matrixFile);
  return settings;
}

const mirel::ScoreMatrix& Builtin(const char* name) { return *mirel::FindBuiltinMatrix(name); }

class SetDialogTest : public testing::Test {
 protected:
  void SetUp() override { View().m_settings = mirel::AnalysisSettings(); }

  // Presses "Set Parameters". drive works the dialog and closes it; each of
  // the later actions answers one box or dialog opened meanwhile, in order.
  void SetParameters(const Action& drive, std::vector<Action> later = {}) {
    const std::size_t expected = later.size() + 1;
    std::vector<Action> actions{[&drive](HWND hDialog) {
      EXPECT_EQ(WindowText(hDialog), "Set Parameters");
      drive(hDialog);
      if (::IsWindowVisible(hDialog)) {
        ADD_FAILURE() << "the dialog is still open";
        Press(hDialog, IDCANCEL);
      }
    }};
    actions.insert(actions.end(), later.begin(), later.end());
    // A box that no test asks for is noted and closed, so the test still ends.
    for (int i = 0; i < 3; ++i) {
      actions.push_back([this](HWND hBox) {
        unexpected.push_back(WindowText(hBox));
        PressButton(IDCANCEL)(hBox);
      });
    }
    DialogResponder responder(std::move(actions));
    open();
    EXPECT_EQ(responder.Answered(), expected);
    EXPECT_EQ(unexpected, std::vector<std::string>{});
  }

  std::function<void()> open = [] { ClickButton(IDC_SET_PARAMETERS); };
  std::vector<std::string> unexpected;
};

TEST_F(SetDialogTest, OpensWithTheDefaultsAndCancelKeepsThem) {
  SetParameters([](HWND hDialog) {
    EXPECT_EQ(ListItems(hDialog, IDC_DATA_TYPE), (std::vector<std::string>{"DNA", "Protein", "RNA"}));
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
    EXPECT_EQ(DisabledControls(hDialog), (std::set<int>{IDC_MATRIX, IDC_FILE, IDC_MATRIX_FILE}));
    EXPECT_FALSE(::IsWindowEnabled(MainFrame().m_hWnd));  // modal
    Press(hDialog, IDCANCEL);
  });
  ExpectSameSettings(View().m_settings, mirel::AnalysisSettings());
  EXPECT_TRUE(::IsWindowEnabled(MainFrame().m_hWnd));
}

TEST_F(SetDialogTest, MenuCommandOpensTheDialogToo) {
  open = [] { SendCommand(IDC_SET_PARAMETERS); };
  SetParameters([](HWND hDialog) { Press(hDialog, IDCANCEL); });
}

}  // namespace
}  // namespace apptest
