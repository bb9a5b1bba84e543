// FASTA records split from a file read a few bytes at a time, against the
// rule written plainly: a line that begins with ">" begins a record, and each
// line of a record's text ends in a line feed, without a carriage return
// before it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RecordSplitter.h"

namespace mirel {
namespace {

// Gives the text in chunks of random sizes, as a file may come, and says
// how much is left.
class ChunkedText final : public TextSource {
 public:
  ChunkedText(std::string text, unsigned seed) : m_text(std::move(text)), m_random(seed) {}
  bool ReadMore(std::string& buffer) override {
    if (m_at == m_text.size()) return false;
    const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 40)(m_random);
    buffer.append(m_text, m_at, size);
    m_at = std::min(m_text.size(), m_at + size);
    return true;
  }
  std::uint64_t BytesLeft() const override { return m_text.size() - m_at; }

 private:
  std::string m_text;
  std::size_t m_at = 0;
  std::mt19937 m_random;
};

std::vector<SequenceRecord> PlainlySplit(const std::string& text) {
  std::vector<SequenceRecord> records;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '>') {
      records.push_back({"", line.substr(1), ""});
    } else {
      records.back().text += line + "\n";
    }
  }
  return records;
}

TEST(RecordSplitter, FastaReadInPiecesIsSplitAsItsLinesSay) {
  std::mt19937 random(11);
  const auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  for (int c = 0; c < 300; ++c) {
    std::string text;
    for (int record = 0, records = 1 + pick(4); record < records; ++record) {
      text += ">r" + std::to_string(record) + (pick(2) ? " about it" : "") + (pick(4) ? "\n" : "\r\n");
      for (int line = pick(6); line > 0; --line) {
        for (int k = pick(70); k > 0; --k) text += "acgtACGTn> \r"[pick(pick(8) == 0 ? 12 : 8)];
        text += pick(4) ? "\n" : "\r\n";
      }
    }
    if (pick(4) == 0 && text.back() == '\n') text.pop_back();
    ChunkedText source(text, static_cast<unsigned>(c));
    RecordSplitter splitter(source, "input", "input");
    std::vector<SequenceRecord> records;
    while (std::optional<SequenceRecord> record = splitter.Next()) records.push_back(std::move(*record));

    const std::vector<SequenceRecord> expected = PlainlySplit(text);
    ASSERT_EQ(records.size(), expected.size()) << text;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(records[k].header, expected[k].header) << text;
      ASSERT_EQ(records[k].text, expected[k].text) << text;
    }
  }
}

}  // namespace
}  // namespace mirel
