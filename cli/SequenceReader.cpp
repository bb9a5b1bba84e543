/*
 * Opens a possibly compressed input and supplies its text in chunks to a splitter, which yields
 * the records. The constructor builds the chain from descriptor to gzFile to GzSource to splitter,
 * and the gzFile's offset also serves the progress figures.
 */
#include "SequenceReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Files.h"

namespace mirel::cli {
namespace {

constexpr std::size_t kChunk = 1 << 16;

std::string PlainTextName(const std::string& path) {
  if (path == "-") return "stdin";
  const std::string stem = Utf8Path(NativePath(path).stem());
  return stem.empty() ? "sequence" : stem;
}

}  // namespace

SequenceReader::SequenceReader(const std::string& path) {
  const std::string displayName = path == "-" ? "standard input" : path;
  const int fd = path == "-" ? DuplicateStandardInput() : OpenForReading(path);
  if (fd < 0) throw InputError("cannot read " + displayName + ": " + std::strerror(errno));
  m_size = StatusOf(fd).size;
  gzFile file = gzdopen(fd, "rb");
  if (file == nullptr) {
    CloseDescriptor(fd);
    throw InputError("cannot read " + displayName + ": " + std::strerror(errno));
  }
  // zlib accepts a new buffer size only before the first read.
  gzbuffer(file, kChunk);
  // From here GzSource owns the file and closes it. It must exist before the splitter, which is
  // built on a reference to it.
  m_source.emplace(file, displayName, m_size);
  m_splitter.emplace(*m_source, displayName, PlainTextName(path));
}

std::uint64_t SequenceReader::BytesRead() const {
  // gzoffset gives -1 on failure, which is reported as 0.
  const auto offset = gzoffset(m_source->File());
  return offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
}

std::uint64_t SequenceReader::GzSource::BytesLeft() const {
  // A compressed file's text is longer than the file, by an unknown factor.
  if (gzdirect(m_file.get()) == 0) return 0;
  const auto offset = static_cast<std::uint64_t>(std::max<z_off_t>(gzoffset(m_file.get()), 0));
  // An unknown size (0) or an offset past the size gives 0 instead of wrapping round.
  return m_size > offset ? m_size - offset : 0;
}

// Appends to buffer: it grows by a chunk, is read into, then is cut back to what arrived, so
// earlier text stays even on an error. False means the end without an error.
bool SequenceReader::GzSource::ReadMore(std::string& buffer) {
  const std::size_t had = buffer.size();
  buffer.resize(had + kChunk);
  const int got = gzread(m_file.get(), buffer.data() + had, static_cast<unsigned>(kChunk));
  buffer.resize(had + static_cast<std::size_t>(std::max(got, 0)));
  if (got > 0) return true;
  int status = Z_OK;
  const char* message = gzerror(m_file.get(), &status);
  if (status == Z_ERRNO) throw InputError("cannot read " + m_displayName + ": " + std::strerror(errno));
  if (status != Z_OK) throw InputError("cannot decompress " + m_displayName + ": " + message);
  return false;
}

}  // namespace mirel::cli
