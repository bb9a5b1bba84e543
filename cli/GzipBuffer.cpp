#include "GzipBuffer.h"

namespace mirel::cli {
namespace {

constexpr std::size_t kBufferBytes = std::size_t{1} << 16;
// deflateInit2's window bits for a gzip header and trailer around the data.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;

}  // namespace

GzipBuffer::GzipBuffer(std::streambuf& target)
    : m_target(target), m_input(kBufferBytes), m_output(kBufferBytes) {
  m_good = deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                        Z_DEFAULT_STRATEGY) == Z_OK;
  setp(m_input.data(), m_input.data() + m_input.size());
}

GzipBuffer::~GzipBuffer() { deflateEnd(&m_stream); }

bool GzipBuffer::Deflate(int flush) {
  if (!m_good) return false;
  m_stream.next_in = reinterpret_cast<Bytef*>(pbase());
  m_stream.avail_in = static_cast<uInt>(pptr() - pbase());
  int status = Z_OK;
  do {
    m_stream.next_out = reinterpret_cast<Bytef*>(m_output.data());
    m_stream.avail_out = static_cast<uInt>(m_output.size());
    status = deflate(&m_stream, flush);
    const auto produced = static_cast<std::streamsize>(m_output.size() - m_stream.avail_out);
    if (status == Z_STREAM_ERROR || m_target.sputn(m_output.data(), produced) != produced) m_good = false;
  } while (m_good && (m_stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END)));
  setp(m_input.data(), m_input.data() + m_input.size());
  return m_good;
}

GzipBuffer::int_type GzipBuffer::overflow(int_type c) {
  if (!Deflate(Z_NO_FLUSH)) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

// The data waits for more rather than being flushed in small blocks, which
// would compress worse; Finish writes it all.
int GzipBuffer::sync() { return m_good ? 0 : -1; }

bool GzipBuffer::Finish() { return Deflate(Z_FINISH) && m_target.pubsync() == 0; }

}  // namespace mirel::cli
