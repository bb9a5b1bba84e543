#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirel {

// The bytes of a PNG file of a grey image: 8 bits a pixel, width pixels a
// row, rows from the top. Throws std::bad_alloc when zlib has no memory.
std::string GreyPng(std::size_t width, std::size_t height, const std::vector<std::uint8_t>& pixels);

// The bytes in base64, as a data URI holds them.
std::string Base64(std::string_view bytes);

}  // namespace mirel
