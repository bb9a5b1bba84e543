/*
 * Runs the mirel command as a separate process and checks its exit code, standard output and
 * standard error together. The cases expect 0 for success, 1 for refused sequence data, 2 for
 * unusable arguments and 3 for the buffer limit, with standard output empty whenever the run
 * fails. RunMirel passes its first argument to a shell, so paths and names with spaces carry their
 * own quotes, and its second becomes standard input.
 */
#include <gtest/gtest.h>

#include "CommandRunner.h"
#include "Fixtures.h"
#include "matrixfile/ScratchFolder.h"

namespace mirel {
namespace {

using test::kData;
using test::RunMirel;


TEST(Cli, ReportOnStandardOutputWithOneLineFeed) {
  const auto fromFile = RunMirel("'" + kData + "/worked-example.txt'");
  EXPECT_EQ(fromFile.exitCode, 0);
  // The stored report has no final line feed of its own; the command adds exactly one.
  EXPECT_EQ(fromFile.out, test::ReadFile(kData + "/worked-example.report") + "\n");
  EXPECT_EQ(fromFile.err, "");

  const auto fromStdin = RunMirel("-", test::ReadFile(kData + "/worked-example.txt"));
  EXPECT_EQ(fromStdin.out, fromFile.out);
  // With no file named, standard input is read just as "-" asks.
  EXPECT_EQ(RunMirel("", test::ReadFile(kData + "/worked-example.txt")).out, fromFile.out);
}

TEST(Cli, SettingsReachTheReport) {
  const auto r = RunMirel("--type Protein --matrix BLOSUM62 --granularity -3", "MKVLAWMKVLAWMKVLAW");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("     DATA TYPE:Protein\n     GRANULARITY FACTOR: -3\n     Scoring Scheme:  BLOSUM62\n"),
            std::string::npos)
      << r.out;
  const auto dna = RunMirel("--match 5 --mismatch -4 --indel -7 --granularity -2", "acgacgacg");
  EXPECT_NE(dna.out.find("GRANULARITY FACTOR: -2\n     MATCH:5\n     MISMATCH:-4\n     INDEL:-7\n"),
            std::string::npos);
}

TEST(Cli, RefusedInputOnStandardError) {
  const auto invalid = RunMirel("--type RNA", "acgt");
  EXPECT_EQ(invalid.exitCode, 1);
  EXPECT_EQ(invalid.out, "");
  // Positions count from one: in "acgt" the 't' is the fourth character, and RNA has 'u' in its
  // place.
  EXPECT_EQ(invalid.err,
            "INVALID INPUT DATA! \nFor RNA sequences,\n a, u, c, g  or  A, U, C, G are acceptable characters! \n"
            " Numbers are also acceptable for notation.\n"
            "mirel: standard input: position 4 holds 't'; --on-invalid split would cut the sequence there and "
            "analyse the pieces\n");

  // Digits are accepted as notation but are not residues, so this input leaves nothing to analyse.
  const auto empty = RunMirel("", "123\n");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_NE(empty.err.find("no residue"), std::string::npos);
}

TEST(Cli, BadOptionsAreUsageErrors) {
  // The two pairs try an indel equal to the granularity factor and one above it, while -7 with -2
  // passes in SettingsReachTheReport. 'SELF DEFINED' is what the report prints for a matrix file,
  // not a name that --matrix takes.
  for (const char* arguments :
       {"--granularity 0", "--granularity -101", "--indel 0", "--match 0", "--match 101", "--mismatch 1",
        "--granularity -10 --indel -10", "--granularity -10 --indel -5", "--matrix pam12", "--matrix 'SELF DEFINED'",
        "--type dns", "--frobnicate", "--match six", "/no/such/file"}) {
    const auto r = RunMirel(arguments, "acgt");
    // Exit code 2 sets these apart from refused sequence data, which ends with 1.
    EXPECT_EQ(r.exitCode, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_FALSE(r.err.empty()) << arguments;
  }
}

// The report after its parameter lines: the region and the units.
std::string FromSubsequence(const std::string& report) { return report.substr(report.find("SUBSEQUENCE")); }

TEST(Cli, MatrixFileScoresProtein) {
  const test::ScratchFolder folder;
  const std::string path = folder.Write("blosum62.mat", test::ReadFile(kData + "/matrices/BLOSUM62.txt"));
  const std::string protein = "SWDYAWVFNYWVFNSWFNYWVFNYDGWCL";

  const auto own = RunMirel("--type Protein --matrix-file '" + path + "'", protein);
  EXPECT_EQ(own.exitCode, 0) << own.err;
  EXPECT_NE(own.out.find("     Scoring Scheme:  SELF DEFINED\n     Matrix File:  " + path + "\nSUBSEQUENCE\n"),
            std::string::npos)
      << own.out;
  const auto builtin = RunMirel("--type Protein --matrix BLOSUM62", protein);
  // The parameter lines differ, since one names the file and the other BLOSUM62, so only the part
  // from SUBSEQUENCE on can be equal.
  EXPECT_EQ(FromSubsequence(own.out), FromSubsequence(builtin.out));
  // The usual download begins with lines that describe the table.
  const std::string commented = folder.Write(
      "blosum62-commented.mat", "#  Matrix made by matblas from blosum62.iij\n#  * column uses minimum score\n" +
                                    test::ReadFile(kData + "/matrices/BLOSUM62.txt"));
  const auto fromCommented = RunMirel("--type Protein --matrix-file '" + commented + "'", protein);
  EXPECT_EQ(fromCommented.exitCode, 0) << fromCommented.err;
  EXPECT_EQ(FromSubsequence(fromCommented.out), FromSubsequence(builtin.out));
  // Without this difference, the equal results above would not show that the file's scores were
  // used at all.
  EXPECT_NE(FromSubsequence(own.out), FromSubsequence(RunMirel("--type Protein --matrix PAM40", protein).out))
      << "the sequence must tell the two tables apart";
}

TEST(Cli, MatrixFileRefusals) {
  const test::ScratchFolder folder;
  const std::string good = folder.Write("good.mat", "A\nA 1\n");
  // A comment line is refused after the table, though MatrixFileScoresProtein shows that such
  // lines are accepted before it.
  const std::string broken = folder.Write("broken.mat", "A\nA 1\n# comment\n");
  // The first line is empty where the column letters belong, so the rows that follow cannot make
  // the file valid.
  const std::string noColumns = folder.Write("no-columns.mat", "\nA R\nA 1 2\nR 3 4\n");
  struct Case {
    std::string arguments;
    std::string message;
  };
  // Each message is looked for anywhere in standard error. The last three cases use a valid file,
  // so the refusal comes from the options: a matrix file needs the Protein type and excludes
  // --matrix.
  const Case cases[] = {
      {"--type Protein --matrix-file '" + broken + "'", broken + ": The matrix file is not valid!\n"},
      {"--type Protein --matrix-file '" + noColumns + "'", noColumns + ": The matrix file is not valid!\n"},
      // A file that cannot be read: its name and the system's reason.
      {"--type Protein --matrix-file '" + folder.Path("missing.mat") + "'",
       folder.Path("missing.mat") + ": The matrix file is not valid! It cannot be read: No such file or directory\n"},
      {"--type Protein --matrix-file '" + folder.Path("") + "'",
       ": The matrix file is not valid! It cannot be read: Is a directory\n"},
      {"--matrix-file '" + good + "'", "--type Protein"},
      {"--type RNA --matrix-file '" + good + "'", "--type Protein"},
      {"--type Protein --matrix PAM40 --matrix-file '" + good + "'", "--matrix"},
  };
  for (const Case& c : cases) {
    const auto r = RunMirel(c.arguments, "MKVMKV");
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
  }
}

TEST(Cli, OutOfMemoryExitsWithThree) {
  const auto r = RunMirel("--max-buffer 100", "ccgatcgatcgatcgtcgatcgatcc");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("--max-buffer limit reached"), std::string::npos) << r.err;
  // The same sequence fails with 1K and passes with 4K, so the largest buffer it needs lies
  // between the two and the K suffix is shown to count.
  EXPECT_EQ(RunMirel("--max-buffer 1K", "ccgatcgatcgatcgtcgatcgatcc").exitCode, 3);
  EXPECT_EQ(RunMirel("--max-buffer 4K", "ccgatcgatcgatcgtcgatcgatcc").exitCode, 0);
}

TEST(Cli, HelpAndVersion) {
  const auto help = RunMirel("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--granularity"), std::string::npos);
  const auto version = RunMirel("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can only match at the very start, so this checks a prefix.
  EXPECT_EQ(version.out.rfind("mirel ", 0), 0u);
}

}  // namespace
}  // namespace mirel
