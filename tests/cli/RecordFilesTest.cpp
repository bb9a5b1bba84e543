#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ScratchDir.h"

namespace mirel {
namespace {

using test::kData;
using test::kWorkedExample;
using test::RunMirel;


std::string WorkedReport() { return test::ReadFile(kData + "/worked-example.report"); }

// Fine, empty, with N runs, and with a character that nothing accepts.
const std::string kMixedFasta = ">fine worked example\nccgatcgatcgatc\ngtcgatcgatcc\n"
                                ">empty\n\n"
                                ">nruns\r\nNNNNccgatcgatcgatcgtcg\r\natcgatccNN\r\n"
                                ">broken\nacgt#acgt\n";

TEST(RecordFiles, EachRecordOnItsOwnAndProblemsNamed) {
  test::ScratchDir dir;
  const std::string path = dir.Write("mixed.fa", kMixedFasta);
  const auto refuse = RunMirel(path);
  EXPECT_EQ(refuse.exitCode, 1);
  EXPECT_EQ(refuse.out, ">fine\n" + WorkedReport() + "\n");
  const std::string file = (dir.Path() / "mixed.fa").string();
  EXPECT_NE(refuse.err.find("mirel: " + file + ": record 2 (empty) holds no residue\n"), std::string::npos)
      << refuse.err;
  EXPECT_NE(refuse.err.find("mirel: " + file + ": record 3 (nruns) refused:\nINVALID INPUT DATA! \nFor DNA"),
            std::string::npos);
  EXPECT_NE(refuse.err.find("record 4 (broken) refused:"), std::string::npos);

  // Split at the N runs: the third record is the worked example four
  // positions further on; the broken record stays refused.
  const auto split = RunMirel("--on-invalid split --format tsv " + path);
  EXPECT_EQ(split.exitCode, 1);
  EXPECT_EQ(split.out,
            "record\tstart\tend\tscore\tunits\tmean_unit_length\tperiod\tcopies\tconsensus\tidentity\tmax_period\n"
            "fine\t2\t25\t86\t7\t3.43\t4\t6.0\tcgat\t96.0\t0\n"
            "nruns\t6\t29\t86\t7\t3.43\t4\t6.0\tcgat\t96.0\t0\n");
  EXPECT_EQ(split.err.find("(nruns)"), std::string::npos);
  EXPECT_NE(split.err.find("record 4 (broken) refused:"), std::string::npos);
}

TEST(RecordFiles, GzipAndPlainGiveTheSameOutput) {
  test::ScratchDir dir;
  const std::string fasta = ">a\n" + kWorkedExample + "\n>b\n" + test::ReadFile(kData + "/worked-example.txt");
  const auto plain = RunMirel("--format tsv " + dir.Write("plain.fa", fasta));
  const auto packed = RunMirel("--format tsv " + dir.WriteGzip("packed.fa.gz", fasta));
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(packed.exitCode, 0);
  EXPECT_EQ(packed.out, plain.out);
  EXPECT_EQ(RunMirel("--format tsv -", fasta).out, plain.out);
  // A compressed plain text is still one plain text.
  const auto text = RunMirel(dir.WriteGzip("text.gz", kWorkedExample));
  EXPECT_EQ(text.out, WorkedReport() + "\n");
}

TEST(RecordFiles, FastqRecordsIncludingQualitiesThatLookLikeHeaders) {
  const std::string fastq = "@read1 first\n" + kWorkedExample + "\n+\n" + std::string(26, '@') +
                            "\n@read2\nacgt\nacgt\n+read2\n++++\n++++\n";
  const auto r = RunMirel("--format tsv", fastq);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("read1\t2\t25\t"), r.out.find('\n') + 1) << r.out;
  EXPECT_NE(r.out.find("\nread2\t"), std::string::npos);
}

TEST(RecordFiles, DamagedInputIsAFileError) {
  test::ScratchDir dir;
  std::string packed;
  {
    dir.WriteGzip("whole.gz", ">a\n" + std::string(5000, 'a') + "\n");
    packed = dir.Read("whole.gz");
  }
  struct DamageCase {
    const char* why;
    std::string bytes;
    std::string expected;  // in the message
  };
  for (const DamageCase& c :
       {DamageCase{"truncated gzip", packed.substr(0, packed.size() / 2), "cannot decompress"},
        DamageCase{"FASTQ without a + line", "@r\nacgt\n", "line 1: record r has no \"+\" line"},
        DamageCase{"FASTQ with short quality", "@r\nacgt\n+\n!!\n", "line 1: record r has 2 quality values for 4"},
        DamageCase{"FASTQ with text between records", "@r\nac\n+\n!!\nac\n", "line 5: a FASTQ record must begin"}}) {
    const auto r = RunMirel(dir.Write("damaged", c.bytes));
    EXPECT_EQ(r.exitCode, 2) << c.why;
    EXPECT_EQ(r.out, "") << c.why;
    EXPECT_NE(r.err.find((dir.Path() / "damaged").string()), std::string::npos) << c.why << ": " << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.why << ": " << r.err;
  }
}

TEST(RecordFiles, LastLineWithoutALineFeed) {
  // A header on the last line once made the reader cut a record's text
  // beyond the end of the bytes and end the command with an exception.
  struct EndCase {
    const char* why;
    std::string bytes;
    int exitCode;
    std::string out;
    std::string err;  // in the messages
  };
  for (const EndCase& c : {
           EndCase{"header alone", ">only", 1, "", "record 1 (only) holds no residue"},
           EndCase{"empty header alone", ">", 1, "", "record 1 (record1) holds no residue"},
           EndCase{"header after a record", ">a\n" + kWorkedExample + "\n>b", 1, ">a\n" + WorkedReport() + "\n",
                   "record 2 (b) holds no residue"},
           EndCase{"sequence line", ">a\n" + kWorkedExample, 0, ">a\n" + WorkedReport() + "\n", ""},
           EndCase{"FASTQ quality line", "@a\n" + kWorkedExample + "\n+\n" + std::string(26, 'I'), 0,
                   ">a\n" + WorkedReport() + "\n", ""}}) {
    const auto r = RunMirel("", c.bytes);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.why << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.why;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.why << ": " << r.err;
  }
}

TEST(RecordFiles, ContentDecidesTheKindOfInput) {
  // Blanks before the first marker still make a record file; anything else
  // is one plain text, refused as such.
  EXPECT_EQ(RunMirel("", "\n  \n>x\n" + kWorkedExample).out, ">x\n" + WorkedReport() + "\n");
  const auto plain = RunMirel("", "x>acgt");
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_EQ(plain.err.rfind("INVALID INPUT DATA! \n", 0), 0u) << plain.err;
  // A header without a name is named by its number.
  EXPECT_EQ(RunMirel("--format bed", ">\n" + kWorkedExample).out.substr(0, 8), "record1\t");
}

}  // namespace
}  // namespace mirel
