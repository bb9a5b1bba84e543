/*
 * Checks that TerminalText turns control characters and bytes that are not valid UTF-8 into
 * visible \xNN text and leaves printable text unchanged.
 */
#include "cli/TerminalText.h"

#include <gtest/gtest.h>

namespace mirel::cli {
namespace {

TEST(TerminalText, EscapesWhatCouldDriveATerminal) {
  struct TextCase {
    std::string text;
    std::string shown;
  };
  // The literal "\x9B""2J" is split because a hex escape would otherwise take in the 2 as another
  // digit. The explicit length 8 keeps the letters after the zero byte.
  for (const TextCase& c : {
           TextCase{"chr1_plain-name.fa", "chr1_plain-name.fa"},
           TextCase{"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
           TextCase{"tab\there\nnew\rline\x7f", "tab\\x09here\\x0Anew\\x0Dline\\x7F"},
           // UTF-8 letters stay; C1 controls, lone and overlong bytes, surrogates do not.
           TextCase{"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\xAC", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA7\xAC"},
           TextCase{"\xC2\x9B""2J", "\\xC2\\x9B2J"},
           TextCase{"\x9b", "\\x9B"},
           TextCase{"\xC0\xAF", "\\xC0\\xAF"},
           TextCase{"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
           TextCase{"\xED\xA0\x80", "\\xED\\xA0\\x80"},
           TextCase{"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
           TextCase{"cut\xE2\x82", "cut\\xE2\\x82"},
           TextCase{std::string("nul\0byte", 8), "nul\\x00byte"}}) {
    EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace mirel::cli
