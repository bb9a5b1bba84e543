// The framework's dialogs: data exchange with its checks and messages, and
// the routing of control notifications and window messages through a
// message map. A dialog of the tests' own uses every piece.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestDialogIds.h"
#include "WindowDriver.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"

namespace apptest {
namespace {

// Each handler appends a line to events, so a test can check which notifications arrived and in
// what order.
class CExchangeDialog : public CDialog {
 public:
  CExchangeDialog() : CDialog(IDD_EXCHANGE_TEST) {}

  // Inside the allowed range and different from every number the tests type, so a member still at
  // -7 shows that nothing was stored.
  int m_nNumber = -7;
  std::string m_strText = "text";
  std::string m_strChoice = "DNA";
  CComboBox m_comboChoice;
  std::vector<std::string> events;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    // Attaches m_comboChoice to its window, without which GetCurSel would have no control to ask.
    DDX_Control(pDX, IDC_TEST_CHOICE, m_comboChoice);
    DDX_Text(pDX, IDC_TEST_NUMBER, m_nNumber);
    // Stands directly after the exchange of the number, because a failed check puts the focus on
    // the field exchanged last. It also comes before the choice and the text, so a refused number
    // leaves both of those members as they were.
    DDV_MinMaxInt(pDX, m_nNumber, -100, -1);
    DDX_CBString(pDX, IDC_TEST_CHOICE, m_strChoice);
    DDX_Text(pDX, IDC_TEST_TEXT, m_strText);
  }

