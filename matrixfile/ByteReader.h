#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace mirel {

// Sequential reading of an open file or of a text, one byte at a time, with
// one byte of look-ahead. A read error ends the bytes like the end of the file
// does, and is remembered so that the caller can tell the two apart.
class ByteReader {
 public:
  static constexpr int kEnd = -1;

  explicit ByteReader(std::FILE* file) : m_file(file), m_bytes(m_buffer.data()) {}
  // The text is read where it is: it must outlast the reader.
  explicit ByteReader(std::string_view text)
      : m_file(nullptr), m_bytes(reinterpret_cast<const unsigned char*>(text.data())), m_size(text.size()) {}

  // The next byte (0 to 255) without taking it, or kEnd.
  int Peek() { return Fill() ? m_bytes[m_position] : kEnd; }
  // The next byte (0 to 255), taken, or kEnd.
  int Get() { return Fill() ? m_bytes[m_position++] : kEnd; }
  bool Failed() const { return m_failed; }

 private:
  bool Fill();

  std::FILE* m_file;  // null for a text
  std::array<unsigned char, 4096> m_buffer{};
  const unsigned char* m_bytes;  // the buffer, or the text
  std::size_t m_position = 0;
  std::size_t m_size = 0;
  bool m_ended = false;
  bool m_failed = false;
};

}  // namespace mirel
