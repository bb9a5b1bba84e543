#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SequenceRecord.h"

namespace mirel {

// Where a splitter's bytes come from: a file read a chunk at a time, or a
// text held whole.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // Appends the next bytes to buffer; false, with nothing appended, once
  // every byte has been given. Throws InputError.
  virtual bool ReadMore(std::string& buffer) = 0;
  // The bytes still to come, when known (a file read as it is), else 0.
  virtual std::uint64_t BytesLeft() const { return 0; }
};

// The records of one input, split off as they are asked for, so that a file
// of many records is never held whole. A first non-blank character ">" or
// "@" makes the input a FASTA or FASTQ file, anything else one plain text,
// taken byte for byte. A record with an empty header line is named "record"
// and its number; a plain text is named plainTextName. Errors name the input
// as displayName.
class RecordSplitter {
 public:
  RecordSplitter(TextSource& source, std::string displayName, std::string plainTextName);

  const std::string& DisplayName() const { return m_displayName; }
  bool IsRecordFile() const { return m_kind != Kind::PlainText; }

  // The next record; nothing once every record has been read. Throws
  // InputError.
  std::optional<SequenceRecord> Next();

 private:
  enum class Kind { PlainText, Fasta, Fastq };

  bool FillBuffer();
  // The next line without its line break (and a carriage return before it);
  // valid until the next call. Nothing at the end of the input.
  std::optional<std::string_view> NextLine();
  // The first byte of the next line, '\0' at the end of the input.
  char PeekLine();
  // The next line, not taken; nothing at the end of the input.
  std::optional<std::string_view> PeekFullLine();
  [[noreturn]] void FormatError(std::size_t line, const std::string& reason) const;
  std::string NameOf(std::string_view header) const;

  std::optional<SequenceRecord> NextFasta();
  // Appends the buffer's whole lines up to the next record's, each with a
  // line feed; false when the buffer holds no whole line.
  bool TakeWholeLines(std::string& text);
  std::optional<SequenceRecord> NextFastq();

  TextSource& m_source;
  std::string m_displayName;
  std::string m_plainTextName;
  std::string m_buffer;
  std::size_t m_pos = 0;
  bool m_atEnd = false;
  Kind m_kind = Kind::PlainText;
  std::size_t m_line = 0;     // lines taken so far
  std::size_t m_records = 0;  // records given so far
};

}  // namespace mirel