  BOOL OnInitDialog() override {
    // The items go in before the base class runs, since it fills the controls from the members and
    // "DNA" can be selected only if the list already holds it. They are added out of order on
    // purpose: the list sorts them, so DNA ends up at index 0.
    for (const char* item : {"RNA", "Protein", "DNA"}) {
      ::SendDlgItemMessageA(m_hWnd, IDC_TEST_CHOICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    return CDialog::OnInitDialog();
  }

  const MessageMap* GetMessageMap() const override {
    static const MessageMapEntry entries[] = {
        MapWmShowWindow(&CExchangeDialog::OnShowWindow),
        MapCbnSelChange(IDC_TEST_CHOICE, &CExchangeDialog::OnSelchangeChoice),
        MapBnClicked(IDC_TEST_BUTTON, &CExchangeDialog::OnButton),
        MapEnKillFocus(IDC_TEST_NUMBER, &CExchangeDialog::OnKillfocusNumber),
    };
    // Linked to the base class's map, where messages without an entry here are looked up. Both
    // tables are static, as the returned pointer has to outlive the call.
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
  }

 private:
  void OnShowWindow(BOOL bShow, UINT) { events.push_back(bShow ? "shown" : "hidden"); }
  void OnSelchangeChoice() { events.push_back("selection " + std::to_string(m_comboChoice.GetCurSel())); }
  void OnButton() { events.push_back("clicked"); }
  void OnKillfocusNumber() { events.push_back("number left"); }
};

// A modeless copy, shown, with its controls filled from the members.
class DataExchangeTest : public testing::Test {
 protected:
  // Create already runs OnInitDialog and with it the first exchange, and showing the window
  // records "shown" in events before a test body begins.
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(IDD_EXCHANGE_TEST));
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override { dialog.DestroyWindow(); }

  HWND Item(int nID) const { return ::GetDlgItem(dialog.m_hWnd, nID); }

  CExchangeDialog dialog;
};

TEST_F(DataExchangeTest, OpeningWritesTheMembersIntoTheControls) {
  EXPECT_EQ(WindowText(Item(IDC_TEST_NUMBER)), "-7");
  EXPECT_EQ(WindowText(Item(IDC_TEST_TEXT)), "text");
  EXPECT_EQ(WindowText(Item(IDC_TEST_CHOICE)), "DNA");
  EXPECT_EQ(dialog.m_comboChoice.GetCurSel(), 0);
}

struct ChoiceCase {
  const char* member;
  int selected;  // CB_ERR: no item begins with the text
  // The text goes into the edit field even where no item matches: "PAM120" selects nothing but is
  // still shown.
  const char* shown;
};

class ChoiceLoadTest : public DataExchangeTest, public testing::WithParamInterface<ChoiceCase> {};

// The sorted list reads DNA, Protein, RNA.
TEST_P(ChoiceLoadTest, SelectsTheFirstItemBeginningWithTheText) {
  const ChoiceCase& c = GetParam();
  dialog.m_strChoice = c.member;
  // FALSE copies from the members to the controls. The search ignores case and accepts a
  // beginning: "prot" selects index 1 and the field then shows the whole item, "Protein".
  dialog.UpdateData(FALSE);
  EXPECT_EQ(dialog.m_comboChoice.GetCurSel(), c.selected);
  EXPECT_EQ(WindowText(Item(IDC_TEST_CHOICE)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, ChoiceLoadTest,
                         testing::Values(ChoiceCase{"Protein", 1, "Protein"}, ChoiceCase{"prot", 1, "Protein"},
                                         ChoiceCase{"r", 2, "RNA"}, ChoiceCase{"PAM120", CB_ERR, "PAM120"}));

struct NumberCase {
  const char* typed;
  bool accepted;
  // Tells the two refusals apart. "7" is a number, so it is stored and then fails the range check,
  // leaving 7; "abc" fails while being read, so the member stays -7.
  int stored;             // the member afterwards
  const char* message;    // shown when refused
};

class NumberSaveTest : public DataExchangeTest, public testing::WithParamInterface<NumberCase> {};

// A refused value names the problem, puts the focus on its field with the
// whole text selected, and stops the exchange before the later fields.
TEST_P(NumberSaveTest, ParsesChecksAndStoresInThatOrder) {
  const NumberCase& c = GetParam();
  ::SetWindowTextA(Item(IDC_TEST_NUMBER), c.typed);
  ::SetWindowTextA(Item(IDC_TEST_CHOICE), "Protein");
  ::SetFocus(Item(IDC_TEST_TEXT));
  std::string text, caption;
  BOOL saved = FALSE;
  {
    // Has to exist before UpdateData, which does not return until its message box is closed.
    DialogResponder responder({ReadMessageBox(text, caption)});
    saved = dialog.UpdateData(TRUE);
    EXPECT_EQ(responder.Answered(), c.accepted ? 0u : 1u);
  }
  EXPECT_EQ(saved != FALSE, c.accepted);
  EXPECT_EQ(dialog.m_nNumber, c.stored);
  // The control holds "Protein" in every case, so "DNA" here proves that the exchange stopped at
  // the number.
  EXPECT_EQ(dialog.m_strChoice, c.accepted ? "Protein" : "DNA");
  if (!c.accepted) {
    EXPECT_EQ(text, c.message);
    EXPECT_EQ(caption, "Mirel");
    EXPECT_EQ(::GetFocus(), Item(IDC_TEST_NUMBER));
    // start begins at 1 so that the 0 expected below must come from the control.
    DWORD start = 1, end = 0;
    ::SendMessageA(Item(IDC_TEST_NUMBER), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, std::string(c.typed).size());
  }
}

// Blanks around the number are allowed, but not within it, as "-1 2" shows. -100 passes and -101
// does not, so the lower limit belongs to the range. 99999999999 does not fit in an int and counts
// as no integer, not as one out of range.
INSTANTIATE_TEST_SUITE_P(
    Typed, NumberSaveTest,
    testing::Values(NumberCase{" -12\t", true, -12, ""}, NumberCase{"-100", true, -100, ""},
                    NumberCase{"+0", false, 0, "Please enter an integer between -100 and -1."},
                    NumberCase{"7", false, 7, "Please enter an integer between -100 and -1."},
                    NumberCase{"-101", false, -101, "Please enter an integer between -100 and -1."},
                    NumberCase{"abc", false, -7, "Please enter an integer."},
                    NumberCase{"-1 2", false, -7, "Please enter an integer."},
                    NumberCase{"", false, -7, "Please enter an integer."},
                    NumberCase{"99999999999", false, -7, "Please enter an integer."}));

TEST_F(DataExchangeTest, TextIsTakenAsItStands) {
  ::SetWindowTextA(Item(IDC_TEST_TEXT), "  a\tb  ");
  // The number field still holds the valid -7, so the exchange gets as far as the text, which is
  // its last field.
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_strText, "  a\tb  ");
}

TEST_F(DataExchangeTest, NotificationsReachTheirHandlers) {
  ::SetFocus(Item(IDC_TEST_TEXT));
  // Removes what opening the dialog recorded, so that only the actions below count.
  dialog.events.clear();
  ::SendMessageA(Item(IDC_TEST_BUTTON), BM_CLICK, 0, 0);
  ::SetFocus(Item(IDC_TEST_NUMBER));
  ::SetFocus(Item(IDC_TEST_TEXT));
  ::SendMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_TEST_CHOICE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(IDC_TEST_CHOICE)));
  dialog.ShowWindow(SW_HIDE);
  // "number left" comes from moving the focus into the number field and out again. The selection
  // notice is sent by hand, because it normally follows only from a user's choice; the index is 0
  // as "DNA" is still selected.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"clicked", "number left", "selection 0", "hidden"}));
}

// Modal: OK ends the dialog only when the exchange succeeds; Cancel ends it without one.
TEST(ModalDialogTest, OkNeedsAValidExchangeAndCancelTakesNone) {
  CExchangeDialog dialog;
  std::string text, caption;
  auto typeAndPressOk = [](const char* number) {
    // The number is captured by value, since the returned action runs after typeAndPressOk has
    // ended.
    return [number](HWND hDialog) {
      ::SetDlgItemTextA(hDialog, IDC_TEST_NUMBER, number);
      PressButton(IDOK)(hDialog);
    };
  };
  auto readAndCancelOwner = [&](HWND hBox) {
    // The owner of the message box is the dialog. It is looked up first, because the box is gone
    // once it has been answered.
    HWND hOwner = ::GetWindow(hBox, GW_OWNER);
    ReadMessageBox(text, caption)(hBox);
    PressButton(IDCANCEL)(hOwner);
  };
  {
    // The first action answers the dialog, the second the message box that the refused 5 brings
    // up. OK leaves the dialog open, so only the Cancel pressed there ends DoModal.
    DialogResponder responder({typeAndPressOk("5"), readAndCancelOwner});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(text, "Please enter an integer between -100 and -1.");
  // The range check comes after storing, and Cancel does not put the earlier -7 back.
  EXPECT_EQ(dialog.m_nNumber, 5);
  EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), "shown"), dialog.events.end());

  {
    // The same object is opened a second time. -3 is in range, so no box appears and one action is
    // enough.
    DialogResponder responder({typeAndPressOk("-3")});
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(dialog.m_nNumber, -3);
}

}  // namespace
}  // namespace apptest
