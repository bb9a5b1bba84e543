// A record whose whole-table search takes far more than a minute: standard
// error says so at once, with the estimate and the way out, and the bar
// moves within seconds. The run is ended without waiting for it.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "ScratchDir.h"
#include "StartedMirel.h"
#include "cli/LongSearchNotice.h"
#include "tests/common/SyntheticSequence.h"

namespace mirel {
namespace {

// "mirel: [...]  0%  0/1 records  1234/8000000 residues": the residues done.
long long ResiduesDone(const std::string& barLine) {
  const std::size_t records = barLine.find(" records  ");
  if (records == std::string::npos) return -1;
  return std::stoll(barLine.substr(records + 10));
}

TEST(LongSearch, AnnouncedAtOnceAndTheBarMoves) {
  const test::ScratchDir dir;
  // Half an hour or more on any machine of today, on one thread.
  dir.Write("genome.fa", ">chrI whole chromosome\n" + test::RandomResidues(8000000, 3) + "\n");
  const std::string path = (dir.Path() / "genome.fa").string();
  struct NoticeCase {
    std::vector<std::string> options;
    std::string search;
    std::string wayOut;
  };
  for (const NoticeCase& c :
       {NoticeCase{{}, "the best repeat",
                   "--all (every repeat, periods up to 500) or --max-period N (periods up to N) takes time in "
                   "proportion to the length"},
        NoticeCase{{"--all", "--max-period", "0"}, "every repeat",
                   "; --max-period N (periods up to N) takes time in proportion to the length"}}) {
    std::vector<std::string> arguments{"--threads", "1", "--progress"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(path);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = test::StartMirel(arguments, false, pipeEnds[1]);
    close(pipeEnds[1]);
    ASSERT_GT(pid, 0);
    test::LineReader errors(pipeEnds[0]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    const std::optional<std::string> first = errors.Next(deadline);
    // The bar twice, further on the second time: the search moves it.
    std::vector<long long> done;
    if (c.options.empty()) {
      while (done.size() < 2) {
        const std::optional<std::string> line = errors.Next(deadline);
        if (!line) break;
        if (const long long residues = ResiduesDone(*line); residues > 0 && (done.empty() || residues > done.back()))
          done.push_back(residues);
      }
    }
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(pipeEnds[0]);

    ASSERT_TRUE(first) << "nothing on standard error";
    const std::string start = "mirel: " + path + ": record 1 (chrI): the search for " + c.search +
                              " among 8000000 residues will take about ";
    EXPECT_EQ(first->substr(0, start.size()), start) << *first;
    EXPECT_NE(first->find(" on this machine, as it grows with the square of the length; "), std::string::npos) << *first;
    EXPECT_EQ(first->substr(first->size() - c.wayOut.size()), c.wayOut) << *first;
    if (c.options.empty()) {
      EXPECT_EQ(done.size(), 2u) << "the bar did not move";
    }
    EXPECT_EQ(WEXITSTATUS(status), 143);
  }
}

TEST(LongSearch, EstimatesReadAsPeopleSayThem) {
  struct DurationCase {
    double seconds;
    std::string said;
  };
  for (const DurationCase& c : {DurationCase{61, "about 1 minute"}, DurationCase{38 * 60 + 20, "about 38 minutes"},
                                DurationCase{99 * 60, "about 99 minutes"}, DurationCase{100 * 60, "about 2 hours"},
                                DurationCase{47 * 3600, "about 47 hours"}, DurationCase{80 * 3600, "about 3 days"}})
    EXPECT_EQ(cli::ApproximateDuration(c.seconds), c.said) << c.seconds;

  // A limit on the period makes the search linear: a smaller one is the way out.
  RecordOptions limited;
  limited.maxPeriod = 100000;
  EXPECT_EQ(cli::LongSearchMessage("x.fa: record 2 (chr2)", 5000000, 3 * 3600, limited),
            "mirel: x.fa: record 2 (chr2): the search for the best repeat among 5000000 residues will take about 3 "
            "hours on this machine; a smaller --max-period takes less\n");
  EXPECT_EQ(cli::RegionSearchCells(5000000, 100000), 5e11);
  EXPECT_EQ(cli::RegionSearchCells(5000000, 0), 1.25e13);
}

}  // namespace
}  // namespace mirel
