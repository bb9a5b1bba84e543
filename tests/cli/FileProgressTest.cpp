#include "cli/FileProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace mirel::cli {
namespace {

// What the bar wrote to a stream that is not a terminal: one line per draw.
class WrittenLines {
 public:
  WrittenLines() : m_file(std::tmpfile()) {}
  ~WrittenLines() { std::fclose(m_file); }
  std::FILE* Stream() const { return m_file; }
  std::string Text() const {
    std::fflush(m_file);
    std::string text(static_cast<std::size_t>(std::ftell(m_file)), '\0');
    std::rewind(m_file);
    text.resize(std::fread(text.data(), 1, text.size(), m_file));
    return text;
  }

 private:
  std::FILE* m_file;
};

// A single long record is the case where counting records would leave the
// bar still until the end: its region search's percentages move it.
TEST(FileProgress, MovesWithinARecordAsItsSearchGoesOn) {
  WrittenLines written;
  FileProgress progress(written.Stream(), false, 0);
  progress.RecordRead(1000, 1010);
  progress.InputDone();
  RecordProgress record(progress, 1000);
  record.StageBegun(Stage::RegionSearch);
  record.SetPercent(40);
  EXPECT_EQ(written.Text(), "mirel: [############..................]  40%  0/1 records  400/1000 residues\n");
  // Later searches (of the parts around a region) and the unit alignment add nothing.
  record.StageBegun(Stage::RegionSearch);
  record.SetPercent(90);
  record.Done();
  progress.Finish();
  EXPECT_EQ(written.Text(), "mirel: [############..................]  40%  0/1 records  400/1000 residues\n"
                            "mirel: [##############################] 100%  1/1 records  1000/1000 residues\n");
}

// The engine's cells move the bar long before the search's first percent;
// the unit alignment's table adds nothing.
TEST(FileProgress, CellsOfTheFirstSearchMoveTheBar) {
  WrittenLines written;
  FileProgress progress(written.Stream(), false, 0);
  progress.RecordRead(1000, 1010);
  progress.InputDone();
  int searchesStarted = 0;
  RecordProgress record(progress, 1000, [&] { ++searchesStarted; });
  record.StageBegun(Stage::RegionSearch);
  record.SetPercent(0);
  record.SetCellsDone(6, 1000);
  EXPECT_EQ(written.Text(), "mirel: [..............................]   0%  0/1 records  6/1000 residues\n");
  record.SetPercent(0);
  record.StageBegun(Stage::UnitAlignment);
  record.SetCellsDone(900, 1000);
  record.StageBegun(Stage::RegionSearch);
  record.Done();
  progress.Finish();
  EXPECT_EQ(written.Text(), "mirel: [..............................]   0%  0/1 records  6/1000 residues\n"
                            "mirel: [##############################] 100%  1/1 records  1000/1000 residues\n");
  EXPECT_EQ(searchesStarted, 1);
}

// Records still to be read are estimated from the bytes left, as residues
// are: the first of three files done is a third of the work, not all of it.
TEST(FileProgress, RecordsToComeEstimatedFromTheBytesLeft) {
  struct EstimateCase {
    std::uint64_t bytesRead;
    const char* line;
  };
  for (const EstimateCase& c :
       {EstimateCase{1000, "mirel: [#########.....................]  33%  1/3 records  1000/3000 residues\n"},
        // Bytes left, however few, hold at least one more record.
        EstimateCase{2900, "mirel: [############################..]  96%  1/2 records  1000/1034 residues\n"}}) {
    WrittenLines written;
    FileProgress progress(written.Stream(), false, 3000);
    progress.RecordRead(1000, c.bytesRead);
    RecordProgress(progress, 1000).Done();
    EXPECT_EQ(written.Text(), c.line);
  }
}

}  // namespace
}  // namespace mirel::cli
