/*
 * Checks what the mirel command writes to standard error, and with which exit code, when the input
 * is refused, cut, empty or too large for the buffer limit. The tests write small files into a
 * scratch folder or feed standard input, run the command and compare its words, mostly to the last
 * byte. Refusals and inputs without a residue end with 1, the buffer limit with 3, and a mere
 * notice about a cut record leaves 0. The last test checks that names from outside reach the
 * terminal only in escaped form.
 */
#include <gtest/gtest.h>

#include "ScratchDir.h"

namespace mirel {
namespace {

using test::RunMirel;

// Compared byte for byte where it is used, so the blanks before the line breaks and at the line
// starts count.
const std::string kDnaMessage =
    "INVALID INPUT DATA! \nFor DNA sequences,\n a, t, c, g  or  A, T, C, G are acceptable characters! \n"
    " Numbers are also acceptable for notation.\n";
// Expected only for characters that splitting would cut at, such as N, R or a gap. A character
// like '#' is refused even with --on-invalid split, so the hint is left out there.
const std::string kSplitHint = "; --on-invalid split would cut the record there and analyse the pieces\n";

// The refused character, its record position (skipped characters count for
// nothing, characters split at do) and the record, in its file.
TEST(Messages, RefusedCharacterNamedWithItsPlaceAndRecord) {
  test::ScratchDir dir;
  struct RefusalCase {
    const char* why;
    std::string fasta;
    std::string options;
    std::string line;  // after "mirel: FILE: "
  };
  // In the first case acgt takes positions 1 to 4, the number and the blanks take none, a and c
  // are 5 and 6, and N is 7. In the split case the two N do count, which puts '#' at 5.
  for (const RefusalCase& c : {
           RefusalCase{"N", ">chr1 one\nacgt\n12 acNgt\n", "", "record 1 (chr1): position 7 holds 'N'" + kSplitHint},
           RefusalCase{"IUPAC code in a later record", ">a\nacgt\n>b\nacgtRacgt\n", "",
                       "record 2 (b): position 5 holds 'R'" + kSplitHint},
           RefusalCase{"gap", ">g\nac-gt\n", "--all --on-invalid refuse",
                       "record 1 (g): position 3 holds '-'" + kSplitHint},
           RefusalCase{"T in RNA", ">r\nacgu\nacgt\n", "--type RNA", "record 1 (r): position 8 holds 't'" + kSplitHint},
           RefusalCase{"damage counts split characters as positions", ">d\nNNac#gt\n", "--on-invalid split",
                       "record 1 (d): position 5 holds '#'\n"},
           RefusalCase{"control character", ">e\nac\x1b[2Jgt\n", "", "record 1 (e): position 3 holds '\\x1B'\n"},
           RefusalCase{"byte above 127", ">u\nac\xC3\xA9gt\n", "", "record 1 (u): position 3 holds '\\xC3'\n"}}) {
    const std::string path = (dir.Path() / "in.fa").string();
    const auto r = RunMirel(c.options + " " + dir.Write("in.fa", c.fasta));
    EXPECT_EQ(r.exitCode, 1) << c.why;
    // The data type's own message comes first, right after the word refused, and the line with the
    // place follows it.
    EXPECT_NE(r.err.find("refused:\nINVALID INPUT DATA! \n"), std::string::npos) << c.why << ": " << r.err;
    EXPECT_NE(r.err.find("\nmirel: " + path + ": " + c.line), std::string::npos) << c.why << ": " << r.err;
  }
}

// A record cut at many characters that its data type does not know is said
// to be so, with the type its letters suggest; ambiguity codes, gaps of N
// and a stray character or two say nothing.
TEST(Messages, RecordsCutAtManyForeignCharactersNamed) {
  test::ScratchDir dir;
  // Read as RNA, the 200 t and the two in the tail are foreign: 202 of 208 positions, or 97.1 %.
  const std::string dna = ">d\n" + std::string(200, 't') + "acgtacgt\n";
  struct ForeignCase {
    const char* why;
    std::string fasta;
    std::string options;
    std::string message;  // empty: none
  };
  // The share alone does not decide: the third case has 32 foreign positions of 48, R, Y and 30 N,
  // and stays silent. Only the first case expects a data type to be suggested.
  for (const ForeignCase& c : {
           ForeignCase{"DNA read as RNA", dna, "--all --type RNA",
                       "record 1 (d): 202 of 208 positions (97.1 %) hold characters that RNA does not accept, and the "
                       "record was cut there; its letters look like DNA (--type DNA)\n"},
           ForeignCase{"gaps of an alignment", ">g\nac--gt--ac--gt\n", "--all",
                       "record 1 (g): 6 of 14 positions (42.9 %) hold characters that DNA does not accept, and the "
                       "record was cut there\n"},
           ForeignCase{"ambiguity codes and a gap of N", ">a\nacgtRYacgt" + std::string(30, 'N') + "acgtacgt\n", "--all",
                       ""},
           ForeignCase{"one stop in a long protein", ">p\n" + std::string(150, 'W') + "*\n", "--all --type Protein", ""},
       }) {
    const auto r = RunMirel(c.options + " " + dir.Write("in.fa", c.fasta));
    EXPECT_EQ(r.exitCode, 0) << c.why << ": " << r.err;
    const std::string expected = c.message.empty() ? "" : "mirel: " + (dir.Path() / "in.fa").string() + ": " + c.message;
    // Full equality, so the silent cases must leave standard error empty.
    EXPECT_EQ(r.err, expected) << c.why;
  }
}

// Without a header there is no record to name, so the place follows the input's name directly and
// the hint says sequence instead of record. The N is at 9 because the 12 takes no position.
TEST(Messages, PlainTextKeepsTheDataTypesMessageFirst) {
  const auto r = RunMirel("", "acgt\n12 acgtN");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, kDnaMessage +
                       "mirel: standard input: position 9 holds 'N'; --on-invalid split would cut the sequence "
                       "there and analyse the pieces\n");
  test::ScratchDir dir;
  const auto file = RunMirel(dir.Write("seq.txt", "acgt%"));
  EXPECT_EQ(file.err, kDnaMessage + "mirel: " + (dir.Path() / "seq.txt").string() + ": position 5 holds '%'\n");
}

TEST(Messages, InputsWithoutResidueNamed) {
  test::ScratchDir dir;
  struct EmptyCase {
    std::string file;
    std::string bytes;
    std::string ending;
  };
  // Blanks and line breaks alone count as empty; digits are content, but none of it is a residue.
  for (const EmptyCase& c : {EmptyCase{"empty.fa", "", " is empty\n"}, EmptyCase{"blank.txt", " \n\n", " is empty\n"},
                             EmptyCase{"digits.txt", "12 34\n", " holds no residue\n"}}) {
    const auto r = RunMirel(dir.Write(c.file, c.bytes));
    EXPECT_EQ(r.exitCode, 1) << c.file;
    EXPECT_EQ(r.err, "mirel: " + (dir.Path() / c.file).string() + c.ending) << c.file;
  }
  EXPECT_EQ(RunMirel("", "").err, "mirel: standard input is empty\n");
  EXPECT_EQ(RunMirel("", "123").err, "mirel: standard input holds no residue\n");
}

TEST(Messages, BufferLimitGivesTheLimitAndTheSizeNeeded) {
  // Stage 1 of 26 residues keeps two rows of 27 integers.
  const auto plain = RunMirel("--max-buffer 100", "ccgatcgatcgatcgtcgatcgatcc");
  EXPECT_EQ(plain.exitCode, 3);
  // Two rows of 27 integers of 4 bytes each make 2 x 27 x 4 = 216 bytes.
  EXPECT_EQ(plain.err,
            "mirel: standard input: --max-buffer limit reached: a working buffer of 216 bytes is needed, the limit "
            "is 100 bytes\n");
  // Two rows for 400 residues would take 2 x 401 x 4 = 3208 bytes, well over the 1024 that 1K
  // stands for. The size itself is left open below; only the record's name and the limit are
  // checked.
  const auto record = RunMirel("--max-buffer 1K", ">big\n" + std::string(400, 'a') + "\n>small\nacgacgacg\n");
  EXPECT_EQ(record.exitCode, 3);
  EXPECT_NE(record.err.find("mirel: standard input: record 1 (big): --max-buffer limit reached: a working buffer of "),
            std::string::npos)
      << record.err;
  EXPECT_NE(record.err.find(" bytes is needed, the limit is 1024 bytes\n"), std::string::npos) << record.err;
}

// No record name or file name can send the terminal a control sequence.
TEST(Messages, NamesWithControlCharactersAreEscaped) {
  test::ScratchDir dir;
  // The literal is split after \x9b because a hex escape takes every hex digit that follows, and
  // the 2 would become part of it. The last two bytes are valid UTF-8 for a control character, so
  // being valid is not enough to stay unescaped.
  const std::string evilName = "bad\x1b]0;title\x07\x9b""2J\xC2\x9B";
  const std::string shownName = "bad\\x1B]0;title\\x07\\x9B2J\\xC2\\x9B";
  const std::string file = dir.Write(evilName + ".fa", ">" + evilName + " x\nacgt#\n>ok\xC3\xA9\n\n");
  // Joining with an empty name leaves a slash at the end, so a file name can be appended directly.
  const std::string path = (dir.Path() / "").string();
  struct EscapeCase {
    const char* why;
    std::string arguments;
    std::string expected;
  };
  for (const EscapeCase& c :
       {EscapeCase{"record and file names", file,
                   "mirel: " + path + shownName + ".fa: record 1 (" + shownName + ") refused:\n"},
        EscapeCase{"valid UTF-8 stays", file, "record 2 (ok\xC3\xA9) holds no residue\n"},
        EscapeCase{"a file that cannot be read", dir.Quoted(evilName), "cannot read " + path + shownName + ": "},
        EscapeCase{"an output that cannot be written", "-o " + dir.Quoted(evilName + "/out") + " " + file,
                   "mirel: cannot"},
        EscapeCase{"a matrix file", "--type Protein --matrix-file " + dir.Quoted(evilName),
                   "mirel: " + path + shownName + ": The matrix file is not valid! It cannot be read: "}}) {
    const auto r = RunMirel(c.arguments, "");
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.why << ": " << r.err;
    // Looks for the raw bytes anywhere in the output, which also covers the cases whose expected
    // text stops before the name.
    for (const char control : {'\x1b', '\x07', '\x9b'})
      EXPECT_EQ(r.err.find(control), std::string::npos) << c.why << ": " << r.err;
  }
}

}  // namespace
}  // namespace mirel
