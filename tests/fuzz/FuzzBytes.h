#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirel::fuzz {

// Takes a fuzz input apart from the front: choices and numbers first, text
// last. Past the end every byte reads as 0, so that any input, even an empty
// one, makes a whole case.
class FuzzBytes {
 public:
  FuzzBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::uint8_t Byte() { return m_position < m_size ? m_data[m_position++] : 0; }

  // Four bytes, least significant first: any signed 32-bit value.
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
    return static_cast<std::int32_t>(value);
  }

  // The next length bytes, fewer at the end.
  std::string_view Text(std::size_t length) {
    const std::size_t taken = std::min(length, m_size - m_position);
    const std::string_view text(reinterpret_cast<const char*>(m_data + m_position), taken);
    m_position += taken;
    return text;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

}  // namespace mirel::fuzz
