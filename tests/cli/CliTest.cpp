#include <gtest/gtest.h>

#include "CommandRunner.h"

namespace mirel {
namespace {

using test::RunMirel;

const std::string kData = MIREL_TEST_DATA_DIR;

TEST(Cli, ReportOnStandardOutputWithOneLineFeed) {
  const auto fromFile = RunMirel("'" + kData + "/worked-example.txt'");
  EXPECT_EQ(fromFile.exitCode, 0);
  EXPECT_EQ(fromFile.out, test::ReadFile(kData + "/worked-example.report") + "\n");
  EXPECT_EQ(fromFile.err, "");

  const auto fromStdin = RunMirel("-", test::ReadFile(kData + "/worked-example.txt"));
  EXPECT_EQ(fromStdin.out, fromFile.out);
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
  EXPECT_EQ(invalid.err,
            "INVALID INPUT DATA! \nFor RNA sequences,\n a, u, c, g  or  A, U, C, G are acceptable characters! \n"
            " Numbers are also acceptable for notation.\n");

  const auto empty = RunMirel("", "123\n");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_NE(empty.err.find("no residue"), std::string::npos);
}

TEST(Cli, BadOptionsAreUsageErrors) {
  for (const char* arguments :
       {"--granularity 0", "--granularity -101", "--indel 0", "--match 0", "--match 101", "--mismatch 1",
        "--granularity -10 --indel -10", "--granularity -10 --indel -5", "--matrix pam120", "--matrix 'SELF DEFINED'",
        "--type dna", "--frobnicate", "--match six", "/no/such/file"}) {
    const auto r = RunMirel(arguments, "acgt");
    EXPECT_EQ(r.exitCode, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_FALSE(r.err.empty()) << arguments;
  }
}

TEST(Cli, OutOfMemoryExitsWithThree) {
  const auto r = RunMirel("--max-buffer 100", "ccgatcgatcgatcgtcgatcgatcc");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Out of memory.\n");
  EXPECT_EQ(RunMirel("--max-buffer 1K", "ccgatcgatcgatcgtcgatcgatcc").exitCode, 3);
  EXPECT_EQ(RunMirel("--max-buffer 4K", "ccgatcgatcgatcgtcgatcgatcc").exitCode, 0);
}

TEST(Cli, HelpAndVersion) {
  const auto help = RunMirel("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--granularity"), std::string::npos);
  const auto version = RunMirel("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("mirel ", 0), 0u);
}

}  // namespace
}  // namespace mirel
