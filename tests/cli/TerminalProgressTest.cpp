#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "CommandRunner.h"
#include "ScratchDir.h"
#include "TerminalScreen.h"

namespace mirel::test {
namespace {

// Runs mirel with both output streams on one pseudo-terminal (script(1)),
// returning what was written to it.
CommandResult RunOnTerminal(const ScratchDir& dir, const std::string& arguments) {
  const std::string command = "script -qefc \"'" MIREL_EXECUTABLE "' " + arguments + "\" /dev/null < /dev/null > " +
                              dir.Quoted("screen") + " 2> " + dir.Quoted("script-errors");
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("screen"), dir.Read("script-errors")};
}

// Records that take a while, each with repeats to report.
std::string RecordsWithRepeats(int records, int length) {
  std::mt19937 random(7);
  std::string fasta;
  for (int r = 0; r < records; ++r) {
    std::string record;
    while (static_cast<int>(record.size()) < length) {
      std::string unit;
      for (int i = 0; i < 3 + static_cast<int>(random() % 20); ++i) unit += "acgt"[random() % 4];
      for (int i = 0; i < 200; ++i) record += "acgt"[random() % 4];
      for (int copy = 0; copy < 6; ++copy) record += unit;
    }
    fasta += ">record" + std::to_string(r) + " with repeats\n" + record + "\n";
  }
  return fasta;
}

// The bar and the results share one pseudo-terminal, as in an interactive
// shell: every result line must stand on its own line, with nothing of the
// bar left on screen at the end.
TEST(TerminalProgress, ResultsNeverLandOnTheBar) {
  ScratchDir dir;
  const std::string input = dir.Write("in.fa", RecordsWithRepeats(6, 40000));
  for (const char* format : {"tsv", "bed", "report"}) {
    const std::string arguments = std::string("--all --threads 2 --format ") + format + " " + input;
    const CommandResult plain = RunMirel(arguments);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(plain.err, "");

    const CommandResult onTerminal = RunOnTerminal(dir, arguments);
    ASSERT_EQ(onTerminal.exitCode, 0) << onTerminal.err;
    EXPECT_NE(onTerminal.out.find(" residues"), std::string::npos) << "no bar was drawn";
    const std::vector<std::string> shown = ShownLines(onTerminal.out);
    const std::vector<std::string> expected = ShownLines(plain.out);
    EXPECT_EQ(shown.size(), expected.size()) << format;
    const auto differ = std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
    if (differ.first != shown.end())
      ADD_FAILURE() << format << ", line " << (differ.first - shown.begin() + 1) << " shows: " << *differ.first;
    // The bar's full state is drawn at most once, and then taken away.
    const std::size_t full = onTerminal.out.find("100%");
    if (full != std::string::npos) {
      EXPECT_EQ(onTerminal.out.find("100%", full + 1), std::string::npos) << format;
    }
  }
}

}  // namespace
}  // namespace mirel::test
