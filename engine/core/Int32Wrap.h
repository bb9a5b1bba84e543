#pragma once

#include <cstdint>

namespace mirel {

// Scores are signed 32-bit and the settings may hold any values, so sums and
// products can leave the range. They wrap as two's complement, on purpose:
// computed in unsigned arithmetic, where wrapping is defined, and converted
// back (modular since C++20).
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace mirel
