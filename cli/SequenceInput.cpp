/*
 * Loads a whole input into one decompressed string and cuts it into records whose header and text
 * are views into that string, while names are copies. ReadSequenceInput opens the descriptor,
 * Decompress drains it through zlib, and SplitRecords chooses a splitter from the first non-blank
 * character. The splitters walk the bytes with a LineReader and use its positions to cut out
 * ranges of several lines. Failures to open, read, decompress or split are thrown as InputError.
 */
#include "SequenceInput.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace mirel::cli {
namespace {

constexpr std::string_view kBlank = " \t\r\n\f\v";

struct GzCloser {
  void operator()(gzFile file) const { gzclose(file); }
};

// Takes over fd: once gzdopen succeeds, gzclose closes it on every way out, and when it fails the
// descriptor is closed by hand. zlib passes input that is not gzip through as it is, so plain
// files take this path too.
std::string Decompress(int fd, const std::string& displayName) {
  std::unique_ptr<gzFile_s, GzCloser> file(gzdopen(fd, "rb"));
  if (!file) {
    close(fd);
    throw InputError("cannot read " + displayName + ": " + std::strerror(errno));
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const int got = gzread(file.get(), buffer, sizeof buffer);
    if (got > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    // A count below the buffer size means the end or an error (-1), so the loop stops on both and
    // gzerror then tells them apart.
    if (got < static_cast<int>(sizeof buffer)) break;
  }
  int status = Z_OK;
  const char* message = gzerror(file.get(), &status);
  if (status == Z_ERRNO) throw InputError("cannot read " + displayName + ": " + std::strerror(errno));
  if (status != Z_OK) throw InputError("cannot decompress " + displayName + ": " + message);
  return bytes;
}

// Reads the lines of the input one at a time, each without its line break
// (and without a carriage return before it).
class LineReader {
 public:
  // linesBefore is the count of lines in front of the view, so that LineNumber() counts from the
  // start of the file. It gives the last line read; callers add 1 for the line about to be read.
  LineReader(std::string_view bytes, std::size_t linesBefore) : m_bytes(bytes), m_line(linesBefore) {}

  bool AtEnd() const { return m_pos >= m_bytes.size(); }
  std::size_t Position() const { return m_pos; }
  std::size_t LineNumber() const { return m_line; }
  // Call only when AtEnd() is false, since the index is not checked.
  char Peek() const { return m_bytes[m_pos]; }

  std::string_view Next() {
    // Without a further line feed find gives npos, which min turns into the end of the bytes.
    const std::size_t end = std::min(m_bytes.find('\n', m_pos), m_bytes.size());
    std::string_view line = m_bytes.substr(m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Past the line feed; a last line without one ends at the end of the bytes.
    m_pos = std::min(end + 1, m_bytes.size());
    ++m_line;
    return line;
  }
  // Stops at the start of the first line that holds a non-blank, with that line still unread.
  void SkipBlankLines() {
    while (!AtEnd()) {
      const std::size_t end = std::min(m_bytes.find('\n', m_pos), m_bytes.size());
      if (m_bytes.substr(m_pos, end - m_pos).find_first_not_of(kBlank) != std::string_view::npos) return;
      Next();
    }
  }
  // from must lie within the bytes, or substr throws; the callers pass earlier values of
  // Position().
  std::string_view Between(std::size_t from, std::size_t to) const {
    return m_bytes.substr(from, std::min(to, m_bytes.size()) - from);
  }

 private:
  std::string_view m_bytes;
  std::size_t m_pos = 0;
  std::size_t m_line = 0;
};

// Takes the first word, so "> chr1 test" gives "chr1"; a header of blanks alone as third record
// gives "record3".
std::string NameOf(std::string_view header, std::size_t number) {
  const std::size_t start = std::min(header.find_first_not_of(kBlank), header.size());
  const std::string_view rest = header.substr(start);
  const std::string_view name = rest.substr(0, std::min(rest.find_first_of(kBlank), rest.size()));
  return name.empty() ? "record" + std::to_string(number) : std::string(name);
}

std::size_t CountNonBlank(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) if (kBlank.find(c) == std::string_view::npos) ++count;
  return count;
}

// Only builds the message; what Throw raises is an InputError, so callers catch a single type.
class FormatError {
 public:
  FormatError(const SequenceInput& input, std::size_t line)
      : m_prefix(input.displayName + ", line " + std::to_string(line) + ": ") {}
  [[noreturn]] void Throw(const std::string& reason) const { throw InputError(m_prefix + reason); }

 private:
  std::string m_prefix;
};

void SplitFasta(SequenceInput& input, LineReader& lines) {
  while (!lines.AtEnd()) {
    // The line begins with ">" here, for the first record by SplitRecords' choice and later by the
    // loop below, so it has a character to drop.
    const std::string_view header = lines.Next().substr(1);
    const std::size_t textStart = lines.Position();
    while (!lines.AtEnd() && lines.Peek() != '>') lines.Next();
    // A header directly followed by another header, or by the end, gives a record with empty text.
    input.records.push_back({NameOf(header, input.records.size() + 1), header,
                             lines.Between(textStart, lines.Position())});
  }
}

void SplitFastq(SequenceInput& input, LineReader& lines) {
  while (!lines.AtEnd()) {
    if (lines.Peek() != '@')
      FormatError(input, lines.LineNumber() + 1).Throw("a FASTQ record must begin with \"@\"");
    const std::size_t headerLine = lines.LineNumber() + 1;
    const std::string_view header = lines.Next().substr(1);
    const std::string name = NameOf(header, input.records.size() + 1);
    const std::size_t textStart = lines.Position();
    while (!lines.AtEnd() && lines.Peek() != '+') lines.Next();
    // Reports the header's line, as the search has run to the end of the input by now.
    if (lines.AtEnd()) FormatError(input, headerLine).Throw("record " + name + " has no \"+\" line");
    const std::string_view text = lines.Between(textStart, lines.Position());
    // Passes the "+" line, whose content is ignored.
    lines.Next();
    // Quality lines may begin with "@" or "+", so they are counted, not looked at.
    const std::size_t residues = CountNonBlank(text);
    // Whole lines are added until the residues are matched, so too many values show up as well as
    // too few: 100 residues with quality lines of 60 and 60 stop at 120 and fail.
    std::size_t qualities = 0;
    while (qualities < residues && !lines.AtEnd()) qualities += lines.Next().size();
    if (qualities != residues)
      FormatError(input, headerLine)
          .Throw("record " + name + " has " + std::to_string(qualities) + " quality values for " +
                 std::to_string(residues) + " residues");
    input.records.push_back({name, header, text});
    // Also passes the empty quality line of a record without residues, for which the loop above
    // reads nothing.
    lines.SkipBlankLines();
  }
}

// Only the last extension goes: "dir/a.fa.gz" is named "a.fa".
std::string PlainTextName(const std::string& path) {
  if (path == "-") return "stdin";
  const std::string stem = std::filesystem::path(path).stem().string();
  return stem.empty() ? "sequence" : stem;
}

void SplitRecords(SequenceInput& input, std::string_view plainTextName) {
  const std::string_view bytes = *input.bytes;
  const std::size_t first = bytes.find_first_not_of(kBlank);
  // npos is tested first because empty or all-blank input has no character to look at; such input
  // becomes one plain text.
  input.recordFile = first != std::string_view::npos && (bytes[first] == '>' || bytes[first] == '@');
  if (!input.recordFile) {
    input.records.push_back({std::string(plainTextName), {}, bytes});
    return;
  }
  // The first record begins at its marker even when blanks stand before it.
  const auto linesBefore =
      static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(first), '\n'));
  // Positions in this reader count from the first marker, not from the start of the bytes, but the
  // views it yields still point into input.bytes.
  LineReader lines(bytes.substr(first), linesBefore);
  if (bytes[first] == '>')
    SplitFasta(input, lines);
  else
    SplitFastq(input, lines);
}

}  // namespace

SequenceInput ReadSequenceInput(const std::string& path) {
  SequenceInput input;
  input.displayName = path == "-" ? "standard input" : path;
  // Standard input is duplicated because gzclose closes the descriptor it was given; the original
  // stays open.
  const int fd = path == "-" ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw InputError("cannot read " + input.displayName + ": " + std::strerror(errno));
  // Must be set before SplitRecords, which reads these bytes and stores views into them.
  input.bytes = std::make_unique<const std::string>(Decompress(fd, input.displayName));
  SplitRecords(input, PlainTextName(path));
  return input;
}

}  // namespace mirel::cli
