#pragma once

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "RecordSplitter.h"

namespace mirel::cli {

// The records of one input file, read as they are asked for. The input
// ("-": standard input) may be gzip-compressed (BGZF included). A plain text
// is named by the file's name without folder and extension ("stdin" for
// standard input).
class SequenceReader {
 public:
  explicit SequenceReader(const std::string& path);

  const std::string& DisplayName() const { return m_splitter->DisplayName(); }  // the path, or "standard input"
  bool IsRecordFile() const { return m_splitter->IsRecordFile(); }

  // The next record; nothing once every record has been read. Throws
  // InputError.
  std::optional<SequenceRecord> Next() { return m_splitter->Next(); }

  // Bytes of the input read so far (compressed ones, for a compressed file),
  // and the input's size, 0 when it is not a regular file.
  std::uint64_t BytesRead() const;
  std::uint64_t Size() const { return m_size; }

 private:
  // The file's bytes, decompressed, a chunk at a time.
  class GzSource final : public TextSource {
   public:
    GzSource(gzFile file, std::string displayName, std::uint64_t size)
        : m_file(file), m_displayName(std::move(displayName)), m_size(size) {}
    bool ReadMore(std::string& buffer) override;
    std::uint64_t BytesLeft() const override;
    gzFile File() const { return m_file.get(); }

   private:
    struct GzCloser {
      void operator()(gzFile file) const { gzclose(file); }
    };
    std::unique_ptr<gzFile_s, GzCloser> m_file;
    std::string m_displayName;
    std::uint64_t m_size;  // the file's, 0 when not a regular file
  };

  std::optional<GzSource> m_source;
  std::uint64_t m_size = 0;
  std::optional<RecordSplitter> m_splitter;  // reads from m_source
};

}  // namespace mirel::cli
