// The version resources of both programs, as Windows reads them for the
// file's properties and the installer's listing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Utf8.h"

namespace {

// program is the path the resource is read from; fileName and description are the strings that
// resource must hold.
struct VersionCase {
  const char* program;
  const char* fileName;
  const char* description;
};

class VersionResourceTest : public testing::TestWithParam<VersionCase> {
 protected:
  void SetUp() override {
    const std::wstring path = WideFromUtf8(GetParam().program);
    // The size is 0 when the file has no version resource or cannot be read, so the empty buffer
    // stops the test before anything is queried.
    m_data.resize(::GetFileVersionInfoSizeW(path.c_str(), nullptr));
    ASSERT_FALSE(m_data.empty()) << GetParam().program << " has no version resource";
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(m_data.size()), m_data.data()));
  }

  // A value of the US English, Unicode string table; "(missing)" without it.
  std::string Text(const std::string& name) {
    const std::wstring key = WideFromUtf8("\\StringFileInfo\\040904B0\\" + name);
    void* value = nullptr;
    UINT length = 0;
    // The value points into m_data, so it is copied into a string of its own before returning. An
    // empty value counts as missing too.
    if (!::VerQueryValueW(m_data.data(), key.c_str(), &value, &length) || length == 0) return "(missing)";
    return Utf8FromWide(static_cast<const wchar_t*>(value));
  }

  std::vector<char> m_data;
};

TEST_P(VersionResourceTest, NamesTheProductItsVersionAndTheProgram) {
  EXPECT_EQ(Text("ProductName"), "Mirel");
  EXPECT_EQ(Text("ProductVersion"), MIREL_VERSION);
  EXPECT_EQ(Text("FileVersion"), MIREL_VERSION);
  EXPECT_EQ(Text("FileDescription"), GetParam().description);
  EXPECT_EQ(Text("OriginalFilename"), GetParam().fileName);

  void* value = nullptr;
  UINT length = 0;
  // The root block is the binary VS_FIXEDFILEINFO, which is stored apart from the string table and
  // could disagree with it.
  ASSERT_TRUE(::VerQueryValueW(m_data.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  const std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(version, MIREL_VERSION);
  // The version text has three parts, so the fourth must stay zero.
  EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, VersionResourceTest,
    testing::Values(VersionCase{MIREL_EXE, "Mirel.exe", "Mirel: approximate tandem repeats in DNA, RNA and protein"},
                    VersionCase{MIREL_COMMAND_EXE, "mirel.exe",
                                "Mirel command: approximate tandem repeats in sequence files"}),
    [](const testing::TestParamInfo<VersionCase>& info) {
      // The index follows the order of the Values list above. The file names could not serve as
      // test names, since gtest takes no dots there.
      return std::string(info.index == 0 ? "DesktopProgram" : "Command");
    });

}  // namespace
