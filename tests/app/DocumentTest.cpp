// The document: loading an input file into the input pane, saving the output
// text, and the text the panes hand back.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "Mirel.h"
#include "MirelView.h"
#include "WindowDriver.h"
#include "framework/Archive.h"
#include "framework/Document.h"
#include "framework/File.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkIds.h"
#include "Utf8.h"
#include "framework/WinApp.h"
#include "resource.h"

namespace apptest {
namespace {

const std::string kEarlierOutput = "an earlier report\nof two lines";

class DocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    StartAfresh();
    View().m_strOutput = kEarlierOutput;
    View().UpdateData(FALSE);
  }

  static std::string Caption() { return WindowText(MainFrame().m_hWnd); }

  // New Data empties both panes and Start reports on a sequence typed after.
  static void ExpectUsable() {
    StartAfresh();
    EXPECT_EQ(PaneText(IDC_INPUT), "");
    EXPECT_EQ(PaneText(IDC_OUTPUT), "");
    SetPaneText(IDC_INPUT, ReadFileBytes(DataFile("worked-example.txt")));
    ClickButton(IDC_START);
    EXPECT_EQ(PaneText(IDC_OUTPUT), ReadFileBytes(DataFile("worked-example.report")));
  }
};

// Every byte value from 0 up to 255 twice, then down to 0: zero bytes at the
// start, in the middle and at the end.
std::string AllByteValues() {
  std::string bytes;
  for (int pass = 0; pass < 2; ++pass) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  }
  for (int value = 255; value >= 0; --value) bytes += static_cast<char>(value);
  return bytes;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  std::string shown;  // the pane shows the text up to a zero byte
};

class LoadFileTest : public DocumentTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFileTest, InputTextTakesTheFileBytesUnchanged) {
  const LoadCase& c = GetParam();
  const std::string path = FreshTempPath(std::string(c.name) + ".txt");
  WriteFileBytes(path, c.bytes);

  ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);

  EXPECT_EQ(View().m_strInput, c.bytes);
  EXPECT_EQ(PaneText(IDC_INPUT), c.shown);
  // The output of the earlier input goes with it.
  EXPECT_EQ(View().m_strOutput, "");
  EXPECT_EQ(PaneText(IDC_OUTPUT), "");
  const std::string fileName = "mirel-test-" + std::string(c.name) + ".txt";
  EXPECT_EQ(Caption(), fileName + " - Brantov");
  ExpectUsable();
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFileTest,
    testing::Values(LoadCase{"WindowsLineEnds", "acgt\r\nacgt\r\n", "acgt\r\nacgt\r\n"},
                    LoadCase{"BareCarriageReturns", "ac\rgt\r", "ac\rgt\r"},
                    LoadCase{"ZeroAndHighBytes", std::string("ac\0g\xe9t", 6), "ac"},
                    LoadCase{"AllByteValues", AllByteValues(), ""},
                    LoadCase{"ZeroBytesOnly", std::string(4096, '\0'), ""},
                    LoadCase{"Long", std::string(50000, 'g'), std::string(50000, 'g')}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// 50 MB of sequence in lines of 60 letters, read whole by the document. It
// is not shown: under Wine the rich edit pane takes time that grows with the
// square of the number of lines (half a minute for 4 MB).
TEST_F(DocumentTest, FiftyMegabyteFileIsReadWhole) {
  std::string bytes;
  while (bytes.size() < 50'000'000) bytes += std::string(60, "acgt"[bytes.size() % 4]) + "\r\n";
  const std::string path = FreshTempPath("fifty-megabytes.txt");
  WriteFileBytes(path, bytes);
  View().m_strInput = "acgt";

  CFile file;
  ASSERT_TRUE(file.Open(path, CFile::modeRead));
  CArchive archive(file, CArchive::load);
  View().GetDocument()->Serialize(archive);

  EXPECT_EQ(View().m_strInput.size(), bytes.size());
  EXPECT_TRUE(View().m_strInput == bytes);
  EXPECT_EQ(View().m_strOutput, kEarlierOutput);
  View().m_strInput.clear();
  ::DeleteFileA(path.c_str());
}

TEST_F(DocumentTest, EmptyFileKeepsTheInputButNamesTheDocument) {
  View().m_strInput = "acgt";
  View().UpdateData(FALSE);
  const std::string path = FreshTempPath("empty.txt");
  WriteFileBytes(path, "");

  ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);

  EXPECT_EQ(View().m_strInput, "acgt");
  EXPECT_EQ(PaneText(IDC_INPUT), "acgt");
  EXPECT_EQ(Caption(), "mirel-test-empty.txt - Brantov");
}

