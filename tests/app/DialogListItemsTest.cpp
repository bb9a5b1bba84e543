// The list items that dialogs take from the resource script: the layout the
// resource compiler writes, and data cut short anywhere.
#include <gtest/gtest.h>

#include "framework/DialogListItems.h"

namespace apptest {
namespace {

// Bytes as the resource compiler writes them: a 16-bit control ID, low byte
// first, directly followed by the items (no alignment).
std::vector<BYTE> Bytes(std::initializer_list<std::string> parts) {
  std::vector<BYTE> bytes;
  for (const std::string& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

const std::string kIdTwoLists{"\xfd\x03", 2};  // 1021
const std::string kIdOther{"\x01\x04", 2};      // 1025
const std::string kEnd{"\0\0", 2};

struct ListCase {
  const char* name;
  std::vector<BYTE> data;
  std::vector<std::pair<int, std::vector<std::string>>> lists;
};

class ParseListsTest : public testing::TestWithParam<ListCase> {};

TEST_P(ParseListsTest, GivesTheCompleteListsAndItems) {
  const ListCase& c = GetParam();
  std::vector<std::pair<int, std::vector<std::string>>> parsed;
  for (const DialogListItems& list : ParseDialogListItems(c.data)) parsed.emplace_back(list.nIDC, list.items);
  EXPECT_EQ(parsed, c.lists);
}

const std::string kTwoLists = kIdTwoLists + std::string("DNA\0RNA\0\0", 9) + kIdOther + std::string("odd\0\0", 5);

INSTANTIATE_TEST_SUITE_P(
    Data, ParseListsTest,
    testing::Values(
        ListCase{"TwoLists", Bytes({kTwoLists, kEnd}), {{1021, {"DNA", "RNA"}}, {1025, {"odd"}}}},
        ListCase{"EmptyList", Bytes({kIdOther, std::string("\0", 1), kEnd}), {{1025, {}}}},
        ListCase{"NoData", {}, {}},
        ListCase{"EndsAtTheFirstId", Bytes({kEnd, kTwoLists}), {}},
        ListCase{"NoEndMarker", Bytes({kTwoLists}), {{1021, {"DNA", "RNA"}}, {1025, {"odd"}}}},
        ListCase{"HalfAnId", Bytes({kTwoLists, "\x01"}), {{1021, {"DNA", "RNA"}}, {1025, {"odd"}}}},
        ListCase{"ItemCutShort", Bytes({kIdTwoLists, std::string("DNA\0RN", 6)}), {{1021, {"DNA"}}}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apptest
