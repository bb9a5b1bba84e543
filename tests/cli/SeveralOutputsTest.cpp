/*
 * Runs the mirel command with one or more -o files and checks what ends up on disk. Successful
 * runs are compared with the standard output of a separate run that asks for the same format
 * alone; refused or failing runs must leave the folder as it was. Each test owns one ScratchDir,
 * and its path depends only on the process id, so a second one alive in the same process would
 * wipe the first.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "ReportedRegions.h"
#include "ScratchDir.h"

namespace mirel {
namespace {

using test::RunMirel;
using test::ScratchDir;

// Returns an empty string when the file cannot be opened, so a missing output shows up as a failed
// comparison and not as a crash.
std::string Gunzip(const std::filesystem::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  std::string bytes;
  char block[4096];
  // The null check comes first in the condition, so gzread is not called without a file. It
  // returns 0 at the end and a negative number on an error, and both end the loop.
  for (int read; file != nullptr && (read = gzread(file, block, sizeof block)) > 0;) bytes.append(block, static_cast<std::size_t>(read));
  if (file != nullptr) gzclose(file);
  return bytes;
}

struct NamedOutput {
  std::string name;
  std::string alone;  // the options that write the same alone to standard output
};

// The names choose the format by their ending, and out.FASTA checks that upper case works as well.
// Both FASTA names expect the soft-masked records.
const std::vector<NamedOutput> kEveryFormat{
    {"out.txt", "--format report"}, {"out.tsv", "--format tsv"},   {"out.json", "--format json"},
    {"out.bed", "--format bed"},    {"out.gff3", "--format gff3"}, {"out.trf", "--format trf"},
    {"out.fa", "--mask soft"},      {"out.FASTA", "--mask soft"}};

TEST(SeveralOutputs, EachEqualsItsOwnRunByteForByte) {
  ScratchDir dir;
  const std::string input = dir.Write("in.fa", test::PlantedRepeats());
  for (const std::string options :
       {"--all", "--all --min-copies 6 --threads 1", "--min-period 3", "--all --mask hard"}) {
    // One run gets sixteen -o options, the eight names plain and again with .gz, so every format
    // is written in both forms from the same search.
    std::string several;
    for (const NamedOutput& output : kEveryFormat) several += " -o " + dir.Quoted(output.name);
    for (const NamedOutput& output : kEveryFormat) several += " -o " + dir.Quoted(output.name + ".gz");
    const auto r = RunMirel(options + several + " " + input);
    ASSERT_EQ(r.exitCode, 0) << options << ": " << r.err;
    EXPECT_EQ(r.out, "");
    for (const NamedOutput& output : kEveryFormat) {
      // A hard mask concerns the FASTA files alone. For out.fa the reference run is therefore
      // "--all --mask hard" without a further option, while for out.tsv it is "--all --format
      // tsv", with the mask left out.
      const bool hard = options.find("--mask hard") != std::string::npos;
      const std::string alone = hard && output.alone == "--mask soft" ? "" : output.alone;
      const std::string base = hard && output.alone != "--mask soft" ? "--all" : options;
      const auto single = RunMirel(base + " " + alone + " " + input);
      EXPECT_EQ(dir.Read(output.name), single.out) << options << " " << output.name;
      // Compares the unpacked content, since the compressed bytes themselves need not match
      // anything.
      EXPECT_EQ(Gunzip(dir.Path() / (output.name + ".gz")), single.out) << options << " " << output.name << ".gz";
    }
  }
}

// An explicit --format or --mask wins over the ending, and an ending that names no format falls
// back to the report. The .gz ending decides about compression on its own: one.gz holds compressed
// tsv when --format tsv is given.
TEST(SeveralOutputs, ASingleOutputTakesItsNamesFormatUnlessTold) {
  ScratchDir dir;
  const std::string input = dir.Write("in.fa", test::PlantedRepeats());
  struct SingleCase {
    std::string options;
    std::string name;
    std::string same;  // writes to standard output what the file holds
  };
  // The cases share one folder, so the third also shows that an existing one.tsv is replaced by
  // the new output.
  for (const SingleCase& c : {SingleCase{"--all", "one.gff3", "--all --format gff3"},
                              SingleCase{"--all --format bed", "one.tsv", "--all --format bed"},
                              SingleCase{"--all --mask hard", "one.tsv", "--all --mask hard"},
                              SingleCase{"--all", "one.results", "--all --format report"},
                              SingleCase{"--all --format tsv", "one.gz", "--all --format tsv"},
                              SingleCase{"--all", "one.Json.GZ", "--all --format json"}}) {
    const auto r = RunMirel(c.options + " -o " + dir.Quoted(c.name) + " " + input);
    ASSERT_EQ(r.exitCode, 0) << c.options << " " << c.name << ": " << r.err;
    const std::string written = c.name.ends_with("gz") || c.name.ends_with("GZ") ? Gunzip(dir.Path() / c.name)
                                                                                  : dir.Read(c.name);
    EXPECT_EQ(written, RunMirel(c.same + " " + input).out) << c.options << " " << c.name;
  }
}

TEST(SeveralOutputs, RefusedBeforeAnythingIsWritten) {
  ScratchDir dir;
  const std::string input = dir.Write("in.fa", test::PlantedRepeats());
  const std::string a = dir.Quoted("a.tsv");
  struct RefusalCase {
    std::string options;
    std::string message;  // the first line
  };
  // Messages are compared whole, so their wording is fixed here. Paths in them appear without
  // shell quotes, which is why the substr calls cut the first and last character off input. The
  // "./a.tsv" case needs the two files recognised as one although their paths are spelled
  // differently.
  for (const RefusalCase& c : {
           RefusalCase{"-o " + a + " -o " + dir.Quoted("b.xml"),
                       "mirel: -o: '" + (dir.Path() / "b.xml").string() +
                           "' does not end in .txt, .tsv, .json, .bed, .gff3, .fa, .fasta or .trf (each optionally "
                           "followed by .gz)\nTry 'mirel --help' for more information."},
           RefusalCase{"-o " + a + " -o -", "mirel: -o: '-' does not end in .txt, .tsv, .json, .bed, .gff3, .fa, "
                                            ".fasta or .trf (each optionally followed by .gz)\nTry 'mirel --help' "
                                            "for more information."},
           RefusalCase{"--format tsv -o " + a + " -o " + dir.Quoted("b.bed"),
                       "mirel: --format: applies to a single -o; several each take the format their names end in\n"
                       "Try 'mirel --help' for more information."},
           RefusalCase{"--mask hard -o " + a + " -o " + dir.Quoted("b.bed"),
                       "mirel: --mask: applies to the masked records; no -o ends in .fa or .fasta\nTry 'mirel --help' "
                       "for more information."},
           RefusalCase{"--units -o " + dir.Quoted("b.txt") + " -o " + dir.Quoted("b.bed"),
                       "mirel: --units: applies to tsv only; no -o ends in .tsv\nTry 'mirel --help' for more "
                       "information."},
           RefusalCase{"-o " + a + " -o " + input,
                       "mirel: -o " + input.substr(1, input.size() - 2) + " is the same file as the input " +
                           input.substr(1, input.size() - 2) + "; choose another output file"},
           RefusalCase{"-o " + a + " -o " + dir.Quoted("./a.tsv"),
                       "mirel: -o " + (dir.Path() / "./a.tsv").string() + " is the same file as -o " +
                           (dir.Path() / "a.tsv").string() + "; choose another output file"},
           RefusalCase{"-o " + a + " -o " + dir.Quoted("no/such/folder/b.bed"),
                       "mirel: cannot write " + (dir.Path() / "no/such/folder/b.bed").string() +
                           ": No such file or directory"}}) {
    const auto r = RunMirel("--all " + c.options + " " + input);
    EXPECT_EQ(r.exitCode, 2) << c.options;
    EXPECT_EQ(r.err, c.message + "\n") << c.options;
    EXPECT_FALSE(dir.Exists("a.tsv")) << c.options;
    // Counts the folder's direct entries whatever their names, so a leftover temporary file would
    // be noticed as well.
    EXPECT_EQ(dir.FileCount(), 1u) << c.options;  // the input alone
  }
}

TEST(SeveralOutputs, AFailedCompressedWriteLeavesEveryOutputAsItWas) {
  ScratchDir dir;
  std::string letters;
  std::uint32_t state = 7;
  // Random letters hardly compress: four equally likely letters need 2 bits each, so 100000 of
  // them take about 25000 bytes even when gzipped, far above the limit set below.
  for (int k = 0; k < 100000; ++k) {
    state = state * 1103515245u + 12345u;
    letters += "ACGT"[(state >> 16) & 3];
  }
  const std::string input = dir.Write("in.fa", ">random\n" + letters + "\n");
  // An earlier result stands at the first output's path, to show that it survives when the second
  // output fails.
  dir.Write("kept.tsv", "older results\n");
  // The compressed records grow past the file size limit (in blocks of at least 512 bytes).
  const auto r = test::RunMirelAfter(
      "ulimit -f 2;", "--all -o " + dir.Quoted("kept.tsv") + " -o " + dir.Quoted("big.fa.gz") + " " + input);
  EXPECT_EQ(r.exitCode, 2);
  // Looks only for the part of the message up to the path and leaves the rest of it open.
  EXPECT_NE(r.err.find("cannot write " + (dir.Path() / "big.fa.gz").string()), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("kept.tsv"), "older results\n");
  // The two files are in.fa and kept.tsv, so big.fa.gz must not exist even in part.
  EXPECT_EQ(dir.FileCount(), 2u);  // no temporary file either
}

}  // namespace
}  // namespace mirel