// A file that cannot be opened, made so by block, which gives what undoes
// it; the system's error code for it.
struct OpenFailureCase {
  const char* name;
  const char* fileName;
  std::function<std::function<void()>(const std::string& path)> block;
  DWORD error;
};

class OpenFailureTest : public DocumentTest, public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, NamesTheFileAndTheReasonAndChangesNothing) {
  const OpenFailureCase& c = GetParam();
  const std::string path = FreshTempPath(c.fileName);
  View().m_strInput = "acgt";
  View().UpdateData(FALSE);
  const std::string caption = Caption();
  const std::function<void()> unblock = c.block(path);
  std::string text, boxCaption;
  {
    DialogResponder responder({ReadMessageBox(text, boxCaption)});
    EXPECT_EQ(theApp.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  unblock();
  EXPECT_EQ(text, "Failed to open document.\n\n" + path + "\n\n" + AfxSystemErrorText(c.error));
  EXPECT_EQ(boxCaption, "Mirel");
  EXPECT_EQ(View().m_strInput, "acgt");
  EXPECT_EQ(PaneText(IDC_INPUT), "acgt");
  EXPECT_EQ(Caption(), caption);
}

std::function<void()> Nothing(const std::string&) { return [] {}; }

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailureTest,
    testing::Values(OpenFailureCase{"Missing", "missing.txt", Nothing, ERROR_FILE_NOT_FOUND},
                    OpenFailureCase{"MissingUnicodeName", "\u03b1\u03b2\u03b3-missing.txt", Nothing,
                                    ERROR_FILE_NOT_FOUND},
                    OpenFailureCase{"Folder", "folder",
                                    [](const std::string& path) {
                                      ::CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr);
                                      return std::function<void()>(
                                          [path] { ::RemoveDirectoryW(WideFromUtf8(path).c_str()); });
                                    },
                                    ERROR_ACCESS_DENIED},
                    OpenFailureCase{"Locked", "locked.txt",
                                    [](const std::string& path) {
                                      WriteFileBytes(path, "acgt");
                                      HANDLE hLock = ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0,
                                                                   nullptr, OPEN_EXISTING, 0, nullptr);
                                      EXPECT_NE(hLock, INVALID_HANDLE_VALUE);
                                      return std::function<void()>([hLock] { ::CloseHandle(hLock); });
                                    },
                                    ERROR_SHARING_VIOLATION}),
    [](const testing::TestParamInfo<OpenFailureCase>& info) { return std::string(info.param.name); });

