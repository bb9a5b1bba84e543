#pragma once

#include <array>
#include <cstddef>
#include <cstdio>

namespace mirel {

// Sequential reading of an open file, one byte at a time, with one byte of
// look-ahead. A read error ends the bytes like the end of the file does, and
// is remembered so that the caller can tell the two apart.
class ByteReader {
 public:
  static constexpr int kEnd = -1;

  explicit ByteReader(std::FILE* file) : m_file(file) {}

  // The next byte (0 to 255) without taking it, or kEnd.
  int Peek() { return Fill() ? m_buffer[m_position] : kEnd; }
  // The next byte (0 to 255), taken, or kEnd.
  int Get() { return Fill() ? m_buffer[m_position++] : kEnd; }
  bool Failed() const { return m_failed; }

 private:
  bool Fill();

  std::FILE* m_file;
  std::array<unsigned char, 4096> m_buffer{};
  std::size_t m_position = 0;
  std::size_t m_size = 0;
  bool m_ended = false;
  bool m_failed = false;
};

}  // namespace mirel
