#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mirel::cli {

// One record of the input: a FASTA or FASTQ record, or the whole of a plain
// sequence text.
struct SequenceRecord {
  std::string name;    // first word of the header line; for plain text the file's name
  std::string header;  // the header line after ">" or "@", without the line break
  std::string text;    // the sequence lines, each ended by a line feed (the analysis skips them)
};

// The input cannot be read, cannot be decompressed or breaks the FASTQ layout.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The records of one input, read as they are asked for, so that a file of
// many records is never held whole. The input ("-": standard input) may be
// gzip-compressed (BGZF included). A first non-blank character ">" or "@"
// makes it a FASTA or FASTQ file, anything else one plain text, read byte for
// byte. A record with an empty header line is named "record" and its number.
class SequenceReader {
 public:
  explicit SequenceReader(const std::string& path);

  const std::string& DisplayName() const { return m_displayName; }  // the path, or "standard input"
  bool IsRecordFile() const { return m_kind != Kind::PlainText; }

  // The next record; nothing once every record has been read. Throws
  // InputError.
  std::optional<SequenceRecord> Next();

  // Bytes of the input read so far (compressed ones, for a compressed file),
  // and the input's size, 0 when it is not a regular file.
  std::uint64_t BytesRead() const;
  std::uint64_t Size() const { return m_size; }

 private:
  enum class Kind { PlainText, Fasta, Fastq };
  struct GzCloser {
    void operator()(gzFile file) const { gzclose(file); }
  };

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
  std::optional<SequenceRecord> NextFastq();

  std::string m_displayName;
  std::string m_plainTextName;
  std::unique_ptr<gzFile_s, GzCloser> m_file;
  std::uint64_t m_size = 0;
  std::string m_buffer;
  std::size_t m_pos = 0;
  bool m_atEnd = false;
  Kind m_kind = Kind::PlainText;
  std::size_t m_line = 0;     // lines taken so far
  std::size_t m_records = 0;  // records given so far
};

}  // namespace mirel::cli
