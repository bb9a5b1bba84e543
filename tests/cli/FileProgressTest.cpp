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
  record.SetStageText(kRegionSearchStage);
  record.SetPercent(40);
  EXPECT_EQ(written.Text(), "mirel: [############..................]  40%  0/1 records  400/1000 residues\n");
  // Later searches (of the parts around a region) and the unit alignment add nothing.
  record.SetStageText(kRegionSearchStage);
  record.SetPercent(90);
  record.Done();
  progress.Finish();
  EXPECT_EQ(written.Text(), "mirel: [############..................]  40%  0/1 records  400/1000 residues\n"
                            "mirel: [##############################] 100%  1/1 records  1000/1000 residues\n");
}

}  // namespace
}  // namespace mirel::cli
