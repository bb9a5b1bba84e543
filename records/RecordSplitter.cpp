#include "RecordSplitter.h"

#include <algorithm>
#include <utility>

namespace mirel {
namespace {

constexpr std::string_view kBlank = " \t\r\n\f\v";

// The most room that a file's first record is given at once.
constexpr std::uint64_t kFirstRecordRoom = std::uint64_t{64} << 20;

std::size_t CountNonBlank(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if (kBlank.find(c) == std::string_view::npos) ++count;
  return count;
}

// A line without the carriage return that may end it.
std::string_view WithoutReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

RecordSplitter::RecordSplitter(TextSource& source, std::string displayName, std::string plainTextName)
    : m_source(source), m_displayName(std::move(displayName)), m_plainTextName(std::move(plainTextName)) {
  // The first record begins at its marker, blanks before it skipped; a
  // plain text is taken whole, blanks included.
  std::size_t first = 0;
  for (;;) {
    if (first == m_buffer.size() && !FillBuffer()) break;
    if (kBlank.find(m_buffer[first]) == std::string_view::npos) break;
    ++first;
  }
  const char marker = first < m_buffer.size() ? m_buffer[first] : '\0';
  m_kind = marker == '>' ? Kind::Fasta : marker == '@' ? Kind::Fastq : Kind::PlainText;
  if (m_kind == Kind::PlainText) return;
  m_line = static_cast<std::size_t>(std::count(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(first), '\n'));
  m_pos = first;
}

bool RecordSplitter::FillBuffer() {
  if (m_atEnd) return false;
  // What has been taken goes, so that the buffer holds about one chunk beyond
  // the line being read.
  if (m_pos > 0) {
    m_buffer.erase(0, m_pos);
    m_pos = 0;
  }
  if (m_source.ReadMore(m_buffer)) return true;
  m_atEnd = true;
  return false;
}

std::optional<std::string_view> RecordSplitter::NextLine() {
  std::size_t end;
  while ((end = m_buffer.find('\n', m_pos)) == std::string::npos)
    if (!FillBuffer()) break;
  if (m_pos >= m_buffer.size() && end == std::string::npos) return std::nullopt;
  const std::size_t stop = std::min(end, m_buffer.size());
  const std::string_view line(m_buffer.data() + m_pos, stop - m_pos);
  m_pos = std::min(stop + 1, m_buffer.size());
  ++m_line;
  return WithoutReturn(line);
}

std::optional<std::string_view> RecordSplitter::PeekFullLine() {
  std::size_t end;
  while ((end = m_buffer.find('\n', m_pos)) == std::string::npos)
    if (!FillBuffer()) break;
  if (m_pos >= m_buffer.size()) return std::nullopt;
  return std::string_view(m_buffer).substr(m_pos, std::min(end, m_buffer.size()) - m_pos);
}

char RecordSplitter::PeekLine() {
  if (m_pos >= m_buffer.size() && !FillBuffer()) return '\0';
  return m_buffer[m_pos];
}

void RecordSplitter::FormatError(std::size_t line, const std::string& reason) const {
  throw InputError(m_displayName + ", line " + std::to_string(line) + ": " + reason);
}

std::string RecordSplitter::NameOf(std::string_view header) const {
  const std::size_t start = std::min(header.find_first_not_of(kBlank), header.size());
  const std::string_view rest = header.substr(start);
  const std::string_view name = rest.substr(0, std::min(rest.find_first_of(kBlank), rest.size()));
  return name.empty() ? "record" + std::to_string(m_records + 1) : std::string(name);
}

std::optional<SequenceRecord> RecordSplitter::Next() {
  switch (m_kind) {
    case Kind::Fasta:
      return NextFasta();
    case Kind::Fastq:
      return NextFastq();
    case Kind::PlainText:
      break;
  }
  if (m_records > 0) return std::nullopt;
  while (FillBuffer()) {
  }
  ++m_records;
  return SequenceRecord{m_plainTextName, {}, std::move(m_buffer)};
}

std::optional<SequenceRecord> RecordSplitter::NextFasta() {
  const std::optional<std::string_view> headerLine = NextLine();
  if (!headerLine) return std::nullopt;
  SequenceRecord record;
  record.header = headerLine->substr(1);
  record.name = NameOf(record.header);
  // A file is most often one genome's record: the first record is given room
  // for the rest of the file at once, as it would otherwise be copied as it
  // grows, and gives back what it leaves unused.
  if (m_records == 0)
    record.text.reserve(static_cast<std::size_t>(
        std::min(m_buffer.size() - m_pos + m_source.BytesLeft(), kFirstRecordRoom)));
  for (char next = PeekLine(); next != '\0' && next != '>'; next = PeekLine()) {
    if (!TakeWholeLines(record.text)) {
      record.text += *NextLine();
      record.text += '\n';
    }
  }
  if (record.text.capacity() / 2 > record.text.size()) std::string(record.text).swap(record.text);
  ++m_records;
  return record;
}

// A genome's record is millions of lines: they are taken as long runs of the
// buffer, each line still ending in a line feed alone.
bool RecordSplitter::TakeWholeLines(std::string& text) {
  const std::string_view rest = std::string_view(m_buffer).substr(m_pos);
  const std::size_t nextRecord = rest.find("\n>");
  const std::size_t end = nextRecord != std::string_view::npos ? nextRecord + 1 : rest.rfind('\n') + 1;
  if (end == 0) return false;
  const std::string_view lines = rest.substr(0, end);
  if (lines.find('\r') == std::string_view::npos) {
    text += lines;
  } else {
    for (std::size_t from = 0; from < lines.size();) {
      const std::size_t lineFeed = lines.find('\n', from);
      text.append(WithoutReturn(lines.substr(from, lineFeed - from))).push_back('\n');
      from = lineFeed + 1;
    }
  }
  m_line += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
  m_pos += end;
  return true;
}

std::optional<SequenceRecord> RecordSplitter::NextFastq() {
  const std::optional<std::string_view> headerLine = NextLine();
  if (!headerLine) return std::nullopt;
  const std::size_t headerLineNumber = m_line;
  if (headerLine->empty() || headerLine->front() != '@')
    FormatError(headerLineNumber, "a FASTQ record must begin with \"@\"");
  SequenceRecord record;
  record.header = headerLine->substr(1);
  record.name = NameOf(record.header);
  for (char next = PeekLine(); next != '+'; next = PeekLine()) {
    if (next == '\0') FormatError(headerLineNumber, "record " + record.name + " has no \"+\" line");
    record.text += *NextLine();
    record.text += '\n';
  }
  NextLine();
  // Quality lines may begin with "@" or "+", so they are counted, not looked at.
  const std::size_t residues = CountNonBlank(record.text);
  std::size_t qualities = 0;
  while (qualities < residues) {
    const std::optional<std::string_view> line = NextLine();
    if (!line) break;
    qualities += line->size();
  }
  if (qualities != residues)
    FormatError(headerLineNumber, "record " + record.name + " has " + std::to_string(qualities) +
                                      " quality values for " + std::to_string(residues) + " residues");
  // Blank lines between records.
  for (std::optional<std::string_view> next = PeekFullLine();
       next && next->find_first_not_of(kBlank) == std::string_view::npos; next = PeekFullLine())
    NextLine();
  ++m_records;
  return record;
}

}  // namespace mirel