// A name that the ANSI code page cannot hold opens through the Open dialog,
// shows in the caption, and a report saves under such a name.
TEST_F(DocumentTest, UnicodeFileNamesOpenAndSave) {
  const std::string name = "\u03b1\u03b2\u03b3-seq.txt";  // alpha, beta, gamma
  ASSERT_TRUE(OutsideTheCodePage(name)) << "the code page holds the name: the test would show nothing";
  const std::string input = FreshTempPath(name);
  WriteFileBytes(input, "ccgatcgatcgatcgtcgatcgatcc\r\n");
  std::string failure, caption;  // a failure's message box is read and closed, so that the test ends
  {
    DialogResponder responder({ChooseFile(input), ReadMessageBox(failure, caption)});
    ClickButton(IDC_INPUT_DATA);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(failure, "");
  EXPECT_EQ(View().m_strInput, "ccgatcgatcgatcgtcgatcgatcc\r\n");
  EXPECT_EQ(CaptionText(MainFrame().m_hWnd), "mirel-test-" + name + " - Brantov");
  // As the caption is drawn: asked for in UTF-16, the name is whole too.
  wchar_t wide[256] = {};
  ::GetWindowTextW(MainFrame().m_hWnd, wide, 256);
  EXPECT_EQ(Utf8FromWide(wide), "mirel-test-" + name + " - Brantov");

  const std::string report = FreshTempPath("\u03b1\u03b2\u03b3-report.txt");
  View().m_strOutput = "line 1\nline 2";
  {
    DialogResponder responder({ChooseFile(report), ReadMessageBox(failure, caption)});
    ClickButton(IDC_SAVE_OUTPUT);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(failure, "");
  EXPECT_EQ(ReadFileBytes(report), "line 1\r\nline 2");
  EXPECT_EQ(ReadFileBytes(input), "ccgatcgatcgatcgtcgatcgatcc\r\n");
}

TEST_F(DocumentTest, InputDataButtonLoadsTheFileChosenInTheOpenDialog) {
  const std::string path = FreshTempPath("chosen.txt");
  WriteFileBytes(path, "ggcc\r\n");
  {
    DialogResponder responder({ChooseFile(path)});
    ClickButton(IDC_INPUT_DATA);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(View().m_strInput, "ggcc\r\n");
  EXPECT_EQ(Caption(), "mirel-test-chosen.txt - Brantov");
}

struct SaveCase {
  const char* name;
  std::string output;
  std::string written;
};

class SaveOutputTest : public DocumentTest, public testing::WithParamInterface<SaveCase> {};

// An existing file is asked about and then emptied before the text is written.
TEST_P(SaveOutputTest, WritesEachLineFeedAsCrLfAndNothingMore) {
  const SaveCase& c = GetParam();
  const std::string path = FreshTempPath(std::string(c.name) + "-report.txt");
  WriteFileBytes(path, "an older and longer file content\r\n");
  View().m_strOutput = c.output;
  {
    DialogResponder responder({ChooseFile(path), PressButton(IDYES)});
    ClickButton(IDC_SAVE_OUTPUT);
    EXPECT_EQ(responder.Answered(), 2u);
  }
  EXPECT_EQ(ReadFileBytes(path), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveOutputTest,
    testing::Values(SaveCase{"Report", "PARAMETERS\n\n     DATA TYPE:DNA\nUnit 1\ncgat", "PARAMETERS\r\n\r\n     DATA TYPE:DNA\r\nUnit 1\r\ncgat"},
                    SaveCase{"Empty", "", ""},
                    SaveCase{"TrailingLineFeeds", "a\n\n", "a\r\n\r\n"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, SaveOutputCancelledWritesNothing) {
  const std::string path = FreshTempPath("cancelled.txt");
  {
    DialogResponder responder({PressButton(IDCANCEL)});
    ClickButton(IDC_SAVE_OUTPUT);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A name typed without an extension gets the filter's ".txt".
TEST_F(DocumentTest, SaveOutputOffersTextFilesAndAddsTheirExtension) {
  const std::string path = FreshTempPath("report-without-extension");
  ::DeleteFileW(WideFromUtf8(path + ".txt").c_str());
  View().m_strOutput = "line";
  std::string firstFilter;
  {
    DialogResponder responder({[&](HWND hDialog) {
      constexpr int kFileTypeList = 0x470;  // the file dialogs' list of filters
      HWND hTypes = ::GetDlgItem(hDialog, kFileTypeList);
      std::string item(static_cast<std::size_t>(::SendMessageA(hTypes, CB_GETLBTEXTLEN, 0, 0)), '\0');
      ::SendMessageA(hTypes, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item.data()));
      firstFilter = item;
      ChooseFile(path)(hDialog);
    }});
    ClickButton(IDC_SAVE_OUTPUT);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(firstFilter, "Text files (*.txt)");
  EXPECT_EQ(ReadFileBytes(path + ".txt"), "line");
  EXPECT_FALSE(FileExists(path));
}

// Wine keeps the read-only attribute in the file's mode bits, which root
// passes; the Linux immutable flag stops root too. Sets or clears it with
// chattr, started as Wine starts a Linux program; where the flag cannot be
// set the file stays writable and the test is skipped.
void SetImmutableUnderWine(const std::string& path, bool immutable) {
  using UnixFileName = char* (*)(const wchar_t*);
  const auto toUnix = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (toUnix == nullptr) return;  // not Wine
  const std::wstring widePath(path.begin(), path.end());
  char* unixPath = toUnix(widePath.c_str());
  if (unixPath == nullptr) return;
  std::string command = std::string("Z:\\usr\\bin\\chattr ") + (immutable ? "+i \"" : "-i \"") + unixPath + "\"";
  ::HeapFree(::GetProcessHeap(), 0, unixPath);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
    return;
  ::WaitForSingleObject(process.hProcess, 10000);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
}

// A path that the output cannot be written to, made so by block, which gives
// what undoes it; the answers to the file dialogs; whether a message follows.
struct UnwritableCase {
  const char* name;
  std::function<std::function<void()>(const std::string& path)> block;
  std::function<std::vector<DialogResponder::Action>(const std::string& path)> answers;
  bool saysSo;
  DWORD error;           // the reason the message gives
  const char* keptFile;  // the file, at or inside the path, that holds "kept"
};

class SaveOutputFailureTest : public DocumentTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(SaveOutputFailureTest, ChangesNothing) {
  const UnwritableCase& c = GetParam();
  const std::string path = FreshTempPath(std::string(c.name) + ".txt");
  View().m_strInput = "acgt";
  View().UpdateData(FALSE);
  const std::string caption = Caption();
  const std::function<void()> unblock = c.block(path);
  HANDLE hProbe = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  if (hProbe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(hProbe);
    unblock();
    GTEST_SKIP() << "this system lets the path be written to";
  }
  std::string text, boxCaption;
  {
    std::vector<DialogResponder::Action> answers = c.answers(path);
    const std::size_t expected = answers.size() + (c.saysSo ? 1 : 0);
    answers.push_back(ReadMessageBox(text, boxCaption));
    DialogResponder responder(answers);
    ClickButton(IDC_SAVE_OUTPUT);
    EXPECT_EQ(responder.Answered(), expected);
  }
  unblock();

  if (c.saysSo) {
    EXPECT_EQ(text, "The output could not be saved to the file\n" + path + "\n\n" + AfxSystemErrorText(c.error));
    EXPECT_EQ(boxCaption, "Mirel");
  }
  EXPECT_EQ(ReadFileBytes(path + c.keptFile), "kept");
  EXPECT_EQ(View().m_strOutput, kEarlierOutput);
  EXPECT_EQ(PaneText(IDC_OUTPUT), kEarlierOutput);
  EXPECT_EQ(View().m_strInput, "acgt");
  EXPECT_EQ(PaneText(IDC_INPUT), "acgt");
  EXPECT_EQ(Caption(), caption);
}

std::vector<DialogResponder::Action> ReplaceExisting(const std::string& path) {
  return {ChooseFile(path), PressButton(IDYES)};
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveOutputFailureTest,
    testing::Values(
        UnwritableCase{"Locked",
                       [](const std::string& path) {
                         WriteFileBytes(path, "kept");
                         HANDLE hLock = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                         EXPECT_NE(hLock, INVALID_HANDLE_VALUE);
                         return std::function<void()>([hLock] { ::CloseHandle(hLock); });
                       },
                       ReplaceExisting, true, ERROR_SHARING_VIOLATION, ""},
        UnwritableCase{"ReadOnly",
                       [](const std::string& path) {
                         WriteFileBytes(path, "kept");
                         EXPECT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
                         SetImmutableUnderWine(path, true);
                         return std::function<void()>([path] {
                           SetImmutableUnderWine(path, false);
                           ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                         });
                       },
                       ReplaceExisting, true, ERROR_ACCESS_DENIED, ""},
        // The Save dialog opens a folder typed as the name instead of
        // returning it; the user then cancels.
        UnwritableCase{"Folder",
                       [](const std::string& path) {
                         ::CreateDirectoryA(path.c_str(), nullptr);
                         WriteFileBytes(path + "\\inside.txt", "kept");
                         return std::function<void()>([] {});
                       },
                       [](const std::string& path) {
                         return std::vector<DialogResponder::Action>{[path](HWND hDialog) {
                           ChooseFile(path)(hDialog);
                           PressButton(IDCANCEL)(hDialog);
                         }};
                       },
                       false, ERROR_SUCCESS, "\\inside.txt"}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

const std::string kSequence = "ccgatcgatcgatcgtcgatcgatcc\r\n";

// Ctrl+S asks for a file name, offering none, even when the document came
// from a file; the report goes there and the document keeps its name.
TEST_F(DocumentTest, DocumentSaveAsksForAFileAndOffersNone) {
  const std::string input = FreshTempPath("sequence.txt");
  WriteFileBytes(input, kSequence);
  ASSERT_NE(theApp.OpenDocumentFile(input), nullptr);
  const std::string caption = Caption();
  const std::string report = FreshTempPath("saved-report.txt");
  View().m_strOutput = "line 1\nline 2";
  std::string offered = "(no dialog)";
  {
    DialogResponder responder({[&](HWND hDialog) {
      offered = FileDialogName(hDialog);
      ChooseFile(report)(hDialog);
    }});
    SendKey('S', true);
    PumpMessages();
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(offered, "");
  EXPECT_EQ(ReadFileBytes(input), kSequence);
  EXPECT_EQ(ReadFileBytes(report), "line 1\r\nline 2");
  EXPECT_EQ(Caption(), caption);
}

// The input file chosen in the Save dialog, however it is named and however
// the save is asked for, is refused with a message inside the dialog, before
// any question about replacing it, and the user chooses again (here:
// cancels); the file keeps its bytes.
struct SaveOverInputCase {
  const char* name;
  std::function<void()> save;
  bool newDocumentFirst;  // the file loaded last stays refused after New Data
  bool capitals;          // the path written in capitals
};

class SaveOverInputTest : public DocumentTest, public testing::WithParamInterface<SaveOverInputCase> {};

TEST_P(SaveOverInputTest, IsRefusedAndTheInputFileKept) {
  const SaveOverInputCase& c = GetParam();
  const std::string input = FreshTempPath("sequence.txt");
  WriteFileBytes(input, kSequence);
  ASSERT_NE(theApp.OpenDocumentFile(input), nullptr);
  ClickButton(IDC_START);
  ASSERT_NE(View().m_strOutput.find("SUBSEQUENCE"), std::string::npos);
  if (c.newDocumentFirst) SendCommand(ID_FILE_NEW);
  std::string named = input;
  if (c.capitals) {
    for (char& ch : named) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  std::string offered = "(no dialog)", text, caption;
  {
    DialogResponder responder({[&](HWND hDialog) {
                                 offered = FileDialogName(hDialog);
                                 ChooseFile(named)(hDialog);
                               },
                               [&](HWND hBox) {
                                 ReadMessageBox(text, caption)(hBox);
                                 PressButton(IDCANCEL)(::GetWindow(hBox, GW_OWNER));
                               }});
    c.save();
    EXPECT_EQ(responder.Answered(), 2u);
  }
  EXPECT_EQ(offered, "");
  EXPECT_EQ(text, "The output was not saved to the file\n" + named +
                      "\n\nThat is the input file, which a save never replaces. Choose another file.");
  EXPECT_EQ(caption, "Mirel");
  EXPECT_EQ(ReadFileBytes(input), kSequence);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveOverInputTest,
    testing::Values(SaveOverInputCase{"CtrlS",
                                      [] {
                                        SendKey('S', true);
                                        PumpMessages();
                                      },
                                      false, false},
                    SaveOverInputCase{"SaveOutputButton",
                                      [] {
                                        SendClick(::GetDlgItem(View().m_hWnd, IDC_SAVE_OUTPUT));
                                        PumpMessages();
                                      },
                                      false, true},
                    SaveOverInputCase{"SaveAsAfterCtrlN", [] { SendCommand(ID_FILE_SAVE_AS); }, true, false},
                    SaveOverInputCase{"SaveOutputMenuItemAfterCtrlN", [] { SendCommand(IDC_SAVE_OUTPUT); }, true,
                                      true}),
    [](const testing::TestParamInfo<SaveOverInputCase>& info) { return std::string(info.param.name); });

// The output pane hands its lines back ending in CR LF; the text keeps single
// line feeds, so a save writes CR LF and never CR CR LF. The input keeps its bytes.
TEST_F(DocumentTest, TextsReadBackFromThePanes) {
  SetPaneText(IDC_INPUT, "ac\r\ngt\n");
  SetPaneText(IDC_OUTPUT, "line 1\r\nline 2\r\n");
  View().UpdateData(TRUE);
  EXPECT_EQ(View().m_strInput, "ac\r\ngt\n");
  EXPECT_EQ(View().m_strOutput, "line 1\nline 2\n");

  const std::string path = FreshTempPath("read-back.txt");
  {
    DialogResponder responder({ChooseFile(path)});
    SendCommand(ID_FILE_SAVE_AS);
  }
  EXPECT_EQ(ReadFileBytes(path), "line 1\r\nline 2\r\n");
}

// New Data, from its button, its menu item or Ctrl+N, empties both panes and
// names the document "New Data", also after a file was loaded.
struct NewDataCase {
  const char* name;
  void (*issue)();
};

class NewDataTest : public DocumentTest, public testing::WithParamInterface<NewDataCase> {};

TEST_P(NewDataTest, EmptiesBothPanesAndRetitles) {
  const std::string path = FreshTempPath("loaded.txt");
  WriteFileBytes(path, "acgt");
  ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);
  View().m_strOutput = kEarlierOutput;
  View().UpdateData(FALSE);

  GetParam().issue();

  EXPECT_EQ(PaneText(IDC_INPUT), "");
  EXPECT_EQ(PaneText(IDC_OUTPUT), "");
  EXPECT_EQ(View().m_strInput, "");
  EXPECT_EQ(View().m_strOutput, "");
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(View().m_hWnd, IDC_INPUT));
  EXPECT_EQ(Caption(), "New Data - Brantov");
}

INSTANTIATE_TEST_SUITE_P(Commands, NewDataTest,
                         testing::Values(NewDataCase{"Button", [] { ClickButton(IDC_NEW_DATA); }},
                                         NewDataCase{"MenuItem", [] { SendCommand(IDC_NEW_DATA); }},
                                         NewDataCase{"CtrlN", [] {
                                                       SendKey('N', true);
                                                       PumpMessages();
                                                     }}),
                         [](const testing::TestParamInfo<NewDataCase>& info) { return std::string(info.param.name); });

// Text typed into the input goes only when the user says so, whatever
// would replace it: New Data, Ctrl+N, a file opened.
struct TypedInputCase {
  const char* name;
  std::function<void(const std::string& path)> replace;
  int answer;
  const char* inputAfter;
};

class TypedInputTest : public DocumentTest, public testing::WithParamInterface<TypedInputCase> {};

TEST_P(TypedInputTest, IsDiscardedOnlyWhenTheUserSaysSo) {
  const TypedInputCase& c = GetParam();
  const std::string path = FreshTempPath("replacing.txt");
  WriteFileBytes(path, "ggcc");
  HWND hInput = ::GetDlgItem(View().m_hWnd, IDC_INPUT);
  ::SetFocus(hInput);
  PressKey(hInput, 'A', false, false);
  PressKey(hInput, 'C', false, false);
  ASSERT_EQ(PaneText(IDC_INPUT), "ac");
  const std::string caption = Caption();
  std::string text, boxCaption;
  {
    DialogResponder responder({ReadMessageBox(text, boxCaption, c.answer)});
    c.replace(path);
    EXPECT_EQ(responder.Answered(), 1u);
  }
  EXPECT_EQ(text, "The input holds text that was typed or pasted and is in no file.\n\nDiscard it?");
  EXPECT_EQ(PaneText(IDC_INPUT), c.inputAfter);
  if (c.answer == IDNO) {
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(PaneText(IDC_OUTPUT), kEarlierOutput);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, TypedInputTest,
    testing::Values(TypedInputCase{"NewDataKept", [](const std::string&) { ClickButton(IDC_NEW_DATA); }, IDNO, "ac"},
                    TypedInputCase{"NewDataDiscarded", [](const std::string&) { ClickButton(IDC_NEW_DATA); }, IDYES, ""},
                    TypedInputCase{"CtrlNKept", [](const std::string&) { SendCommand(ID_FILE_NEW); }, IDNO, "ac"},
                    TypedInputCase{"OpenKept", [](const std::string& path) { theApp.OpenDocumentFile(path); }, IDNO,
                                   "ac"},
                    TypedInputCase{"OpenDiscarded", [](const std::string& path) { theApp.OpenDocumentFile(path); },
                                   IDYES, "ggcc"}),
    [](const testing::TestParamInfo<TypedInputCase>& info) { return std::string(info.param.name); });

// Runs only under the address-space limit (see CMakeLists.txt).
class AddressSpaceLimitLoadTest : public DocumentTest {};

TEST_F(AddressSpaceLimitLoadTest, FileTooLargeForMemoryShowsOutOfMemoryAndKeepsThePanes) {
  constexpr LONGLONG kFileBytes = 3LL << 30;
  ASSERT_FALSE(CanReserveAddressSpace(static_cast<std::size_t>(kFileBytes))) << "run under the address-space limit";
  View().m_strInput = "acgt";
  View().UpdateData(FALSE);
  const std::string caption = Caption();
  // A sparse file: it reads as zero bytes and takes no room on the disk.
  const std::string path = FreshTempPath("too-large.txt");
  HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size{};
  size.QuadPart = kFileBytes;
  EXPECT_TRUE(::SetFilePointerEx(hFile, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(hFile));
  ::CloseHandle(hFile);

  std::string text, boxCaption;
  {
    DialogResponder responder({ChooseFile(path), ReadMessageBox(text, boxCaption)});
    ClickButton(IDC_INPUT_DATA);
    EXPECT_EQ(responder.Answered(), 2u);
  }
  ::DeleteFileA(path.c_str());

  EXPECT_EQ(text, "Failed to open document.\n\n" + path + "\n\nOut of memory.");
  EXPECT_EQ(boxCaption, "Mirel");
  EXPECT_EQ(View().m_strInput, "acgt");
  EXPECT_EQ(PaneText(IDC_INPUT), "acgt");
  EXPECT_EQ(View().m_strOutput, kEarlierOutput);
  EXPECT_EQ(PaneText(IDC_OUTPUT), kEarlierOutput);
  EXPECT_EQ(Caption(), caption);
  ExpectUsable();
}

}  // namespace
}  // namespace apptest
