#pragma once

#include <zlib.h>

#include <streambuf>
#include <vector>

namespace mirel::cli {

// A stream buffer that writes what it is given gzip-compressed to another
// one. Finish writes the end of the gzip stream; until then the target
// holds no whole file. A failure of zlib or of the target shows as a failed
// write (the stream that writes here goes bad) or as Finish returning false.
class GzipBuffer final : public std::streambuf {
 public:
  explicit GzipBuffer(std::streambuf& target);
  GzipBuffer(const GzipBuffer&) = delete;
  GzipBuffer& operator=(const GzipBuffer&) = delete;
  ~GzipBuffer() override;

  bool Finish();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Compresses what has been put so far; flush is Z_NO_FLUSH or Z_FINISH.
  bool Deflate(int flush);

  std::streambuf& m_target;
  z_stream m_stream{};
  bool m_good;
  std::vector<char> m_input;
  std::vector<char> m_output;
};

}  // namespace mirel::cli
