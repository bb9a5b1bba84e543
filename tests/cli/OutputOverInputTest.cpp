// An output that is one of the inputs, or another output, is refused before
// anything is read or written, however its path is spelled.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchDir.h"

namespace mirel {
namespace {

// The letters of the worked example under a header of their own; tests compare the inputs with
// this text afterwards to see that they were left alone.
const std::string kFasta = ">three\n" + test::ReadFile(std::string(MIREL_TEST_DATA_DIR) + "/worked-example.txt");

struct ShellRun {
  int exitCode;
  std::string err;
};

// Runs a shell command line in the folder, mirel's messages caught.
ShellRun RunInFolder(const test::ScratchDir& dir, const std::string& commandLine) {
  // The redirection comes last, so it applies to the mirel command, and any < or > in the command
  // line still works. Nothing runs if the folder cannot be entered.
  const std::string command = "cd " + dir.Quoted("") + " && " + commandLine + " 2> " + dir.Quoted("err");
  // std::system returns a wait status, not an exit code. A shell ended by a signal has no exit
  // code and is given as -1, which no test expects.
  const int status = std::system(command.c_str());
  const ShellRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("err")};
  // Removed once it has been read, so that FileCount sees only what the test or mirel put there.
  std::filesystem::remove(dir.Path() / "err");
  return run;
}

TEST(OutputOverInput, RefusedBeforeAnythingIsWritten) {
  const std::string mirel = std::string("'") + MIREL_EXECUTABLE + "'";
  struct RefusalCase {
    const char* why;
    std::string commandLine;
    std::string message;  // after "mirel: "
  };
  // The cases differ in what gives the clash away. A hard link has a path of its own, so only the
  // file's identity tells, and there the clash is with the second input. The two outputs do not
  // exist yet, so their paths must be compared. Standard output is appended with >> because the
  // shell would empty the input on > before mirel starts.
  for (const RefusalCase& c : {
           RefusalCase{"the same path", mirel + " --all -o victim.fa victim.fa",
                       "-o victim.fa is the same file as the input victim.fa"},
           RefusalCase{"another spelling", mirel + " --all -o ./sub/../victim.fa victim.fa",
                       "-o ./sub/../victim.fa is the same file as the input victim.fa"},
           RefusalCase{"a symbolic link", mirel + " --all -o symbolic.fa victim.fa",
                       "-o symbolic.fa is the same file as the input victim.fa"},
           RefusalCase{"a hard link", mirel + " --all -o hard.fa other.fa victim.fa",
                       "-o hard.fa is the same file as the input victim.fa"},
           RefusalCase{"the picture", mirel + " --all --plot symbolic.fa victim.fa",
                       "--plot symbolic.fa is the same file as the input victim.fa"},
           RefusalCase{"standard input", mirel + " --all -o victim.fa < victim.fa",
                       "-o victim.fa is the same file as standard input"},
           RefusalCase{"standard output appended to the input", mirel + " --all victim.fa >> victim.fa",
                       "standard output is the same file as the input victim.fa"},
           RefusalCase{"two outputs", mirel + " --all -o out.tsv --plot ./out.tsv victim.fa",
                       "--plot ./out.tsv is the same file as -o out.tsv"}}) {
    // A fresh folder for each case, so that a file damaged by one cannot affect the next.
    const test::ScratchDir dir;
    dir.Write("victim.fa", kFasta);
    dir.Write("other.fa", kFasta);
    std::filesystem::create_directory(dir.Path() / "sub");
    // The link's target is relative to the link's own folder, so it points to the victim.fa beside
    // it.
    std::filesystem::create_symlink("victim.fa", dir.Path() / "symbolic.fa");
    std::filesystem::create_hard_link(dir.Path() / "victim.fa", dir.Path() / "hard.fa");

    const ShellRun run = RunInFolder(dir, c.commandLine);
    EXPECT_EQ(run.exitCode, 2) << c.why;
    EXPECT_EQ(run.err, "mirel: " + c.message + "; choose another output file\n") << c.why;
    EXPECT_EQ(dir.Read("victim.fa"), kFasta) << c.why;
    EXPECT_FALSE(dir.Exists("out.tsv")) << c.why;
    // The three FASTA names, the link and the folder sub make five entries. A temporary file left
    // behind would be a sixth.
    EXPECT_EQ(dir.FileCount(), 5u) << c.why << ": a file was written";
  }
}

// The counterpart of the refusals: /dev/null may serve as both outputs, since writing there
// overwrites nothing, and reading standard input from a file is fine when the output is another
// one.
TEST(OutputOverInput, DistinctFilesAndDevicesAreWritten) {
  const test::ScratchDir dir;
  dir.Write("in.fa", kFasta);
  const std::string mirel = std::string("'") + MIREL_EXECUTABLE + "'";
  for (const std::string& commandLine :
       {mirel + " --all -o out.tsv --plot out.svg in.fa", mirel + " --all -o /dev/null --plot /dev/null in.fa",
        mirel + " --all in.fa > /dev/null", mirel + " --all -o out.tsv - < in.fa"}) {
    const ShellRun run = RunInFolder(dir, commandLine);
    EXPECT_EQ(run.exitCode, 0) << commandLine << ": " << run.err;
    EXPECT_EQ(run.err, "") << commandLine;
  }
  // Checked once after all four commands, which share the folder; out.svg comes from the first of
  // them.
  EXPECT_EQ(dir.Read("in.fa"), kFasta);
  EXPECT_TRUE(dir.Exists("out.svg"));
}

}  // namespace
}  // namespace mirel
