/*
 * Runs the mirel command with good and bad options and checks its exit code and wording. Bad
 * settings must end with code 2, no output and a message that names the option and what it accepts
 * in plain words. A second table feeds the same settings to CheckSettings and expects the command
 * to repeat its words, which ties the library and the command together. The remaining tests cover
 * spelling in other cases, units of the buffer size and the help text.
 */
#include <gtest/gtest.h>

#include "CommandRunner.h"
#include "Fixtures.h"
#include "mirel/UserSettings.h"

namespace mirel {
namespace {

using test::kWorkedExample;
using test::RunMirel;


// What the option parser's own notation looks like; messages and help use words.
void ExpectNoParserNotation(const std::string& text, const std::string& why) {
  // The search respects case, so INT or TEXT in capitals is caught while ordinary words such as
  // input pass. It finds parts of words too, so new messages must not hold these capitals
  // anywhere.
  for (const char* notation : {"{", "->", " OR ", "FAILED", "TEXT", "INT", "ENUM", "in [", "Could not convert"})
    EXPECT_EQ(text.find(notation), std::string::npos) << why << " shows " << notation << ":\n" << text;
}

TEST(Options, ErrorsNameTheOptionAndTheAllowedValuesInWords) {
  struct ErrorCase {
    std::string arguments;
    std::string message;  // the first line
  };
  // The arguments pass through a shell, which is why one value is quoted and another is made by
  // printf. Number forms differ between options: --min-copies refuses 1e3, while --max-evalue
  // takes 1e-3 and fails here only for want of --all. In the case that is too large, the digits
  // would fit 64 bits, but times 1024 cubed they do not.
  for (const ErrorCase& c : {
           ErrorCase{"--format xml", "mirel: --format: 'xml' is not report, tsv, json, bed, gff3 or trf"},
           ErrorCase{"--on-invalid drop", "mirel: --on-invalid: 'drop' is not refuse, split or score"},
           ErrorCase{"--type dns", "mirel: --type: 'dns' is not DNA, RNA or Protein"},
           ErrorCase{"--matrix 'SELF DEFINED'",
                     "mirel: --matrix: 'SELF DEFINED' is not PAM40, PAM120, PAM250, BLOSUM45, BLOSUM62 or BLOSUM80"},
           ErrorCase{"--match six", "mirel: --match: 'six' is not a whole number from 1 to 100"},
           ErrorCase{"--granularity 0", "mirel: --granularity: '0' is not a whole number from -100 to -1"},
           ErrorCase{"--threads 0", "mirel: --threads: '0' is not a whole number from 1 to 1024"},
           ErrorCase{"--max-period 1.5", "mirel: --max-period: '1.5' is not a whole number from 0 to 2147483647"},
           ErrorCase{"--min-score 0", "mirel: --min-score: '0' is not a whole number from 1 to 2147483647"},
           ErrorCase{"--max-buffer 12Q",
                     "mirel: --max-buffer: '12Q' is not a number of bytes (a whole number, or one followed by K, M "
                     "or G)"},
           ErrorCase{"--max-buffer 99999999999999G", "mirel: --max-buffer: '99999999999999G' is too large"},
           ErrorCase{"--min-period -1", "mirel: --min-period: '-1' is not a whole number from 0 to 2147483647"},
           ErrorCase{"--min-copies two", "mirel: --min-copies: 'two' is not a number from 0 up"},
           ErrorCase{"--min-copies 1e3", "mirel: --min-copies: '1e3' is not a number from 0 up"},
           ErrorCase{"--min-identity 100.5", "mirel: --min-identity: '100.5' is not a number from 0 to 100"},
           ErrorCase{"--min-identity -3", "mirel: --min-identity: '-3' is not a number from 0 to 100"},
           ErrorCase{"--all --max-evalue 0", "mirel: --max-evalue: '0' is not a number above 0"},
           ErrorCase{"--all --max-evalue -1e-3", "mirel: --max-evalue: '-1e-3' is not a number above 0"},
           ErrorCase{"--all --max-evalue inf", "mirel: --max-evalue: 'inf' is not a number above 0"},
           ErrorCase{"--all --max-evalue tiny", "mirel: --max-evalue: 'tiny' is not a number above 0"},
           ErrorCase{"--max-evalue 1e-3",
                     "mirel: --max-evalue: applies with --all only: the best region has no E-value"},
           ErrorCase{"--mask firm", "mirel: --mask: 'firm' is not soft or hard"},
           ErrorCase{"--mask soft --format tsv", "mirel: --mask: not with --format: the masked records are FASTA"},
           ErrorCase{"--frobnicate", "mirel: The following argument was not expected: --frobnicate"},
           ErrorCase{"--matrix BLOSUM62", "mirel: --matrix: a substitution matrix is used only with --type Protein"},
           ErrorCase{"--granularity -10 --indel -5",
                     "mirel: --indel: must be less than --granularity (-5 is not below -10)"},
           ErrorCase{"--format \"$(printf '\\033[2J')\"",
                     "mirel: --format: '\\x1B[2J' is not report, tsv, json, bed, gff3 or trf"}}) {
    // The input is a valid sequence, so only the arguments can cause the failure.
    const auto r = RunMirel(c.arguments, kWorkedExample);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
    // Equality allows one message and the pointer to the help, nothing else.
    EXPECT_EQ(r.err, c.message + "\nTry 'mirel --help' for more information.\n") << c.arguments;
    ExpectNoParserNotation(r.err, c.arguments);
  }
}

// The command checks the text typed, then the values with CheckSettings, so
// that programs of their own and the command refuse the same settings alike.
TEST(Options, RefusesSettingsInTheWordsOfCheckSettings) {
  // One setting written twice, as typed and as a struct; the two must be kept in step by hand.
  // Members not named in the braces keep their defaults, and those named have to follow the order
  // of their declaration in UserSettings.
  struct SettingsCase {
    std::string arguments;
    UserSettings values;
    std::string after;  // what follows the words on the command's standard error
  };
  // Added by the command after a wrong setting. The unreadable matrix file gets the system's
  // reason in its place, since the help would not mend that.
  const std::string hint = "\nTry 'mirel --help' for more information.\n";
  for (const SettingsCase& c : {
           SettingsCase{"--type dns", {.type = "dns"}, hint},
           SettingsCase{"--match 0", {.match = 0}, hint},
           SettingsCase{"--granularity -5 --indel -5", {.granularity = -5, .indel = -5}, hint},
           SettingsCase{"--type RNA --matrix pam40", {.type = "RNA", .matrix = "pam40"}, hint},
           SettingsCase{"--type Protein --matrix PAM40 --matrix-file m.txt",
                        {.type = "Protein", .matrix = "PAM40", .matrixFile = "m.txt"},
                        hint},
           SettingsCase{"--on-invalid drop", {.onInvalid = "drop"}, hint},
           SettingsCase{"--all --min-score 0", {.all = true, .minScore = 0}, hint},
           SettingsCase{"--max-evalue 0.5", {.maxEValue = 0.5}, hint},
           SettingsCase{"--type Protein --matrix-file /no/such/file",
                        {.type = "Protein", .matrixFile = "/no/such/file"},
                        " It cannot be read: No such file or directory\n"}}) {
    // Stays empty if CheckSettings accepts the values. The assertion after the catch then stops
    // the test, so a missing refusal shows up as such and not as a difference in wording.
    std::string words;
    try {
      CheckSettings(c.values);
    } catch (const SettingsError& error) {
      words = error.what();
    }
    ASSERT_FALSE(words.empty()) << c.arguments;
    const auto r = RunMirel(c.arguments, kWorkedExample);
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    // The words come from the exception and not from a literal, so rewording a message in
    // CheckSettings needs no change here, as long as the command passes it on.
    EXPECT_EQ(r.err, "mirel: " + words + c.after) << c.arguments;
  }
}

TEST(Options, NamedValuesInAnyCase) {
  struct CaseCase {
    std::string input;
    std::string listed;
    std::string otherCase;
  };
  // The three cases take in the data type, matrix, format and handling of invalid characters. The
  // RNA input holds u, so a type that was ignored and fell back to DNA would be refused.
  for (const CaseCase& c : {
           CaseCase{"MKVLAWMKVLAWMKVLAW", "--type Protein --matrix BLOSUM62", "--type pROTEIN --matrix blosum62"},
           CaseCase{"ccgaucgaucgaucgucgaucgaucc", "--type RNA --format tsv", "--type rna --format TSV"},
           CaseCase{">n\nNN" + kWorkedExample + "\n", "--on-invalid split --format gff3",
                    "--on-invalid Split --format GFF3"}}) {
    const auto listed = RunMirel(c.listed, c.input);
    const auto other = RunMirel(c.otherCase, c.input);
    // Both exit codes are checked, because two runs that fail alike would also have equal output.
    EXPECT_EQ(listed.exitCode, 0) << c.listed << ": " << listed.err;
    EXPECT_EQ(other.exitCode, 0) << c.otherCase << ": " << other.err;
    EXPECT_EQ(other.out, listed.out) << c.otherCase;
  }
}

TEST(Options, BufferSizesWithUnits) {
  // Long enough to need more than 4096 bytes, so each run stops at the limit and prints it. That
  // makes the parsed size visible: K, k, KB and kib all mean 1024, and 4 x 1024 is 4096. An input
  // that fitted would end with 0 and show nothing of the limit.
  const std::string long_input = std::string(400, 'a');
  for (const char* size : {"4096", "4K", "4k", "4KB", "4kib"}) {
    const auto r = RunMirel(std::string("--max-buffer ") + size, long_input);
    EXPECT_EQ(r.exitCode, 3) << size;
    EXPECT_NE(r.err.find("the limit is 4096 bytes\n"), std::string::npos) << size << ": " << r.err;
  }
}

TEST(Options, HelpListsTheValuesInWords) {
  const auto help = RunMirel("--help");
  EXPECT_EQ(help.exitCode, 0);
  // Only these fragments are looked for, so the layout and the rest of the help can change freely.
  // The lists of values are the same words that the error messages use.
  for (const char* words : {"--format NAME", "report, tsv, json, bed, gff3 or trf", "--on-invalid NAME",
                            "refuse, split or score", "DNA, RNA or Protein",
                            "PAM40, PAM120, PAM250, BLOSUM45, BLOSUM62 or BLOSUM80",
                            "--match N", "1 to 100", "--max-buffer BYTES", "--plot FILE"})
    EXPECT_NE(help.out.find(words), std::string::npos) << words << ":\n" << help.out;
  // The help is held to the same rule as the errors: placeholders such as NAME, N, BYTES and FILE
  // must stand where the parser would print its own type names.
  ExpectNoParserNotation(help.out, "--help");
}

}  // namespace
}  // namespace mirel
