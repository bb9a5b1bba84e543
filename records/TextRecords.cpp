/*
 * Splits a text already in memory into records by giving it to RecordSplitter as a source that
 * yields everything in one piece.
 */
#include "TextRecords.h"

#include "RecordSplitter.h"

namespace mirel {
namespace {

class WholeText final : public TextSource {
 public:
  explicit WholeText(std::string_view text) : m_text(text) {}
  bool ReadMore(std::string& buffer) override {
    if (m_given) return false;
    m_given = true;
    buffer.append(m_text);
    // An empty text appends nothing, so even the first call has to report the end.
    return !m_text.empty();
  }

 private:
  std::string_view m_text;
  bool m_given = false;
};

}  // namespace

TextRecords SplitText(std::string_view text, const std::string& displayName, const std::string& plainTextName) {
  WholeText source(text);
  RecordSplitter splitter(source, displayName, plainTextName);
  TextRecords split;
  // The kind is known once the splitter is constructed, before any record is taken.
  split.inRecordFile = splitter.IsRecordFile();
  while (std::optional<SequenceRecord> record = splitter.Next()) split.records.push_back(std::move(*record));
  return split;
}

}  // namespace mirel
